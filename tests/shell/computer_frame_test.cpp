// The computer opponent in the frame: the status bar's message while it thinks, kept through
// a menu's prompts, and New Game from the menu ending its thought at once.

#include "app_fixture.h"
#include "resources/resource.h"
#include "shell/bars/frame_status_bar.h"
#include "shell/main_frame.h"
#include "view/tesu_view.h"

#include <QElapsedTimer>
#include <QMenu>
#include <QTest>

namespace tesu::test {
namespace {

class ComputerFrameTest : public AppTest {
protected:
    QString Message() const { return Frame().StatusBar()->MessageText(); }
};

TEST_F(ComputerFrameTest, TheStatusBarSaysTheComputerThinksUntilNewGame) {
    Start();
    View().SetComputerOpponent(2, 8); // level 8 thinks for a second
    const QString thinking = QStringLiteral("コンピューターが考えています...");
    const QString idle = QStringLiteral("準備完了");
    EXPECT_EQ(Message(), idle);
    QTest::mousePress(ViewWidget(), Qt::LeftButton, {}, QPoint(596, 318)); // Triangle (1, 3)
    QTest::mousePress(ViewWidget(), Qt::LeftButton, {}, QPoint(596, 228)); // to (1, 2)
    ASSERT_TRUE(View().ComputerBusy());
    EXPECT_EQ(Message(), thinking);

    // A menu's prompt shows meanwhile, and the message comes back when the menu closes.
    QMenu* menu = OpenMenu({QStringLiteral("Menu(&F)")});
    ASSERT_NE(menu, nullptr);
    QTest::mouseMove(menu, menu->actionGeometry(menu->actions().first()).center());
    EXPECT_EQ(Message(), QStringLiteral("新しくゲームを始める"));
    menu->close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return Message() == thinking; }));

    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(Frame().RunCommand(ID_FILE_NEW));
    EXPECT_LT(clock.elapsed(), 50);
    EXPECT_FALSE(View().ComputerBusy());
    EXPECT_EQ(Message(), idle);
    EXPECT_EQ(View().GetTurnState().m_turn, 1);
    EXPECT_EQ(View().ComputerPlayer(), 2) << "New Game keeps the opponent";
}

} // namespace
} // namespace tesu::test
