// The visual styles: which look a stored value gives, what is stored back, the radio mark,
// and that no look changes a pixel of the game view while the bars do change.

#include "app_fixture.h"
#include "platform/profile/profile.h"
#include "platform/profile/recent_files.h"
#include "resources/resource.h"
#include "shell/bars/command_tool_bar.h"
#include "shell/bars/customize_dialog.h"
#include "shell/commands/command_actions.h"
#include "shell/looks/visual_manager.h"
#include "shell/main_frame.h"
#include "view/tesu_view.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <map>

namespace tesu::test {
namespace {

// Runs the application through its look changes and compares the palette, the stored number and
// grabbed pixels with what is expected. A test starts it with Start, or with StartWithStoredLook
// when the profile must hold a value before the application reads it, and then switches through
// the frame's OnSelectLook. StoredLook reads the profile anew on each call, so it sees what has
// been written out and not what the application holds in memory. The free functions further down
// measure button pictures, so that the last test can judge how a disabled button looks without
// fixed colours.
class LooksTest : public AppTest {
protected:
    // Starts with "ApplicationLook" stored as that text, beside a recent file.
    void StartWithStoredLook(const QString& stored) {
        {
            // The inner block destroys this profile object before Start runs, so the test holds
            // none of its own while the application works with the stored values.
            const std::unique_ptr<CProfile> profile = ReadProfile();
            profile->WriteString("Workspace", "ApplicationLook", stored);
            // This entry is a witness: the test of damaged values reads it back to show that
            // falling back to 210 leaves the rest of the profile alone.
            profile->WriteString("Recent File List", "File1", QStringLiteral("/tmp/kept"));
        }
        Start();
    }
    int StoredLook() const { return ReadProfile()->GetInt("Workspace", "ApplicationLook", -1); }
    QColor FrameColour() const { return QApplication::palette().color(QPalette::Window); }
    // Takes the expected colour from LookOf instead of a literal, so the tests check which look
    // was picked and survive a change of its shade.
    static QColor ColourOf(VisualManager manager,
                           Office2007Colour colour = Office2007Colour::Blue) {
        return LookOf(manager, colour).palette.color(QPalette::Window);
    }
    bool AnyLookMarked() const {
        for (UINT id = ID_VIEW_APPLOOK_FIRST; id <= ID_VIEW_APPLOOK_LAST; ++id) {
            for (const QAction* action : Frame().Actions().ActionsOf(id)) {
                if (action->isChecked())
                    return true;
            }
        }
        return false;
    }
};

TEST_F(LooksTest, FirstStartUsesAndStoresVisualStudio2008) {
    Start();
    EXPECT_EQ(m_app->m_appLook, 210u);
    EXPECT_EQ(StoredLook(), 210) << "stored at once, before any close";
    // The cast gives null when the application style is no QProxyStyle, so the assertion below has
    // to come before baseStyle is called.
    const auto* style = qobject_cast<const QProxyStyle*>(QApplication::style());
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(style->baseStyle()->name(), QStringLiteral("fusion"));
    EXPECT_EQ(FrameColour(), ColourOf(VisualManager::VisualStudio2008));
}

TEST_F(LooksTest, StoredValuesWithoutAMenuItemBehaveAsTheirLookAndAreStoredBackUnchanged) {
    // The look drawn and the number kept are separate things: 4711 is drawn as Office 2007 in
    // blue, yet 4711 stays stored. Blue is expected because every round is a fresh start in which
    // no other Office 2007 colour has been chosen.
    const struct {
        const char* stored;
        int storedBack;
        QColor colour;
    } cases[] = {
        {"219", 219, ColourOf(VisualManager::Windows7)},
        {"212", 212, ColourOf(VisualManager::Office2007, Office2007Colour::Blue)},
        {"211", 211, ColourOf(VisualManager::Office2007, Office2007Colour::Blue)},
        {"214", 214, ColourOf(VisualManager::Office2007, Office2007Colour::Blue)},
        {"4711", 4711, ColourOf(VisualManager::Office2007, Office2007Colour::Blue)},
        {"-3", -3, ColourOf(VisualManager::Office2007, Office2007Colour::Blue)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        StartWithStoredLook(QString::fromLatin1(c.stored));
        EXPECT_EQ(FrameColour(), c.colour);
        EXPECT_FALSE(AnyLookMarked());
        EXPECT_EQ(StoredLook(), c.storedBack);
        Stop(true);
        EXPECT_EQ(StoredLook(), c.storedBack) << "closing keeps it too";
    }
}

TEST_F(LooksTest, DamagedValuesFallBackTo210AndKeepTheOtherEntries) {
    // Text that is no whole int counts as damaged: letters, nothing at all, a number above the int
    // maximum of 2147483647, and digits split by a space, which must not be read as 2. A
    // well-formed number without a look, such as 4711, is kept instead.
    for (const char* damaged : {"blue", "", "99999999999", "2 10"}) {
        SCOPED_TRACE(damaged);
        StartWithStoredLook(QString::fromLatin1(damaged));
        EXPECT_EQ(m_app->m_appLook, 210u);
        EXPECT_EQ(FrameColour(), ColourOf(VisualManager::VisualStudio2008));
        EXPECT_EQ(StoredLook(), 210);
        Stop(true);
        // Read only after the stop, so the check also covers whatever closing writes to the recent
        // files.
        CRecentFileList recent;
        recent.ReadList(*ReadProfile());
        EXPECT_EQ(recent.Entries(), QStringList{QStringLiteral("/tmp/kept")});
    }
}

// A stored look without a colour style of its own keeps the Office 2007 colour in use.
TEST_F(LooksTest, Office2007WithoutAColourOfItsOwnKeepsTheColourInUse) {
    Start();
    Frame().OnSelectLook(ID_VIEW_APPLOOK_OFF_2007_BLACK);
    Frame().OnSelectLook(213);
    EXPECT_EQ(FrameColour(), ColourOf(VisualManager::Office2007, Office2007Colour::Black));
    EXPECT_EQ(StoredLook(), 213);
    // Going through a look outside Office 2007 shows that black is remembered across it: 999 has
    // no colour of its own and still comes out black.
    Frame().OnSelectLook(ID_VIEW_APPLOOK_WIN_2000);
    Frame().OnSelectLook(999);
    EXPECT_EQ(FrameColour(), ColourOf(VisualManager::Office2007, Office2007Colour::Black));
}

TEST_F(LooksTest, SwitchingShowsTheWaitCursorUntilItEnds) {
    Start();
    // The wait cursor is gone again once OnSelectLook returns, so it has to be sampled during the
    // switch. The palette change sent in its course gives that moment, and one sighting is enough
    // to keep the flag set.
    struct CursorWatch : QObject {
        bool waited = false;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::ApplicationPaletteChange && QApplication::overrideCursor())
                waited = waited || QApplication::overrideCursor()->shape() == Qt::WaitCursor;
            // False lets the event go on to its receiver; true would swallow the palette change
            // under test.
            return false;
        }
    } watch;
    qApp->installEventFilter(&watch);
    Frame().OnSelectLook(ID_VIEW_APPLOOK_OFF_2003);
    qApp->removeEventFilter(&watch);
    EXPECT_TRUE(watch.waited);
    // Override cursors form a stack, so null here means that each one set during the switch was
    // restored.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(LooksTest, EveryLookRedrawsTheBarsInItsOwnWayAndLeavesTheGameViewAlone) {
    Start();
    View().SetTurnState({.m_turn = 3});
    View().InvalidateRect(nullptr, TRUE);
    ProcessEvents();
    // Two references are taken after the repaint has been processed: the view's own surface and
    // the widget as it appears on screen. The copy is detached, so later painting cannot alter it.
    const QImage surface = View().Surface().copy();
    const QImage shown = ViewWidget()->grab().toImage();
    std::map<QRgb, UINT> barColours;
    // The numbers 211 to 214 are left out because they draw Office 2007 in a colour already in use
    // and would repeat a bar colour.
    for (UINT id : {205u, 206u, 207u, 208u, 209u, 210u, 215u, 216u, 217u, 218u, 219u}) {
        SCOPED_TRACE(id);
        Frame().OnSelectLook(id);
        ProcessEvents();
        EXPECT_EQ(View().Surface().size(), surface.size());
        EXPECT_EQ(View().Surface(), surface);
        EXPECT_EQ(ViewWidget()->grab().toImage(), shown);
        const QImage bar = Frame().ToolBar()->grab().toImage();
        // Samples the last column but one at half height, to get the bar's ground and not a
        // button.
        const QRgb background = bar.pixel(bar.width() - 2, bar.height() / 2);
        // Looks up with count because operator[] would insert the colour; the message uses
        // operator[] but is evaluated only on failure.
        EXPECT_EQ(barColours.count(background), 0u)
            << "the same bar colour as look " << barColours[background];
        barColours[background] = id;
    }
}

TEST_F(LooksTest, ASwitchRepaintsTheViewWhichKeepsTheSelectionWithoutItsFrames) {
    Start();
    ProcessEvents();
    const QImage idle = View().Surface().copy();
    View().OnLButtonDown(0, CPoint{686 - 90, 48 + 270}); // player 1's Triangle
    // Guards the comparison below: had the click drawn nothing, the surface would equal the idle
    // one whatever the switch did.
    ASSERT_NE(View().Surface(), idle);
    Frame().OnSelectLook(ID_VIEW_APPLOOK_WIN_2000);
    // No events are processed in between, so the surface must already be repainted when
    // OnSelectLook returns.
    EXPECT_EQ(View().Surface(), idle);
    EXPECT_EQ(View().GetSelection().m_pieceSelected, 1);
}

// Gives the largest difference in any one channel, ignoring alpha: (10, 20, 30) against (15, 60,
// 28) gives 40.
int Distance(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b))});
}

