// Message boxes and the quit message.

#include "recording_window.h"
#include "support/when_open.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <chrono>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <string>

namespace tesu {
namespace {

using test::RecordingWindow;
using test::WhenOpen;

// The defaults differ from what a correct box shows, Critical instead of NoIcon and NoButton
// instead of Ok, so a box that was never inspected fails the comparisons.
struct SeenBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::Critical;
    // These point at the box's own children; the tests use only their count once the box has been
    // answered.
    QList<QAbstractButton*> buttons;
    QMessageBox::StandardButton button = QMessageBox::NoButton;
    bool repaintedWhileOpen = false;
};

// MessageBox does not return until the box is answered, so the inspection runs in the second
// callback while the first is still waiting.
SeenBox ShowAndRepaint(RecordingWindow& window, const char* text, const char* caption) {
    SeenBox seen;
    WhenOpen([&] { EXPECT_EQ(window.MessageBox(text, caption), IDOK); }, test::ActiveModal,
             [&](QWidget* open) {
                 auto* box = qobject_cast<QMessageBox*>(open);
                 // Another kind of modal window is closed so that the waiting call is not left
                 // hanging, and the defaults in seen then fail the test.
                 if (box == nullptr) {
                     open->close();
                     return;
                 }
                 seen.title = box->windowTitle();
                 seen.text = box->text();
                 seen.icon = box->icon();
                 seen.buttons = box->buttons();
                 seen.button = box->standardButton(seen.buttons.value(0));
                 // Counted before the invalidation, so an earlier paint cannot satisfy the wait:
                 // after 2 paints it waits for the third.
                 const int before = window.paints;
                 window.InvalidateRect(nullptr);
                 seen.repaintedWhileOpen = window.WaitForPaints(before + 1);
                 // The click comes last because it ends the box, and it gives the waiting call its
                 // IDOK.
                 seen.buttons.value(0)->click();
             });
    return seen;
}

TEST(MessageBox, OneOkButtonNoIconAndPaintsStillServed) {
    RecordingWindow window;
    ASSERT_TRUE(window.ShowAt(60, 40));
    const SeenBox seen = ShowAndRepaint(window, "Player 1 Win!!", nullptr);
    EXPECT_EQ(seen.title, QStringLiteral("TESU"));
    EXPECT_EQ(seen.text, QStringLiteral("Player 1 Win!!"));
    EXPECT_EQ(seen.icon, QMessageBox::NoIcon);
    EXPECT_EQ(seen.buttons.size(), 1);
    EXPECT_EQ(seen.button, QMessageBox::Ok);
    EXPECT_TRUE(seen.repaintedWhileOpen);
}

TEST(MessageBox, TakesAGivenCaptionAndShowsTextAsWritten) {
    RecordingWindow window;
    ASSERT_TRUE(window.ShowAt(60, 40));
    const SeenBox seen = ShowAndRepaint(window, "<b>300 turn over, draw.</b>", "編集");
    EXPECT_EQ(seen.title, QStringLiteral("編集"));
    EXPECT_EQ(seen.text, QStringLiteral("<b>300 turn over, draw.</b>"));
}

// A box the test does not look for would keep the call waiting for ever; at the deadline the
// test fails instead and the box is closed.
TEST(WhenOpen, AWindowThatNeverComesFailsTheTestAndUnblocksTheCall) {
    RecordingWindow window;
    ASSERT_TRUE(window.ShowAt(60, 40));
    testing::TestPartResultArray failures;
    {
        // Failures go into the array only while this reporter lives. The checks that follow stand
        // outside its scope so that their own failures are reported as usual.
        testing::ScopedFakeTestPartResultReporter reporter(
            testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        // The search is for a popup while the call opens a modal box, so nothing matches and the
        // 200 ms deadline ends the wait.
        WhenOpen([&] { window.MessageBox("Player 2 Win!!", nullptr); }, test::ActivePopup,
                 [](QWidget*) {}, std::chrono::milliseconds(200));
    }
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures.GetTestPartResult(0).nonfatally_failed());
    EXPECT_NE(std::string(failures.GetTestPartResult(0).message()).find("no window opened"),
              std::string::npos);
}

class CloseCounter : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Close)
            ++closes;
        // False passes the event on to the widget, so counting does not alter what a close would
        // do.
        return false;
    }
    int closes = 0;
};

TEST(PostQuitMessage, EndsTheEventLoopWithItsCodeAndClosesNoWindow) {
    RecordingWindow window;
    ASSERT_TRUE(window.ShowAt(60, 40));
    CloseCounter counter;
    window.GetSafeWidget()->installEventFilter(&counter);
    // The zero timer fires only once exec is running, so the message is posted from inside the
    // loop.
    QTimer::singleShot(0, [] { PostQuitMessage(3); });
    EXPECT_EQ(QApplication::exec(), 3);
    // A window that ignored its close event would still be visible; the counter catches that too.
    EXPECT_EQ(counter.closes, 0);
    EXPECT_TRUE(window.GetSafeWidget()->isVisible());
}

// Qt's own exit() has no effect before a loop runs, so the code must be kept until exec starts. If
// it were lost, exec would not return here.
TEST(PostQuitMessage, PostedBeforeTheLoopRunsEndsItOnceRunning) {
    PostQuitMessage(5);
    EXPECT_EQ(QApplication::exec(), 5);
}

} // namespace
} // namespace tesu
