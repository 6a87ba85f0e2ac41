// The workspace state: stored on the normal close path only, restored at the next start,
// fitted to the screen, and passed over when damaged.

#include "app_fixture.h"
#include "platform/profile.h"
#include "resources/resource.h"
#include "shell/command_tool_bar.h"
#include "shell/main_frame.h"
#include "shell/tool_bar_set.h"
#include "shell/workspace_state.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

namespace tesu::testing {
namespace {

class WorkspaceTest : public AppTest {
protected:
    CommandToolBar& Standard() const { return *Frame().ToolBar(); }

    // Moves the standard bar to the left, gives it one button less and adds a bar of the
    // user's own.
    void ArrangeTheBars() {
        Frame().addToolBar(Qt::LeftToolBarArea, &Standard());
        std::vector<BarButton> buttons = Standard().Buttons();
        buttons.erase(buttons.begin());
        Frame().ToolBars().SetButtons(AFX_IDW_TOOLBAR, buttons);
        CommandToolBar* own = Frame().OnUserToolBarCreated(QStringLiteral("私のバー"));
        ASSERT_NE(own, nullptr);
        Frame().ToolBars().SetButtons(own->BarId(), {{ID_APP_EXIT}, {0}, {ID_APP_ABOUT}});
        Frame().addToolBar(Qt::BottomToolBarArea, own);
        ProcessEvents();
    }
    void ExpectTheArrangedBars() {
        EXPECT_EQ(Frame().toolBarArea(&Standard()), Qt::LeftToolBarArea);
        EXPECT_EQ(Standard().Buttons().size(), 9u);
        EXPECT_EQ(Standard().Buttons().front().id, ID_FILE_OPEN);
        CommandToolBar* own = Frame().ToolBars().Bar(ID_VIEW_USER_TOOLBAR1);
        ASSERT_NE(own, nullptr);
        EXPECT_EQ(own->windowTitle(), QStringLiteral("私のバー"));
        EXPECT_EQ(own->Buttons(), (std::vector<BarButton>{{ID_APP_EXIT}, {0}, {ID_APP_ABOUT}}));
        EXPECT_EQ(Frame().toolBarArea(own), Qt::BottomToolBarArea);
        EXPECT_NE(own->CustomizeButton(), nullptr);
    }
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

TEST_F(WorkspaceTest, GameEndStoresNothingSoTheNextStartShowsTheLastClosedLayout) {
    Start();
    ArrangeTheBars();
    Stop(true);

    Start();
    Frame().addToolBar(Qt::RightToolBarArea, &Standard());
    Frame().ToolBars().ResetToolBar(AFX_IDW_TOOLBAR);
    Frame().RunCommand(ID_APP_EXIT);
    EXPECT_EQ(RunUntilQuit(), 0);
    Stop(false);

    Start();
    ExpectTheArrangedBars();
}

TEST_F(WorkspaceTest, APlacementOffTheScreenIsBroughtBackOntoIt) {
    Start();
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

TEST(ToolBarCodingTest, LayoutsComeBackAsTheyWereAndDamagedBytesAreRefused) {
    const std::vector<ToolBarLayout> layouts = {
        {AFX_IDW_TOOLBAR, QStringLiteral("標準"), {{ID_FILE_NEW, -1}, {0, -1}, {ID_APP_ABOUT, 2}}},
        {ID_VIEW_USER_TOOLBAR2, QStringLiteral("私のバー"), {}},
    };
    const QByteArray bytes = EncodeToolBars(layouts);
    EXPECT_EQ(DecodeToolBars(bytes), layouts);

    QByteArray wrongMagic = bytes;
    wrongMagic[0] = 'X';
    QByteArray trailing = bytes + QByteArray(1, '\0');
    QByteArray hugeCount = bytes;
    hugeCount[6] = '\x7f';
    for (const QByteArray& damaged : {QByteArray(), bytes.left(bytes.size() - 3), wrongMagic,
                                      trailing, hugeCount, QByteArray(64, '\0')}) {
        EXPECT_FALSE(DecodeToolBars(damaged).has_value()) << damaged.toHex().toStdString();
    }
}

} // namespace
} // namespace tesu::testing
