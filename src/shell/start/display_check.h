#pragma once

// Which of Qt's platforms the program uses, and whether it can open its window there, asked
// before Qt starts: Qt aborts the process when its platform finds no display.

#include <string>

struct _XDisplay; // Xlib's Display

namespace tesu {

// The platform Qt is to use: the -platform option if given, else QT_QPA_PLATFORM, else
// Wayland when WAYLAND_DISPLAY names a compositor that accepts connections, or names one and
// no X display is given (neither the -display option nor DISPLAY), else X11. The result may
// be Qt's list of names separated by ';', each with options after a colon.
std::string ChoosePlatform(const std::string& platformOption,
                           const std::string& displayOption = {});

// The X connection the check opened, kept until Qt has connected: an X server that starts
// afresh when its last client leaves (a bare server, as xinit starts one) would otherwise be
// resetting just as Qt connects, and Qt's start would fail.
class CheckedDisplay {
public:
    CheckedDisplay() = default;
    ~CheckedDisplay() { Close(); }
    CheckedDisplay(const CheckedDisplay&) = delete;
    CheckedDisplay& operator=(const CheckedDisplay&) = delete;

    void Close();

private:
    friend bool CheckDisplay(const std::string&, const std::string&, CheckedDisplay*);
    _XDisplay* m_connection = nullptr;
};

// Checks the display of each X11 ("xcb") or Wayland platform in the list, the X11 one on the
// -display option or else $DISPLAY. When none of the listed platforms can be used, says why
// in one line on stderr and returns false; the caller then ends with exit status 1. Other
// platforms are left to Qt. An X connection that passed stays open in `keep` when given.
bool CheckDisplay(const std::string& platforms, const std::string& displayOption = {},
                  CheckedDisplay* keep = nullptr);

} // namespace tesu
