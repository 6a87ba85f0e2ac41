#pragma once

// The start of Qt and of the game's window, made so that a platform Qt cannot use ends the
// program with one line on stderr and exit status 1 instead of Qt's abort.

#include <QStringList>
#include <string>

namespace tesu {

// While it lives, Qt's messages are held back and a fatal one ends the program at once with
// the line of GuiStartProblem. Release, or the end of its life, passes the held messages on.
class GuiStartGuard {
public:
    // platform: the platform Qt was asked to use, named in the line.
    explicit GuiStartGuard(std::string platform);
    ~GuiStartGuard();
    GuiStartGuard(const GuiStartGuard&) = delete;
    GuiStartGuard& operator=(const GuiStartGuard&) = delete;

    void Release();
};

// The line said when Qt cannot start, from the messages it gave before its fatal one.
std::string GuiStartProblem(const std::string& platform, const QStringList& warnings,
                            const QString& fatal);

} // namespace tesu
