// Starts as the program does: the display is checked before anything of Qt's GUI runs.

#include "shell/display_check.h"

int main() {
    return tesu::CheckDisplay() ? 0 : 1;
}
