// tesu [OPTION]... [FILE]: the board game for two players or for one against the computer, or
// with --engine its computer player's text protocol.

#include "platform/window/screen_reader_watch.h"
#include "resources/language.h"
#include "shell/start/command_line.h"
#include "shell/start/display_check.h"
#include "shell/start/engine_start.h"
#include "shell/start/gui_start.h"
#include "shell/start/whole_scale.h"
#include "shell/tesu_app.h"

#include <QApplication>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    // Every text, the help and the messages on the terminal too, in the desktop's language.
    tesu::UseDesktopLanguage();
    // Help, version and usage errors need no display, nor does the check for one.
    tesu::CommandLine commandLine = tesu::ParseCommandLine(argc, argv);
    if (!commandLine.run)
        return commandLine.exitCode;
    if (commandLine.engine)
        return tesu::RunEngineProtocol();
    const std::string platform = tesu::ChoosePlatform(commandLine.platform, commandLine.display);
    tesu::CheckedDisplay checkedDisplay;
    if (!tesu::CheckDisplay(platform, commandLine.display, &checkedDisplay))
        return 1;

    // Qt sees its own options only, and the platform chosen here.
    std::vector<std::string>& qtArguments = commandLine.qtArguments;
    if (commandLine.platform.empty()) {
        qtArguments.emplace_back("-platform");
        qtArguments.push_back(platform);
    }
    std::vector<char*> qtArgv;
    for (std::string& argument : qtArguments)
        qtArgv.push_back(argument.data());
    qtArgv.push_back(nullptr);
    int qtArgc = static_cast<int>(qtArguments.size());

    tesu::UseWholeScaleFactors();
    tesu::GuiStartGuard startGuard(platform);
    tesu::JoinAccessibilityBusWhenThere();
    QApplication qtApplication(qtArgc, qtArgv.data());
    tesu::FollowAccessibilityStatus();
    checkedDisplay.Close();
    tesu::CTESUApp app;
    app.SetComputerOpponent(commandLine.computerPlayer, commandLine.level);
    QString problem;
    const bool started = app.InitInstance(commandLine.fileName, &problem);
    startGuard.Release();
    if (!started) {
        std::cerr << "tesu: " << problem.replace(QLatin1Char('\n'), QLatin1Char(' ')).toStdString()
                  << '\n';
        return 1;
    }
    return app.Run();
}
