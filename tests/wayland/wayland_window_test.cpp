// The finished program as a native Wayland client, with no X server anywhere: played with
// real input through the compositor and checked on its screenshots.

#include "rules/turn.h"
#include "support/sample_game.h"
#include "support/screen_waits.h"
#include "support/view_places.h"
#include "wayland_session.h"

#include <QDirIterator>
#include <QSettings>
#include <gtest/gtest.h>

namespace tesu::test {
namespace {

// Searches the subfolders too, so the path below the configuration folder need not be known.
// Without a file the result is an invalid QVariant, whose toInt() is 0.
QVariant Stored(const QString& configHome, const QString& key) {
    QDirIterator it(configHome, {"TESU.conf"}, QDir::Files, QDirIterator::Subdirectories);
    return it.hasNext() ? QSettings(it.next(), QSettings::IniFormat).value(key) : QVariant();
}

class WaylandWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_w.Running()) << m_w.Problem().toStdString();
        ASSERT_TRUE(m_w.StartProgram());
        // Read once here; a test that moves the view has to read it again, as the one that changes
        // the look does.
        m_origin = m_w.FindViewOrigin();
    }

    // Every board cell and hand slot shows what the position holds, with no frame.
    bool Shows(const QImage& shot, const Position& position) const {
        // Checks 88 x 88 pixels, the 80 x 80 image and a margin of 4 around it. The margin has to
        // be plain panel, which rules out a selection frame, drawn 2 pixels outside the image. For
        // code 0 the whole area has to be panel.
        const auto place = [&](QPoint at, PieceCode code) {
            const QImage image = code != 0 ? PieceImage(code) : QImage();
            for (int y = -4; y < 84; ++y)
                for (int x = -4; x < 84; ++x) {
                    const bool inImage = x >= 0 && x < 80 && y >= 0 && y < 80;
                    const QRgb want =
                        inImage && code != 0 ? image.pixel(x, y) | 0xFF000000u : kPanel;
                    // The alpha byte is forced to opaque as in the wanted image, so that only the
                    // colour decides.
                    if ((shot.pixel(m_origin + at + QPoint(x, y)) | 0xFF000000u) != want)
                        return false;
                }
            return true;
        };
        // 25 cells, then 12 slots for each hand; the first difference ends the check.
        for (int f = 0; f < 5; ++f)
            for (int r = 0; r < 5; ++r)
                if (!place(CellOrigin(f, r), position.m_board[CellIndex(f, r)]))
                    return false;
        for (int c = 0; c < 3; ++c)
            for (int r = 0; r < 4; ++r)
                if (!place(HandOrigin(1, c, r), position.m_hand1[SlotIndex(c, r)]) ||
                    !place(HandOrigin(2, c, r), position.m_hand2[SlotIndex(c, r)]))
                    return false;
        return true;
    }
    bool ScreenShows(const Position& position, const QString& what) {
        return m_w.WaitForScreen([&](const QImage& shot) { return Shows(shot, position); }, what);
    }
    QImage BarsAboveView() {
        // The 40 rows right above the view, where the bars show the chosen look. The cut is right
        // only while m_origin is up to date.
        return m_w.Screenshot().copy(m_origin.x(), m_origin.y() - 40, 600, 40);
    }

    // Each test gets a new fixture, and with it a compositor and a configuration folder of its
    // own, so no stored setting passes from test to test.
    WaylandSession m_w;
    QPoint m_origin;
};