// A button's picture within its frame, where the look's ground shows.
QImage Inside(QWidget& button) {
    constexpr int kFrame = 4;
    return button.grab(button.rect().adjusted(kFrame, kFrame, -kFrame, -kFrame)).toImage();
}

// The ground of a button's picture: its commonest colour.
QRgb GroundOf(const QImage& image) {
    std::map<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    // The image must have at least one pixel. On a tie the lowest colour value wins, as the map is
    // ordered and max_element keeps the first maximum.
    return std::max_element(counts.begin(), counts.end(),
                            [](const auto& a, const auto& b) { return a.second < b.second; })
        ->first;
}

// How much of what the enabled button shows against its ground changes when it is disabled,
// in per cent: its image or text faded, not just shifted by a shade.
int ChangedWhenDisabled(QWidget& button) {
    constexpr int kInk = 48;
    // Both states are forced, so the button's state on entry does not matter. It is left disabled,
    // which the last test relies on when it asserts that the bar's buttons are disabled under the
    // next look.
    button.setEnabled(true);
    const QImage enabled = Inside(button);
    button.setEnabled(false);
    const QImage disabled = Inside(button);
    const QRgb ground = GroundOf(enabled);
    long ink = 0;
    long changed = 0;
    for (int y = 0; y < enabled.height(); ++y)
        for (int x = 0; x < enabled.width(); ++x) {
            // Strong pixels weigh more. On a ground of grey 240, a pixel of 40 has strength 200;
            // if it fades to 140 it changes by 100, which makes 50 per cent. A pixel of 200 has
            // strength 40 and is skipped.
            const int strength = Distance(enabled.pixel(x, y), ground);
            if (strength < kInk)
                continue;
            ink += strength;
            changed += Distance(enabled.pixel(x, y), disabled.pixel(x, y));
        }
    // A button that shows nothing yields 0, which fails the caller's minimum and avoids a division
    // by zero.
    return ink > 0 ? static_cast<int>(changed * 100 / ink) : 0;
}

