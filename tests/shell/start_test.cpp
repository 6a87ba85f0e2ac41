// What a start sets up, and a start that cannot make the game, which says why, in a box and
// to its caller.

#include "app_fixture.h"
#include "support/when_open.h"

#include <QApplication>
#include <QIcon>
#include <QMessageBox>

// The embedded piece images are a Qt resource of their own; these functions, generated with
// it, take it out of the program and put it back.
int qInitResources_piece_images();
int qCleanupResources_piece_images();

namespace tesu::test {
namespace {

class StartTest : public AppTest {};

TEST_F(StartTest, WithoutThePieceImagesNoGameStartsAndTheUserIsTold) {
    qCleanupResources_piece_images();
    CTESUApp app;
    QString problem;
    BOOL started = TRUE;
    QString shown;
    test::WhenOpen([&] { started = app.InitInstance({}, &problem); }, test::ActiveModal,
                   [&](QWidget* modal) {
                       auto* box = qobject_cast<QMessageBox*>(modal);
                       ASSERT_NE(box, nullptr);
                       shown = box->text();
                       box->accept();
                   });
    qInitResources_piece_images();
    EXPECT_FALSE(started);
    EXPECT_EQ(app.GetMainFrame(), nullptr);
    EXPECT_TRUE(shown.contains("piece images")) << shown.toStdString();
    EXPECT_EQ(problem, shown);
}

// The window icon comes in the small sizes a window shows, each of them drawn, not scaled: the
// installed icon's pixels.
TEST_F(StartTest, GivesTheWindowsTheIconInSmallSizes) {
    Start();
    const QIcon icon = QApplication::windowIcon();
    EXPECT_EQ(icon.availableSizes(), (QList<QSize>{{16, 16}, {32, 32}, {48, 48}}));
    for (const QSize& size : icon.availableSizes())
        EXPECT_EQ(icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32),
                  QImage(QStringLiteral(TESU_ICON_DIR "/%1.png").arg(size.width()))
                      .convertToFormat(QImage::Format_ARGB32))
            << size.width();
}

} // namespace
} // namespace tesu::test
