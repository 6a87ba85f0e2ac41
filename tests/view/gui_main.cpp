#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // Listing and running the tests needs no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName("TESU");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
