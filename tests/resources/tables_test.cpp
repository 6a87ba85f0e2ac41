/*
 * Compares the program's resource tables, as its functions return them, with literal copies:
 * strings, menus, accelerator keys and tool bar buttons. A change to a table therefore needs the
 * same change on the expected side. The string tests share one map, used first against the whole
 * table and then for lookup by id, and a further test covers the filling in of placeholders.
 * Accelerators and buttons are copied into vectors of pairs, so their order counts, and each key
 * text is also parsed by Qt.
 */
#include "menu_lines.h"
#include "resources/accelerators.h"
#include "resources/menus.h"
#include "resources/string_table.h"
#include "resources/toolbar.h"

#include <QKeySequence>
#include <QString>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace tesu {
namespace {

// A map sorts by id, so entries may stand in any order here, as 57344 before 310 does. An id
// listed twice here would silently keep just one of its texts.
const std::map<UINT, std::string> kExpectedStrings = {
    {100, "OLE の初期化に失敗しました。OLE ライブラリのバージョンが正しいことを確認してください。"},
    {124, "標準"},
    {125, "カスタマイズ..."},
    {128, "TESU\n\nTESU\n\n\nTESU.Document\nTESU.Document"},
    {306, "編集"},
    {400, "カスタマイズ"},
    {401, "ツール バー(&A):"},
    {402, "ツール バー名(&T):"},
    {403, "新規作成(&N)"},
    {404, "名前の変更(&R)"},
    {405, "削除(&D)"},
    {406, "リセット(&S)"},
    {407, "ボタン(&B):"},
    {408, "上へ(&U)"},
    {409, "下へ(&W)"},
    {410, "ボタンの削除(&M)"},
    {411, "区切り線の挿入(&E)"},
    {412, "分類(&C):"},
    {413, "コマンド(&O):"},
    {414, "<< 追加(&I)"},
    {415, "ユーザー イメージ(&G):"},
    {416, "イメージの割り当て(&P)"},
    {417, "既定のイメージ(&F)"},
    {418, "閉じる"},
    {419, "すべてのコマンド"},
    {420, "―――― 区切り線 ――――"},
    {421, "ユーザー定義 %1"},
    {57344, "TESU"},
    {57345, "準備完了"},
    {310, "TESU"},
    {311, "%1 turn"},
    {312, "Player 1"},
    {313, "Player 2"},
    {314, "Player 1 turn  "},
    {315, "Player 2 turn  "},
    {320, "Player 1 Win!!"},
    {321, "Player 2 Win!!"},
    {322, "300 turn over, draw."},
    {330, "The piece images cannot be loaded, so no game can start."},
    {331, "The game window cannot be made."},
    {332, "%1 を開けません。\n%2"},
    {333, "%1 に保存できません。\n%2"},
    {334, "ファイルが見つかりません。"},
    {335, "フォルダーはドキュメントとして開けません。"},
    {336, "通常のファイルではありません。"},
    {337, "読み取りが許可されていません。"},
    {338, "TESU の設定ファイルです。"},
    {340, "TESU について"},
    {341, "TESU、バージョン %1"},
    {342, "OK"},
    {350, "cannot open a window: DISPLAY is not set, so there is no X server to show it on"},
    {351, "cannot open display \"%1\": no X server is running there, or it refused the "
          "connection (is DISPLAY set right?)"},
    {352, "cannot open a window: XDG_RUNTIME_DIR is not set, so the Wayland display \"%1\" "
          "cannot be found"},
    {353, "cannot open the Wayland display \"%1\": its socket path %2 is too long"},
    {354, "cannot open the Wayland display \"%1\": %2"},
    {355, "cannot open a window: the Wayland display \"%1\" is not there (no socket %2)"},
    {356, "cannot open the Wayland display \"%1\": no compositor accepts connections on %2 (%3)"},
    {360, "Usage: tesu [OPTION]... [FILE]"},
    {361, "A board game for two players on a 5 x 5 board.\n"
          "\n"
          "  -h, --help     show this help and exit\n"
          "  -v, --version  show the version and exit\n"
          "\n"
          "Qt's standard options are passed on to Qt, among them -platform NAME, -display\n"
          "DISPLAY, -session ID, -style STYLE and -reverse. Use \"--\" before a FILE whose\n"
          "name starts with \"-\".\n"
          "\n"
          "A FILE named on the command line is opened as with Open once the game has started."},
    {362, "Try 'tesu --help' for more information."},
    {363, "unknown option '%1'"},
    {364, "option '%1' needs a value"},
    {365, "only one file can be opened, but '%1' was named as well"},
    {370, "すべてのファイル (*)"},
    {371, "開く"},
    {372, "名前を付けて保存"},
    {373, "印刷"},
    {374, "cannot open a window: Qt has no platform plugin \"%1\"%2"},
    {375, "cannot open a window: Qt's platform plugin \"%1\" could not start%2"},
    {376, "cannot open a window on the platform \"%1\": %2"},
    {377, " (installed: %1)"},
    {378, "the settings file \"%1\" holds a damaged \"%2\" in [%3]; it is passed over and the "
          "default layout used"},
    {57600, "新しくゲームを始める\n新規"},
    {57601, "既存のドキュメントを開く\n開く"},
    {57603, "作業中のドキュメントを上書きして保存\n保存"},
    {57634, "選択範囲をコピーしてクリップボードに保存\nコピー"},
    {57635, "選択範囲を切り取ってクリップボードに保存\n切り取り"},
    {57637, "クリップボードの内容を貼り付け\n貼り付け"},
    {57664, "プログラム情報、バージョン、著作権を表示します。\nバージョン情報"},
    {57665, "アプリケーションを終了する\n終了"},
    {59137, "CAP"},
    {59138, "NUM"},
    {59139, "SCRL"},
};

TEST(StringTable, HoldsExactlyTheProgramsStrings) {
    std::map<UINT, std::string> actual;
    for (const StringEntry& entry : StringTable()) {
        // emplace does not overwrite: for an id already present it returns false in second, which
        // reports a duplicate that the comparison of the maps could miss.
        EXPECT_TRUE(actual.emplace(entry.id, std::string(entry.text)).second)
            << "id " << entry.id << " twice";
    }
    // Equal maps mean that no entry is missing, surplus or changed.
    EXPECT_EQ(actual, kExpectedStrings);
}

TEST(StringTable, FindsEveryEntryByItsIdAndNothingElse) {
    for (const auto& [id, text] : kExpectedStrings)
        EXPECT_EQ(FindString(id), text) << "id " << id;
    // Id 7 is in no entry, so this covers the lookup of an unknown id.
    EXPECT_EQ(FindString(7), "");
}

// The arguments go in for %1 to %9 in turn; a placeholder without an argument, or a lone '%',
// stays as written.
TEST(StringTable, FormatsAnEntryWithItsArguments) {
    // Inserted text is not searched again: for 353 the argument "%2" replaces %1 and stays, and
    // the entry's own %2 stays too for want of a second argument. For 311 the surplus argument is
    // ignored.
    const struct {
        UINT id;
        std::vector<std::string_view> arguments;
        std::string expected;
    } cases[] = {
        {363, {"-x"}, "unknown option '-x'"},
        {356,
         {"w-1", "/run/w-1", "No such file"},
         "cannot open the Wayland display \"w-1\": no compositor accepts connections on /run/w-1 "
         "(No such file)"},
        {353, {"%2"}, "cannot open the Wayland display \"%2\": its socket path %2 is too long"},
        {311, {}, "%1 turn"},
        {311, {"12", "unused"}, "12 turn"},
        {7, {"x"}, ""},
    };
    for (const auto& c : cases) {
        std::string formatted;
        // A braced list has its length fixed in the source, so each number of arguments needs a
        // call of its own. The default branch passes exactly three, so a case with four would need
        // another branch.
        switch (c.arguments.size()) {
        case 0:
            formatted = FormatString(c.id, {});
            break;
        case 1:
            formatted = FormatString(c.id, {c.arguments[0]});
            break;
        case 2:
            formatted = FormatString(c.id, {c.arguments[0], c.arguments[1]});
            break;
        default:
            formatted = FormatString(c.id, {c.arguments[0], c.arguments[1], c.arguments[2]});
            break;
        }
        EXPECT_EQ(formatted, c.expected) << "id " << c.id;
    }
}

TEST(Menus, MainMenuHasItsItemsInOrder) {
    EXPECT_EQ(MenuLines(MainMenu()), kMainMenuLines);
}

TEST(Menus, EditPopupMenuHoldsOneSubmenuWithTheGameCommands) {
    EXPECT_EQ(MenuLines(EditPopupMenu()), kEditPopupMenuLines);
}

TEST(Accelerators, BindTheKeysToTheirCommands) {
    // A command may have several keys, such as Ctrl+Z and Alt+Backspace for 57643, so the pairs
    // are kept in a vector in table order and not in a map by id.
    const std::vector<std::pair<std::string, UINT>> expected = {
        {"Ctrl+N", 57600},        {"Ctrl+O", 57601}, {"Ctrl+S", 57603},    {"Ctrl+Z", 57643},
        {"Alt+Backspace", 57643}, {"Ctrl+X", 57635}, {"Shift+Del", 57635}, {"Ctrl+C", 57634},
        {"Ctrl+Ins", 57634},      {"Ctrl+V", 57637}, {"Shift+Ins", 57637}, {"F6", 57680},
        {"Shift+F6", 57681},
    };
    std::vector<std::pair<std::string, UINT>> actual;
    for (const Accelerator& accelerator : AcceleratorTable()) {
        actual.emplace_back(std::string(accelerator.keys), accelerator.id);
    }
    EXPECT_EQ(actual, expected);
}

// Every key text is one key combination as Qt reads and writes it, so a misspelt key name
// cannot silently bind nothing.
TEST(Accelerators, KeysAreSingleQtKeySequences) {
    for (const Accelerator& accelerator : AcceleratorTable()) {
        // Built from pointer and length, so the key text needs no terminating null.
        const QString text = QString::fromUtf8(accelerator.keys.data(),
                                               static_cast<qsizetype>(accelerator.keys.size()));
        const QKeySequence keys = QKeySequence::fromString(text, QKeySequence::PortableText);
        // Qt reads a comma as the start of a further combination, so "Ctrl+K, Ctrl+C" would count
        // as 2.
        EXPECT_EQ(keys.count(), 1) << accelerator.keys;
        // Writing the sequence back catches spellings that parse but are not Qt's own: "ctrl+n"
        // would return as "Ctrl+N".
        EXPECT_EQ(keys.toString(QKeySequence::PortableText), text);
    }
}

TEST(ToolBar, HasEightButtonsAndTwoSeparatorsInOrder) {
    // Buttons are compared by command id and icon name; a pair with id 0 stands for a separator.
    const std::vector<std::pair<UINT, std::string>> expected = {
        {57600, "document-new"},   {57601, "document-open"}, {57603, "document-save"}, {0, ""},
        {57635, "edit-cut"},       {57634, "edit-copy"},     {57637, "edit-paste"},    {0, ""},
        {57607, "document-print"}, {57664, "help-about"},
    };
    std::vector<std::pair<UINT, std::string>> actual;
    for (const ToolBarButton& button : ToolBarButtons()) {
        // A separator is entered as 0 whatever its id field holds, while its icon is compared as
        // it stands.
        actual.emplace_back(button.IsSeparator() ? 0 : button.id, std::string(button.icon));
    }
    EXPECT_EQ(actual, expected);
}

} // namespace
} // namespace tesu
