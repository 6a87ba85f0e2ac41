#pragma once

// The visual style of the frame kept between runs: "ApplicationLook" in "Workspace" of the
// profile. Any integer stored there is kept as it is, known style or not; a value that is not
// an integer gives 210.

namespace tesu {

class CProfile;

constexpr int kDefaultApplicationLook = 210;
int LoadApplicationLook(const CProfile& profile);
void StoreApplicationLook(CProfile& profile, int look);

} // namespace tesu