TEST_F(WaylandWindowTest, AGameWithACaptureADropAndAPromotionEndsInItsBoxAndCtrlNStartsAgain) {
    // The rules run here beside the program: MakePlay changes this position, the two clicks make
    // the same move in the window, and the screen then has to match.
    Position position;
    TurnState state;
    ResetPosition(position);
    const Position initial = position;
    ASSERT_TRUE(ScreenShows(position, "the initial position"));

    GameResult result = GameResult::NoResult;
    for (const Play& play : kSampleGame) {
        // Fails if the sample game has moves left after a result.
        ASSERT_EQ(result, GameResult::NoResult);
        const ShownPlay shown = MakePlay(position, state, play);
        result = shown.result;
        ASSERT_TRUE(m_w.ClickView(Centre(shown.from)));
        EXPECT_EQ(m_w.Screenshot().pixel(m_origin + shown.from - QPoint(2, 2)) | 0xFF000000u,
                  kSelection);
        ASSERT_TRUE(m_w.ClickView(Centre(shown.to)));
        // After the last move a message box is open and may cover part of the view, so the final
        // position is checked once it is closed.
        if (result == GameResult::NoResult) {
            ASSERT_TRUE(ScreenShows(position, "the position after a move"));
        }
    }
    ASSERT_EQ(result, GameResult::Player1Wins);

    // "Player 1 Win!!" in a box of its own, closed with its default button.
    ASSERT_TRUE(m_w.WaitForWindows(2));
    // The box has the same title as the main window, so it is the number of windows that shows it
    // is there.
    EXPECT_EQ(m_w.WindowTitles(), QStringList({"TESU", "TESU"}));
    ASSERT_TRUE(m_w.Key("Return"));
    ASSERT_TRUE(m_w.WaitForWindows(1));
    ASSERT_TRUE(ScreenShows(position, "the final position"));

    ASSERT_TRUE(m_w.Key("ctrl+n"));
    EXPECT_TRUE(ScreenShows(initial, "the initial position after Ctrl+N"));
    // A piece that can be selected shows that the board takes clicks again after the finished
    // game.
    ASSERT_TRUE(m_w.ClickView(Centre(CellOrigin(1, 3))));
    EXPECT_EQ(m_w.Screenshot().pixel(m_origin + CellOrigin(1, 3) - QPoint(2, 2)) | 0xFF000000u,
              kSelection);
}

TEST_F(WaylandWindowTest, TheKeyboardsContextMenuOpensAtTheViewsTopLeftPlus5) {
    const QImage before = m_w.Screenshot();
    ASSERT_TRUE(m_w.Key("Menu"));
    // Only the menu differs between the two shots, so the changed area is its rectangle. Its size
    // is checked by lower bounds only, since it depends on the font.
    const QRect menu = ChangedArea(before, m_w.Screenshot());
    EXPECT_EQ(menu.topLeft(), m_origin + QPoint(5, 5));
    EXPECT_GT(menu.width(), 40);
    EXPECT_GT(menu.height(), 20);
    ASSERT_TRUE(m_w.Key("x")); // Game End
    EXPECT_EQ(m_w.WaitForExit(), 0) << m_w.ProgramErrors().toStdString();
}

TEST_F(WaylandWindowTest, ARightClickCancelsTheSelectionAndOpensTheMenuAtThePointer) {
    // Taken before the selection, so that a frame left behind would count as a change further
    // down.
    const QImage initial = m_w.Screenshot();
    ASSERT_TRUE(m_w.ClickView(Centre(CellOrigin(1, 3))));
    const QPoint frame = m_origin + CellOrigin(1, 3) - QPoint(2, 2);
    ASSERT_EQ(m_w.Screenshot().pixel(frame) | 0xFF000000u, kSelection);

    const QPoint pointer{60, 250}; // in player 2's empty hand, the menu clear of the frame
    ASSERT_TRUE(m_w.ClickView(pointer, 3));
    const QImage shown = m_w.Screenshot();
    EXPECT_EQ(shown.pixel(frame) | 0xFF000000u, kPanel);
    // With the frame gone the menu is the only difference from the first shot, so the corner of
    // the changed area is the corner of the menu.
    EXPECT_EQ(ChangedArea(initial, shown).topLeft(), m_origin + pointer);
    ASSERT_TRUE(m_w.Key("Escape"));
    EXPECT_TRUE(m_w.WaitForScreenToBe(initial, "the screen as before the menu"));
}

TEST_F(WaylandWindowTest, LockKeysLightTheirIndicatorsInTheStatusBar) {
    for (const char* key : {"Caps_Lock", "Num_Lock"}) {
        const QImage off = m_w.Screenshot();
        ASSERT_TRUE(m_w.Key(key));
        const QRect changed = ChangedArea(off, m_w.Screenshot());
        // Only the status bar's indicator pane changes, below the view at the right.
        EXPECT_GT(changed.top(), m_origin.y() + 496) << key;
        EXPECT_GT(changed.left(), m_origin.x() + 500) << key;
        // The second press turns the lock off again, so the next round starts clean; comparing
        // whole screenshots shows that nothing else stayed changed.
        ASSERT_TRUE(m_w.Key(key));
        EXPECT_EQ(m_w.Screenshot(), off) << key;
    }
}

