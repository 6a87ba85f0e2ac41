// Runs as the user id given, with no XDG_CONFIG_HOME and the HOME given after it (none when
// not given), writes the look to the profile and prints "<saved to file> <look read back>".

#include "platform/profile/profile.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3 || ::setuid(static_cast<uid_t>(std::atol(argv[1]))) != 0)
        return 2;
    if (argc == 3)
        ::setenv("HOME", argv[2], 1);
    else
        ::unsetenv("HOME");
    ::unsetenv("XDG_CONFIG_HOME");
    tesu::CProfile profile(QStringLiteral("TESU"), QStringLiteral("TESU"));
    const bool saved = profile.WriteInt("Workspace", "ApplicationLook", 215);
    std::printf("%d %d\n", saved ? 1 : 0, profile.GetInt("Workspace", "ApplicationLook", 210));
    return 0;
}