// How plainly a disabled button still shows on its ground: the number of its pixels that stand
// at least kVisible levels off the ground.
int VisiblePixelsWhenDisabled(QWidget& button) {
    constexpr int kVisible = 24;
    button.setEnabled(false);
    const QImage disabled = Inside(button);
    // The ground is measured in the disabled picture itself, since a look may give a disabled
    // button another ground.
    const QRgb ground = GroundOf(disabled);
    int visible = 0;
    for (int y = 0; y < disabled.height(); ++y)
        for (int x = 0; x < disabled.width(); ++x)
            visible += Distance(disabled.pixel(x, y), ground) >= kVisible ? 1 : 0;
    return visible;
}

TEST_F(LooksTest, UnderEveryLookADisabledButtonIsPlainlyFainterThanItsEnabledFormYetVisible) {
    Start();
    Frame().OnCustomizeBars();
    QPushButton* rename = nullptr;
    // The button is found by its visible text, so a changed label or mnemonic ends the test at the
    // assertion below.
    for (QPushButton* button : Frame().OpenCustomizeDialog()->findChildren<QPushButton*>())
        if (button->text() == QStringLiteral("名前の変更(&R)"))
            rename = button;
    ASSERT_NE(rename, nullptr);
    // The bar's disabled buttons: Cut, Copy, Paste and Print.
    const std::map<int, const char*> disabledButtons = {
        {4, "Cut"}, {5, "Copy"}, {6, "Paste"}, {8, "Print"}};
    for (UINT id : {205u, 206u, 207u, 208u, 209u, 210u, 215u, 216u, 217u, 218u, 219u}) {
        SCOPED_TRACE(id);
        Frame().OnSelectLook(id);
        ProcessEvents();
        for (const auto& [index, name] : disabledButtons) {
            SCOPED_TRACE(name);
            QToolButton* button = Frame().ToolBar()->ButtonAt(index);
            ASSERT_NE(button, nullptr);
            ASSERT_FALSE(button->isEnabled());
            // A stroke of the drawing, at the least, stands out from the bar.
            EXPECT_GE(VisiblePixelsWhenDisabled(*button), 20) << "the tool bar's button";
            EXPECT_GE(ChangedWhenDisabled(*button), 40) << "the tool bar's button";
        }
        EXPECT_GE(ChangedWhenDisabled(*rename), 40) << "the customize dialog's Rename";
    }
}

} // namespace
} // namespace tesu::test
