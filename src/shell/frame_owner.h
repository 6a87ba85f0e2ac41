#pragma once

// What the main frame asks of the application that owns it: the profile it keeps its state
// in, the current visual style, and the moment before the stored workspace is restored.

#include "platform/types/basic_types.h"

class QString;

namespace tesu {

class CProfile;

class FrameOwner {
public:
    virtual CProfile& Profile() const = 0;
    // The current visual style, 205 to 219 or a value kept from the profile.
    virtual UINT AppLook() const = 0;
    virtual void SetAppLook(UINT look) = 0;
    // Called as the frame is about to restore the workspace.
    virtual void PreLoadState() = 0;
    // A menu of the frame's own, with these items, is about to show: a screen reader hears it.
    virtual void MenuOpening(const QString& items) = 0;

protected:
    ~FrameOwner() = default;
};

} // namespace tesu
