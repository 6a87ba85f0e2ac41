// The workspace state: stored by every normal end, restored at the next start,
// fitted to the screen, and passed over when damaged.

#include "app_fixture.h"
#include "platform/profile/profile.h"
#include "resources/resource.h"
#include "shell/bars/command_tool_bar.h"
#include "shell/bars/tool_bar_set.h"
#include "shell/main_frame.h"
#include "shell/workspace/workspace_state.h"
#include "shell/workspace/workspace_state_check.h"
#include "support/deadline.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QtEndian>
#include <functional>
#include <map>
#include <string>

namespace tesu::test {
namespace {

// Holds the arrangement that the restart tests make in one run and look for in the next.
// ArrangeTheBars and ExpectTheArrangedBars are a pair: a change to one needs the matching change
// in the other.
class WorkspaceTest : public AppTest {
protected:
    CommandToolBar& Standard() const { return *Frame().ToolBar(); }

    // Moves the standard bar to the left, gives it one button less and adds a bar of the
    // user's own.
    void ArrangeTheBars() {
        // For a bar the window already holds, addToolBar moves it, so no second standard bar
        // appears.
        Frame().addToolBar(Qt::LeftToolBarArea, &Standard());
        std::vector<BarButton> buttons = Standard().Buttons();
        buttons.erase(buttons.begin());
        Frame().ToolBars().SetButtons(AFX_IDW_TOOLBAR, buttons);
        // ExpectTheArrangedBars looks this bar up as ID_VIEW_USER_TOOLBAR1, so it has to be the
        // first user bar created. A failed ASSERT_NE leaves only this helper; the calling test
        // runs on.
        CommandToolBar* own = Frame().OnUserToolBarCreated(QStringLiteral("私のバー"));
        ASSERT_NE(own, nullptr);
        Frame().ToolBars().SetButtons(own->BarId(), {{ID_APP_EXIT}, {0}, {ID_APP_ABOUT}});
        Frame().addToolBar(Qt::BottomToolBarArea, own);
        ProcessEvents();
    }
    void ExpectTheArrangedBars() {
        EXPECT_EQ(Frame().toolBarArea(&Standard()), Qt::LeftToolBarArea);
        // The ten default buttons less the erased first one leave nine, with ID_FILE_OPEN now in
        // front.
        EXPECT_EQ(Standard().Buttons().size(), 9u);
        EXPECT_EQ(Standard().Buttons().front().id, ID_FILE_OPEN);
        CommandToolBar* own = Frame().ToolBars().Bar(ID_VIEW_USER_TOOLBAR1);
        ASSERT_NE(own, nullptr);
        EXPECT_EQ(own->windowTitle(), QStringLiteral("私のバー"));
        EXPECT_EQ(own->Buttons(), (std::vector<BarButton>{{ID_APP_EXIT}, {0}, {ID_APP_ABOUT}}));
        EXPECT_EQ(Frame().toolBarArea(own), Qt::BottomToolBarArea);
        EXPECT_NE(own->CustomizeButton(), nullptr);
    }
    // Looks at BarState alone and takes empty bytes to mean that nothing was stored.
    bool WorkspaceStored() const {
        return !ReadProfile()->GetBinary("Workspace", "BarState").isEmpty();
    }
};

TEST_F(WorkspaceTest, WithoutAStoredPlacementTheWholeViewShows) {
    Start();
    EXPECT_GE(ViewWidget()->width(), 1012);
    EXPECT_GE(ViewWidget()->height(), 496);
    EXPECT_FALSE(WorkspaceStored()) << "nothing is stored before a close";
}

TEST_F(WorkspaceTest, ClosingTheWindowStoresTheBarsAndTheNextStartRestoresThem) {
    Start();
    ArrangeTheBars();
    Frame().resize(1300, 800);
    ProcessEvents();
    Stop(true);
    EXPECT_TRUE(WorkspaceStored());

    Start();
    ExpectTheArrangedBars();
    EXPECT_EQ(Frame().size(), QSize(1300, 800));
}

TEST_F(WorkspaceTest, GameEndStoresTheBarsAsACloseDoes) {
    Start();
    ArrangeTheBars();
    Frame().resize(1300, 800);
    ProcessEvents();
    // The run ends through the command here, and RunUntilQuit must see exit code 0, where the test
    // above ends it with Stop(true).
    Frame().RunCommand(ID_APP_EXIT);
    EXPECT_EQ(RunUntilQuit(), 0);
    Stop(false);

    Start();
    ExpectTheArrangedBars();
    EXPECT_EQ(Frame().size(), QSize(1300, 800));
}

TEST_F(WorkspaceTest, APlacementOffTheScreenIsBroughtBackOntoIt) {
    Start();
    // The place has to be set before the close, as the close stores it. After the restart any
    // overlap of the frame with the available area is enough.
    Frame().move(9000, 7000);
    ProcessEvents();
    Stop(true);
    Start();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(screen.intersects(Frame().frameGeometry()))
        << "at " << Frame().x() << "," << Frame().y();
}

TEST_F(WorkspaceTest, ADamagedWorkspaceGivesTheDefaultLayout) {
    {
        // The three layout entries are spoilt before the program starts, while ApplicationLook is
        // a sound value that must survive next to them.
        const std::unique_ptr<CProfile> profile = ReadProfile();
        profile->WriteBinary("Workspace", "WindowPlacement", QByteArray("\x01\x02garbage", 9));
        profile->WriteBinary("Workspace", "BarState", QByteArray(300, '\xff'));
        profile->WriteBinary("Workspace", "ToolBars", QByteArray("TESU but not really"));
        profile->WriteInt("Workspace", "ApplicationLook", 208);
    }
    Start();
    EXPECT_EQ(Frame().toolBarArea(&Standard()), Qt::TopToolBarArea);
    EXPECT_EQ(Frame().ToolBars().Bars().size(), 1u);
    EXPECT_EQ(Standard().Buttons().size(), 10u);
    EXPECT_GE(ViewWidget()->width(), 1012);
    EXPECT_EQ(m_app->m_appLook, 208u) << "the other entries are kept";
}

// Bytes at offset replaced by a big-endian 32-bit value.
QByteArray WithInt(QByteArray bytes, qsizetype offset, quint32 value) {
    // QDataStream writes integers big-endian by default, so 0x7fffffff must go in as 7f ff ff ff
    // whatever the host's byte order.
    const quint32 stored = qToBigEndian(value);
    // Four bytes replace four, so the offsets behind them stay valid and calls can be nested. The
    // array was taken by value, which leaves the caller's bytes as they were.
    bytes.replace(offset, 4, reinterpret_cast<const char*>(&stored), 4);
    return bytes;
}

// The stored bar state after the dock state: its marker at 37, the line count, then the first
// line's area and bar count at 46, the first bar's packed geometry at 87. In the placement the
// frame's rectangle starts at 8, the normal one at 24 and the window's at 50.
struct LayoutDamage {
    const char* name;
    // The key in [Workspace], which is also the key into m_stored.
    const char* entry;
    // Takes the sound bytes and returns a changed copy, so the damage of one row does not add to
    // that of another.
    std::function<QByteArray(const QByteArray&)> damage;
};

// Some rows need working out. The floating bar: 0xfffffff9 has its lowest bit set, which marks it
// as floating, and shifted right by 17 gives the width 32767; 0xffffffff shifted right by 16 gives
// the height 65535. The inserted byte becomes the last byte of the area at 42 to 45 and pushes the
// old one into the bar count at 46. The inverted rectangle gets left 1000 at 50 and right 10 at
// 58, a width of -989.
const LayoutDamage kLayoutDamages[] = {
    {"bar count of 0x7fffffff", "BarState",
     [](const QByteArray& b) { return WithInt(b, 46, 0x7fffffff); }},
    {"line count of 0x7fffffff", "BarState",
     [](const QByteArray& b) { return WithInt(b, 38, 0x7fffffff); }},
    {"one byte inserted", "BarState", [](QByteArray b) { return b.insert(45, '\x01'); }},
    {"bar state cut short", "BarState", [](const QByteArray& b) { return b.left(b.size() - 5); }},
    {"floating bar of 32767 x 65535", "BarState",
     [](const QByteArray& b) { return WithInt(WithInt(b, 87, 0xfffffff9), 91, 0xffffffff); }},
    {"bar state with a dock widget", "BarState",
     [](const QByteArray& b) { return WithInt(b, 9, 1); }},
    {"placement cut short", "WindowPlacement",
     [](const QByteArray& b) { return b.left(b.size() - 4); }},
    {"rectangles of INT_MAX", "WindowPlacement",
     [](const QByteArray& b) {
         QByteArray damaged = b;
         // Each rectangle is four 32-bit fields, so the one at 8 is written at 8, 12, 16 and 20.
         // The screen fields from 40 to 49 stay as stored, which leaves the rectangles as the only
         // damage.
         for (qsizetype rect : {8, 24, 50})
             for (qsizetype field = 0; field < 4; ++field)
                 damaged = WithInt(damaged, rect + 4 * field, 0x7fffffff);
         return damaged;
     }},
    {"inverted rectangle", "WindowPlacement",
     [](const QByteArray& b) { return WithInt(WithInt(b, 50, 1000), 58, 10); }},
    {"placement of a later format", "WindowPlacement",
     [](QByteArray b) { return b.replace(4, 2, QByteArray("\0\x04", 2)); }},
};

// Takes real stored bytes as the base for damage, so that a refusal comes from the change and not
// from a badly made sample. The fixed offsets fit the state of this arrangement; other bars or
// names may move them.
class DamagedLayoutTest : public WorkspaceTest {
protected:
    // What the program stored on closing with the bars arranged.
    void StoreArrangedLayout() {
        Start();
        ArrangeTheBars();
        Frame().resize(1300, 800);
        ProcessEvents();
        Stop(true);
        // The profile is read only after Stop(true), since closing the window is what stores the
        // entries.
        const std::unique_ptr<CProfile> profile = ReadProfile();
        m_stored = {{"BarState", profile->GetBinary("Workspace", "BarState")},
                    {"WindowPlacement", profile->GetBinary("Workspace", "WindowPlacement")}};
    }
    // Empty until StoreArrangedLayout has run; looking up a key before that would quietly add
    // empty bytes.
    std::map<std::string, QByteArray> m_stored;
};

TEST_F(DamagedLayoutTest, WhatTheProgramStoresPassesTheChecks) {
    StoreArrangedLayout();
    EXPECT_TRUE(IsSoundBarState(m_stored["BarState"], kBarStateVersion));
    // The same bytes under another version number must be refused, as the version is part of the
    // check.
    EXPECT_FALSE(IsSoundBarState(m_stored["BarState"], kBarStateVersion + 1));
    // The first bar floating at (-200, 100), 1200 x 40, packed as Qt packs it.
    const quint32 x = 0x7fff - 200, y = 0x7fff + 100, width = 1200, height = 40;
    // Positions are stored with 0x7fff added, so -200 becomes 32567 and 100 becomes 32867. This
    // guards against a check so strict that it refuses a bar floating left of the screen's origin.
    EXPECT_TRUE(IsSoundBarState(
        WithInt(WithInt(m_stored["BarState"], 87, width << 17 | x << 1 | 1), 91, height << 16 | y),
        kBarStateVersion));
    EXPECT_TRUE(IsSoundPlacement(m_stored["WindowPlacement"]));
}

TEST_F(DamagedLayoutTest, ADamagedValueIsPassedOverWithOneLineAndTheRestKept) {
    StoreArrangedLayout();
    for (const LayoutDamage& c : kLayoutDamages) {
        SCOPED_TRACE(c.name);
        const QByteArray damaged = c.damage(m_stored[c.entry]);
        // The std::string makes this a comparison of text; two const char pointers would be
        // compared by address.
        EXPECT_FALSE(c.entry == std::string("BarState") ? IsSoundBarState(damaged, kBarStateVersion)
                                                        : IsSoundPlacement(damaged));
        {
            const std::unique_ptr<CProfile> profile = ReadProfile();
            // Both entries are written anew for each case, so that neither the damage of the last
            // case nor anything its run stored reaches this one.
            for (const auto& [entry, bytes] : m_stored)
                profile->WriteBinary("Workspace", entry, entry == c.entry ? damaged : bytes);
            profile->WriteInt("Workspace", "ApplicationLook", 208);
        }
        ::testing::internal::CaptureStderr();
        {
            // A huge count could keep the restore busy for very long. The inner block ends the
            // deadline as soon as Start returns, so the checks below do not count towards the 30
            // seconds.
            const test::Deadline deadline(std::chrono::seconds(30), c.name);
            Start();
        }
        const std::string err = ::testing::internal::GetCapturedStderr();
        const std::string said = std::string("\"") + c.entry + "\" in [Workspace]";
        ASSERT_NE(err.find(said), std::string::npos) << err;
        // Searches again from one past the first hit. The ASSERT_NE above must come first: with no
        // hit, npos + 1 would wrap to 0.
        EXPECT_EQ(err.find(said, err.find(said) + 1), std::string::npos) << "said once: " << err;
        EXPECT_NE(err.find(ReadProfile()->FileName().toStdString()), std::string::npos) << err;
        EXPECT_EQ(m_app->m_appLook, 208u);
        EXPECT_GE(ViewWidget()->width(), 1012);
        EXPECT_GE(ViewWidget()->height(), 496);
        // Only the damaged entry falls back to its default. Bad bars return to the top while the
        // stored size holds; a bad placement gives the size hint while the bars stay on the left.
        if (c.entry == std::string("BarState")) {
            EXPECT_EQ(Frame().toolBarArea(&Standard()), Qt::TopToolBarArea);
            EXPECT_EQ(Frame().size(), QSize(1300, 800)) << "the placement is kept";
        } else {
            EXPECT_EQ(Frame().size(), Frame().sizeHint()) << "the default size for these bars";
            EXPECT_EQ(Frame().toolBarArea(&Standard()), Qt::LeftToolBarArea) << "the bars are kept";
        }
        Stop(false);
    }
}

// Qt stores the width of the screen it knew, 0 on an X server whose RandR gives none, and fits
// the rectangles to the screens of the next start: such a placement is no damage.
TEST_F(DamagedLayoutTest, APlacementFromAScreenOfNoWidthIsTakenQuietly) {
    StoreArrangedLayout();
    // The screen's width follows the screen's number and the two state flags.
    const QByteArray noWidth = WithInt(m_stored["WindowPlacement"], 46, 0);
    EXPECT_TRUE(IsSoundPlacement(noWidth));
    // BarState stays as the close stored it, so the placement is the only entry that differs from
    // a normal restart.
    ReadProfile()->WriteBinary("Workspace", "WindowPlacement", noWidth);
    ::testing::internal::CaptureStderr();
    Start();
    const std::string err = ::testing::internal::GetCapturedStderr();
    // Looks only for the program's own prefix, so that other output on standard error does not
    // fail the test.
    EXPECT_EQ(err.find("tesu:"), std::string::npos) << err;
    EXPECT_EQ(Frame().size(), QSize(1300, 800));
}

TEST(ToolBarCodingTest, LayoutsComeBackAsTheyWereAndDamagedBytesAreRefused) {
    const std::vector<ToolBarLayout> layouts = {
        {AFX_IDW_TOOLBAR, QStringLiteral("標準"), {{ID_FILE_NEW, -1}, {0, -1}, {ID_APP_ABOUT, 2}}},
        {ID_VIEW_USER_TOOLBAR2, QStringLiteral("私のバー"), {}},
    };
    const QByteArray bytes = EncodeToolBars(layouts);
    // The samples cover titles outside ASCII, an entry with id 0 and a bar without buttons. An
    // empty result compares unequal to the layouts, so a refusal fails here too.
    EXPECT_EQ(DecodeToolBars(bytes), layouts);

    QByteArray wrongMagic = bytes;
    wrongMagic[0] = 'X';
    // A complete encoding with one byte more: the decoder must account for the whole input, not
    // just find a valid beginning.
    QByteArray trailing = bytes + QByteArray(1, '\0');
    QByteArray hugeCount = bytes;
    hugeCount[6] = '\x7f';
    for (const QByteArray& damaged : {QByteArray(), bytes.left(bytes.size() - 3), wrongMagic,
                                      trailing, hugeCount, QByteArray(64, '\0')}) {
        EXPECT_FALSE(DecodeToolBars(damaged).has_value()) << damaged.toHex().toStdString();
    }
}

} // namespace
} // namespace tesu::test
