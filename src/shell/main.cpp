// tesu [FILE]: the board game for two players.

#include "shell/command_line.h"
#include "shell/display_check.h"
#include "shell/tesu_app.h"

#include <QApplication>
#include <iostream>

int main(int argc, char** argv) {
    // Help, version and usage errors need no display, nor does the check for one.
    const tesu::CommandLine commandLine = tesu::ParseCommandLine(argc, argv);
    if (!commandLine.run)
        return commandLine.exitCode;
    if (!tesu::CheckDisplay())
        return 1;

    QApplication qtApplication(argc, argv);
    tesu::CTESUApp app;
    QString problem;
    if (!app.InitInstance(commandLine.fileName, &problem)) {
        std::cerr << "tesu: " << problem.replace(QLatin1Char('\n'), QLatin1Char(' ')).toStdString()
                  << '\n';
        return 1;
    }
    return app.Run();
}
