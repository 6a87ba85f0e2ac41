// The shell's tests open windows, which needs one QApplication for the whole run, and a
// configuration folder of their own, so that no real profile is touched.

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // CTest runs the tests of one program side by side, each in a process of its own: each
    // gets a configuration folder of its own too.
    QTemporaryDir scratch;
    qputenv("XDG_CONFIG_HOME", scratch.filePath(QStringLiteral("config")).toLocal8Bit());
    // The offscreen platform's own screen, 800 x 600, is smaller than the game: one the size
    // of a desktop's.
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform == "offscreen") {
        QFile screens(scratch.filePath(QStringLiteral("screens.json")));
        if (screens.open(QIODevice::WriteOnly)) {
            screens.write(R"({"screens": [{"name": "desktop", "x": 0, "y": 0,
                           "width": 1600, "height": 1200, "dpi": 96, "dpr": 1}]})");
            screens.close();
            qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screens.fileName().toLocal8Bit());
        }
    }
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