TEST_F(WaylandWindowTest, DialogsOpenAndCloseFromTheKeyboard) {
    struct Dialog {
        // Chords sent one after the other: "alt+h" opens a menu and "a" then picks from it.
        QStringList opening;
        QString title;
        const char* closing;
    };
    const Dialog dialogs[] = {
        {{"alt+h", "a"}, "TESU について", "Return"},
        {{"ctrl+o"}, "開く", "Escape"},
        {{"ctrl+s"}, "名前を付けて保存", "Escape"}, // a new game has no file yet
    };
    const QImage idle = m_w.Screenshot();
    for (const Dialog& dialog : dialogs) {
        // Anchored, because the bare title would also match any longer one that contains it.
        const QString title = '^' + dialog.title + '$';
        for (const QString& chord : dialog.opening)
            ASSERT_TRUE(m_w.Key(chord)) << chord.toStdString();
        ASSERT_TRUE(m_w.WaitForWindows(1, nullptr, title));
        // The main window and the dialog, and no second dialog.
        EXPECT_EQ(m_w.WindowTitles().size(), 2) << dialog.title.toStdString();
        ASSERT_TRUE(m_w.Key(dialog.closing));
        ASSERT_TRUE(m_w.WaitForWindows(0, nullptr, title));
        EXPECT_EQ(m_w.WindowTitles(), QStringList{"TESU"}) << dialog.title.toStdString();
    }
    EXPECT_TRUE(m_w.WaitForScreenToBe(idle, "the screen as before the dialogs"));
}

TEST_F(WaylandWindowTest, TheToolBarsArrowOpensTheCustomizeDialog) {
    // The arrow at the tool bar's end, left of the view's top-left in the frame's default look.
    ASSERT_TRUE(m_w.ClickView({240, -15}));
    // Down moves to an entry of the menu that the arrow opened and Return picks it, so no click
    // has to find its place.
    ASSERT_TRUE(m_w.Key("Down"));
    ASSERT_TRUE(m_w.Key("Return"));
    ASSERT_TRUE(m_w.WaitForWindows(1, nullptr, QStringLiteral("^カスタマイズ$")));
    EXPECT_EQ(m_w.WindowTitles().size(), 2);
    ASSERT_TRUE(m_w.Key("Escape"));
    ASSERT_TRUE(m_w.WaitForWindows(0, nullptr, QStringLiteral("^カスタマイズ$")));
    EXPECT_EQ(m_w.WindowTitles(), QStringList{"TESU"});
}

TEST_F(WaylandWindowTest, ALookChosenFromTheViewMenuIsStillChosenAtTheNextStart) {
    // The first start has already stored a look, 210, so the 205 further down can only come from
    // the choice made here.
    EXPECT_EQ(Stored(m_w.ConfigHome(), "Workspace/ApplicationLook").toInt(), 210);
    const QImage vs2008 = BarsAboveView();
    ASSERT_TRUE(m_w.Key("alt+v"));
    ASSERT_TRUE(m_w.Key("a"));
    ASSERT_TRUE(m_w.Key("2")); // Windows 2000
    // Bars of another look may differ in height and shift the view, so its origin is found again
    // before the strip above it is cut out.
    m_w.ViewMayHaveMoved();
    m_origin = m_w.FindViewOrigin();
    EXPECT_EQ(Stored(m_w.ConfigHome(), "Workspace/ApplicationLook").toInt(), 205);
    const QImage windows2000 = BarsAboveView();
    EXPECT_NE(windows2000, vs2008);
    // The program has to end by itself with exit code 0 before the second start; StartProgram
    // would otherwise stop it.
    ASSERT_TRUE(m_w.CloseWindowLikeACompositor());
    EXPECT_EQ(m_w.WaitForExit(), 0) << m_w.ProgramErrors().toStdString();

    // Runs on the same configuration folder, so the new process has to read 205 and draw the same
    // bars. Comparing the pixels shows that the stored number is also applied.
    ASSERT_TRUE(m_w.StartProgram());
    m_origin = m_w.FindViewOrigin();
    EXPECT_EQ(Stored(m_w.ConfigHome(), "Workspace/ApplicationLook").toInt(), 205);
    EXPECT_EQ(BarsAboveView(), windows2000);
}

} // namespace
} // namespace tesu::test
