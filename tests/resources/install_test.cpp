/*
 * Looks strings and menus up by id once InstallResources has run, comparing strings as text and
 * menus as the lines MenuLines writes for them.
 */
#include "menu_lines.h"
#include "platform/resource/resource.h"
#include "resources/install.h"
#include "resources/resource.h"

#include <gtest/gtest.h>

namespace tesu {
namespace {

class InstalledResources : public testing::Test {
protected:
    // GoogleTest calls this once, before the first test of the suite, so the lookups below share
    // one installation.
    static void SetUpTestSuite() { InstallResources(); }
};

TEST_F(InstalledResources, StringsLoadByTheirIds) {
    EXPECT_EQ(LoadStringResource(AFX_IDS_APP_TITLE), "TESU");
    EXPECT_EQ(LoadStringResource(IDS_EDIT_MENU), "編集");
    EXPECT_EQ(LoadStringResource(IDR_DOCUMENT_TEMPLATE),
              "TESU\n\nTESU\n\n\nTESU.Document\nTESU.Document");
    EXPECT_EQ(LoadStringResource(ID_FILE_NEW), "新しくゲームを始める\n新規");
    EXPECT_EQ(LoadStringResource(ID_INDICATOR_SCRL), "SCRL");
}

// These commands show no prompt and no tool tip.
TEST_F(InstalledResources, CommandsWithoutAStringLoadNothing) {
    for (UINT id :
         {ID_VIEW_APPLOOK_WIN_2000, ID_VIEW_APPLOOK_WINDOWS_7, ID_VIEW_CUSTOMIZE, ID_FILE_PRINT}) {
        EXPECT_EQ(LoadStringResource(id), "") << id;
    }
}

TEST_F(InstalledResources, MenusAreFoundByTheirIds) {
    const MenuTemplate* main = FindMenuResource(IDR_MAINFRAME);
    // A fatal check, because the next line dereferences the pointer and must not run on null.
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(MenuLines(*main), kMainMenuLines);

    const MenuTemplate* popup = FindMenuResource(IDR_POPUP_EDIT);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(MenuLines(*popup), kEditPopupMenuLines);
}

} // namespace
} // namespace tesu
