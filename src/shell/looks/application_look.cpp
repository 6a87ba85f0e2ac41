/*
 * Reads and writes the frame's style number under one profile key, which both functions must spell
 * alike.
 */
#include "shell/looks/application_look.h"

#include "platform/profile/profile.h"

namespace tesu {

int LoadApplicationLook(const CProfile& profile) {
    return profile.GetInt("Workspace", "ApplicationLook", kDefaultApplicationLook);
}

void StoreApplicationLook(CProfile& profile, int look) {
    profile.WriteInt("Workspace", "ApplicationLook", look);
}

} // namespace tesu
