// Starts as the program does: the platform is chosen and its display checked before anything
// of Qt's GUI runs. Arguments: the -platform and -display options' values, each may be "".
// Prints the chosen platform.

#include "shell/start/display_check.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    const std::string display = argc > 2 ? argv[2] : "";
    const std::string platform = tesu::ChoosePlatform(argc > 1 ? argv[1] : "", display);
    std::printf("%s\n", platform.c_str());
    return tesu::CheckDisplay(platform, display) ? 0 : 1;
}
