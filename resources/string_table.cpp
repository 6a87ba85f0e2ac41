/*
 * Holds the program's texts in a constant table and gives them out by id, translated once a
 * translation has been loaded. TranslateStringTable fills a second list, parallel to the table,
 * and TextAt picks from one or the other by index. FindString turns an id into an index and goes
 * through TextAt, and FormatString builds on FindString to fill in numbered arguments. The shared
 * state is that second list: while it is empty the table's own texts serve, so lookups work before
 * any translation is made. Nothing here locks it, so a reload must not run alongside lookups on
 * another thread.
 */
#include "resources/string_table.h"

#include "resources/language.h"
#include "resources/resource.h"

#include <QtGlobal>
#include <iterator>
#include <utility>
#include <vector>

namespace tesu {

namespace {

// Commands without an entry (the visual styles, customize, print) show no prompt and no tip.
// Every text a person reads is marked for translation, in the context kContext, except the
// names that are keys (the application's, the document template's) and the game view's texts,
// which stay as they are in every language.
constexpr StringEntry kStrings[] = {
    {IDP_OLE_INIT_FAILED,
     QT_TRANSLATE_NOOP(
         "StringTable",
         "OLE の初期化に失敗しました。OLE ライブラリのバージョンが正しいことを確認してください。")},
    {IDS_TOOLBAR_STANDARD, QT_TRANSLATE_NOOP("StringTable", "標準")},
    {IDS_TOOLBAR_CUSTOMIZE, QT_TRANSLATE_NOOP("StringTable", "カスタマイズ...")},
    {IDR_DOCUMENT_TEMPLATE, "TESU\n\nTESU\n\n\nTESU.Document\nTESU.Document"},
    {IDS_EDIT_MENU, QT_TRANSLATE_NOOP("StringTable", "編集")},
    {AFX_IDS_APP_TITLE, "TESU"},
    {AFX_IDS_IDLEMESSAGE, QT_TRANSLATE_NOOP("StringTable", "準備完了")},
    {IDS_VIEW_BANNER, "TESU"},
    {IDS_TURN_COUNTER, "%1 turn"},
    {IDS_PLAYER1_LABEL, "Player 1"},
    {IDS_PLAYER2_LABEL, "Player 2"},
    {IDS_PLAYER1_TO_MOVE, "Player 1 turn  "},
    {IDS_PLAYER2_TO_MOVE, "Player 2 turn  "},
    {IDS_PLAYER1_WINS, "Player 1 Win!!"},
    {IDS_PLAYER2_WINS, "Player 2 Win!!"},
    {IDS_DRAWN_GAME, "300 turn over, draw."},
    {IDS_ACC_VIEW, QT_TRANSLATE_NOOP("StringTable", "TESU の盤")},
    {IDS_ACC_SLOT, QT_TRANSLATE_NOOP("StringTable", "%1 の持ち駒、%2 番目の枠")},
    {IDS_ACC_EMPTY, QT_TRANSLATE_NOOP("StringTable", "空き")},
    {IDS_ACC_PIECE, QT_TRANSLATE_NOOP("StringTable", "%1 の %2")},
    {IDS_ACC_DESTINATION, QT_TRANSLATE_NOOP("StringTable", "%1、移動できます")},
    {IDS_ACC_SELECTED_PLACE, QT_TRANSLATE_NOOP("StringTable", "%1、選択中")},
    {IDS_ACC_KIND_FIRST + 0, QT_TRANSLATE_NOOP("StringTable", "Ring")},
    {IDS_ACC_KIND_FIRST + 1, QT_TRANSLATE_NOOP("StringTable", "Square")},
    {IDS_ACC_KIND_FIRST + 2, QT_TRANSLATE_NOOP("StringTable", "Star")},
    {IDS_ACC_KIND_FIRST + 3, QT_TRANSLATE_NOOP("StringTable", "Disk")},
    {IDS_ACC_KIND_FIRST + 4, QT_TRANSLATE_NOOP("StringTable", "Triangle")},
    {IDS_ACC_KIND_FIRST + 5, QT_TRANSLATE_NOOP("StringTable", "Circled Triangle")},
    {IDS_ACC_KIND_FIRST + 6, QT_TRANSLATE_NOOP("StringTable", "Horse")},
    {IDS_ACC_MOVE, QT_TRANSLATE_NOOP("StringTable", "%1、%2 から %3")},
    {IDS_ACC_DROP, QT_TRANSLATE_NOOP("StringTable", "%1、持ち駒から %2 に打つ")},
    {IDS_ACC_CAPTURE, QT_TRANSLATE_NOOP("StringTable", "%1、%2 を取りました")},
    {IDS_ACC_PROMOTION, QT_TRANSLATE_NOOP("StringTable", "%1、%2 に成りました")},
    {IDS_ACC_ARRIVAL, QT_TRANSLATE_NOOP("StringTable", "%1、Ring が到達しました")},
    {IDS_ACC_STATUS, QT_TRANSLATE_NOOP("StringTable", "%1。%2")},
    {IDS_ACC_PLACE, QT_TRANSLATE_NOOP("StringTable", "%1: %2")},
    {IDS_ACC_TO_MOVE, QT_TRANSLATE_NOOP("StringTable", "%1 の手番、%2 手目")},
    {IDS_ACC_KEY_ON, QT_TRANSLATE_NOOP("StringTable", "%1 オン")},
    {IDS_ACC_KEY_OFF, QT_TRANSLATE_NOOP("StringTable", "%1 オフ")},
    {IDS_ACC_SELECTION, QT_TRANSLATE_NOOP("StringTable", "%1 を選択、%2")},
    {IDS_ACC_MOVES, QT_TRANSLATE_NOOP("StringTable", "移動先 %1 か所: %2")},
    {IDS_ACC_ONE_MOVE, QT_TRANSLATE_NOOP("StringTable", "移動先 1 か所: %1")},
    {IDS_ACC_NO_MOVES, QT_TRANSLATE_NOOP("StringTable", "移動先なし")},
    {IDS_ACC_LIST, QT_TRANSLATE_NOOP("StringTable", "%1、%2")},
    {IDS_ACC_WIN_CAPTURE, QT_TRANSLATE_NOOP("StringTable", "%1 の勝ち、Ring を取りました")},
    {IDS_ACC_WIN_ARRIVAL, QT_TRANSLATE_NOOP("StringTable", "%1 の勝ち、Ring が到達しました")},
    {IDS_ACC_DRAW, QT_TRANSLATE_NOOP("StringTable", "引き分け、%1 手目")},
    {IDS_ACC_BOX_ARRIVAL, QT_TRANSLATE_NOOP("StringTable", "%1。Ring が到達しました")},
    {IDS_ACC_GAME_OVER,
     QT_TRANSLATE_NOOP("StringTable", "対局終了: %1。Ctrl+N で新しい対局を始めます")},
    {IDS_ACC_NEW_GAME, QT_TRANSLATE_NOOP("StringTable", "新しい対局。%1 の手番")},
    {IDS_ACC_EDGE, QT_TRANSLATE_NOOP("StringTable", "端です。%1")},
    {IDS_ACC_NOT_DESTINATION, QT_TRANSLATE_NOOP("StringTable", "%1: そこへは動かせません")},
    {IDS_ACC_NOT_YOURS, QT_TRANSLATE_NOOP("StringTable", "%1、相手の駒です")},
    {IDS_ACC_NOTHING_THERE, QT_TRANSLATE_NOOP("StringTable", "%1: 選べる駒がありません")},
    {IDS_ACC_ALREADY_SELECTED, QT_TRANSLATE_NOOP("StringTable", "%1、選択済みです")},
    {IDS_ACC_NOT_YOUR_HAND, QT_TRANSLATE_NOOP("StringTable", "%1 の持ち駒、相手の駒です")},
    {IDS_ACC_CANCELLED, QT_TRANSLATE_NOOP("StringTable", "選択を取り消しました")},
    {IDS_ACC_NOTHING_SELECTED, QT_TRANSLATE_NOOP("StringTable", "何も選択していません")},
    {IDS_ACC_NO_MOVE_YET, QT_TRANSLATE_NOOP("StringTable", "まだ手はありません")},
    {IDS_ACC_LAST_MOVE, QT_TRANSLATE_NOOP("StringTable", "直前の手: %1")},
    {IDS_ACC_PIECES, QT_TRANSLATE_NOOP("StringTable", "%1 の駒: %2")},
    {IDS_ACC_PIECE_AT, QT_TRANSLATE_NOOP("StringTable", "%2 の %1")},
    {IDS_ACC_HAND, QT_TRANSLATE_NOOP("StringTable", "%1 の持ち駒: %2")},
    {IDS_ACC_MENU_OPENED,
     QT_TRANSLATE_NOOP("StringTable", "メニューを開きました: New Game、Game End")},
    {IDS_ACC_MENU_ITEMS_OPENED, QT_TRANSLATE_NOOP("StringTable", "メニューを開きました: %1")},
    {IDS_ACC_COMPUTER_MOVE, QT_TRANSLATE_NOOP("StringTable", "コンピューター: %1")},
    {IDS_ACC_TOOK_BACK, QT_TRANSLATE_NOOP("StringTable", "手を戻しました: %1")},
    {IDS_ACC_HINT, QT_TRANSLATE_NOOP("StringTable", "ヒント: %1")},
    {IDS_ACC_PLAY_SQUARES, QT_TRANSLATE_NOOP("StringTable", "%1 から %2")},
    {IDS_ACC_PLAY_KIND, QT_TRANSLATE_NOOP("StringTable", "%1 を %2")},
    {IDS_ACC_PLAY_DROP, QT_TRANSLATE_NOOP("StringTable", "%1 を %2 に打つ")},
    {IDS_ACC_TAKEN_LIST, QT_TRANSLATE_NOOP("StringTable", "%1、%2")},
    {IDS_NO_PIECE_IMAGES,
     QT_TRANSLATE_NOOP("StringTable", "The piece images cannot be loaded, so no game can start.")},
    {IDS_NO_GAME_WINDOW, QT_TRANSLATE_NOOP("StringTable", "The game window cannot be made.")},
    {IDS_CANNOT_OPEN_FILE, QT_TRANSLATE_NOOP("StringTable", "%1 を開けません。\n%2")},
    {IDS_CANNOT_SAVE_FILE, QT_TRANSLATE_NOOP("StringTable", "%1 に保存できません。\n%2")},
    {IDS_FILE_NOT_FOUND, QT_TRANSLATE_NOOP("StringTable", "ファイルが見つかりません。")},
    {IDS_FILE_IS_FOLDER,
     QT_TRANSLATE_NOOP("StringTable", "フォルダーはドキュメントとして開けません。")},
    {IDS_FILE_NOT_REGULAR, QT_TRANSLATE_NOOP("StringTable", "通常のファイルではありません。")},
    {IDS_FILE_NOT_READABLE, QT_TRANSLATE_NOOP("StringTable", "読み取りが許可されていません。")},
    {IDS_FILE_IS_PROFILE, QT_TRANSLATE_NOOP("StringTable", "TESU の設定ファイルです。")},
    {IDS_ABOUT_TITLE, QT_TRANSLATE_NOOP("StringTable", "TESU について")},
    {IDS_ABOUT_VERSION, QT_TRANSLATE_NOOP("StringTable", "TESU、バージョン %1")},
    {IDS_ABOUT_OK, QT_TRANSLATE_NOOP("StringTable", "OK")},
    {IDS_NO_DISPLAY_SET,
     QT_TRANSLATE_NOOP(
         "StringTable",
         "cannot open a window: DISPLAY is not set, so there is no X server to show it on")},
    {IDS_CANNOT_OPEN_DISPLAY,
     QT_TRANSLATE_NOOP("StringTable",
                       "cannot open display \"%1\": no X server is running there, or it "
                       "refused the connection (is DISPLAY set right?)")},
    {IDS_NO_RUNTIME_DIR,
     QT_TRANSLATE_NOOP("StringTable",
                       "cannot open a window: XDG_RUNTIME_DIR is not set, so the Wayland "
                       "display \"%1\" cannot be found")},
    {IDS_WAYLAND_PATH_TOO_LONG,
     QT_TRANSLATE_NOOP("StringTable",
                       "cannot open the Wayland display \"%1\": its socket path %2 is too long")},
    {IDS_WAYLAND_SOCKET_FAILED,
     QT_TRANSLATE_NOOP("StringTable", "cannot open the Wayland display \"%1\": %2")},
    {IDS_NO_WAYLAND_DISPLAY,
     QT_TRANSLATE_NOOP(
         "StringTable",
         "cannot open a window: the Wayland display \"%1\" is not there (no socket %2)")},
    {IDS_NO_COMPOSITOR,
     QT_TRANSLATE_NOOP(
         "StringTable",
         "cannot open the Wayland display \"%1\": no compositor accepts connections on %2 (%3)")},
    {IDS_USAGE, QT_TRANSLATE_NOOP("StringTable", "Usage: tesu [OPTION]... [FILE]")},
    {IDS_HELP,
     QT_TRANSLATE_NOOP(
         "StringTable",
         "A board game for two players on a 5 x 5 board.\n"
         "\n"
         "  --computer 1|2  the computer plays player 1, and so moves first, or player 2\n"
         "  --level N       the computer's and the hints' strength, 1 to 8 (the default)\n"
         "  -h, --help      show this help and exit\n"
         "  -v, --version   show the version and exit\n"
         "  --engine        play as the computer player over standard input and output\n"
         "\n"
         "Qt's standard options are passed on to Qt, among them -platform NAME, -display\n"
         "DISPLAY, -session ID, -style STYLE and -reverse. Use \"--\" before a FILE whose\n"
         "name starts with \"-\".\n"
         "\n"
         "A FILE named on the command line is opened as with Open once the game has "
         "started.\n"
         "\n"
         "With --engine no window opens: TESU reads the commands of its UCI-like\n"
         "protocol, such as \"position startpos moves b2b3\" and \"go movetime 1000\", on\n"
         "standard input and answers each on standard output.")},
    {IDS_TRY_HELP, QT_TRANSLATE_NOOP("StringTable", "Try 'tesu --help' for more information.")},
    {IDS_UNKNOWN_OPTION, QT_TRANSLATE_NOOP("StringTable", "unknown option '%1'")},
    {IDS_OPTION_NEEDS_VALUE, QT_TRANSLATE_NOOP("StringTable", "option '%1' needs a value")},
    {IDS_ONE_FILE_ONLY,
     QT_TRANSLATE_NOOP("StringTable", "only one file can be opened, but '%1' was named as well")},
    {IDS_NOT_WITH_ENGINE,
     QT_TRANSLATE_NOOP("StringTable", "'%1' cannot go with --engine, which opens no window")},
    {IDS_BAD_OPTION_VALUE, QT_TRANSLATE_NOOP("StringTable", "invalid value '%2' for option '%1'")},
    {IDS_ALL_FILES, QT_TRANSLATE_NOOP("StringTable", "すべてのファイル (*)")},
    {IDS_OPEN_TITLE, QT_TRANSLATE_NOOP("StringTable", "開く")},
    {IDS_SAVE_AS_TITLE, QT_TRANSLATE_NOOP("StringTable", "名前を付けて保存")},
    {IDS_PRINT_LABEL, QT_TRANSLATE_NOOP("StringTable", "印刷")},
    {IDS_NO_PLATFORM_PLUGIN,
     QT_TRANSLATE_NOOP("StringTable", "cannot open a window: Qt has no platform plugin \"%1\"%2")},
    {IDS_PLATFORM_PLUGIN_FAILED,
     QT_TRANSLATE_NOOP("StringTable",
                       "cannot open a window: Qt's platform plugin \"%1\" could not start%2")},
    {IDS_PLATFORM_FAILED,
     QT_TRANSLATE_NOOP("StringTable", "cannot open a window on the platform \"%1\": %2")},
    {IDS_PLUGINS_INSTALLED, QT_TRANSLATE_NOOP("StringTable", " (installed: %1)")},
    {IDS_DAMAGED_LAYOUT,
     QT_TRANSLATE_NOOP("StringTable",
                       "the settings file \"%1\" holds a damaged \"%2\" in [%3]; it is passed "
                       "over and the default layout used")},
    {IDS_COMPUTER_THINKING, QT_TRANSLATE_NOOP("StringTable", "コンピューターが考えています...")},
    {ID_FILE_NEW, QT_TRANSLATE_NOOP("StringTable", "新しくゲームを始める\n新規")},
    {ID_FILE_OPEN, QT_TRANSLATE_NOOP("StringTable", "既存のドキュメントを開く\n開く")},
    {ID_FILE_SAVE, QT_TRANSLATE_NOOP("StringTable", "作業中のドキュメントを上書きして保存\n保存")},
    {ID_EDIT_COPY,
     QT_TRANSLATE_NOOP("StringTable", "選択範囲をコピーしてクリップボードに保存\nコピー")},
    {ID_EDIT_CUT,
     QT_TRANSLATE_NOOP("StringTable", "選択範囲を切り取ってクリップボードに保存\n切り取り")},
    {ID_EDIT_PASTE, QT_TRANSLATE_NOOP("StringTable", "クリップボードの内容を貼り付け\n貼り付け")},
    {ID_APP_ABOUT,
     QT_TRANSLATE_NOOP("StringTable",
                       "プログラム情報、バージョン、著作権を表示します。\nバージョン情報")},
    {ID_APP_EXIT, QT_TRANSLATE_NOOP("StringTable", "アプリケーションを終了する\n終了")},
    {ID_INDICATOR_CAPS, "CAP"},
    {ID_INDICATOR_NUM, "NUM"},
    {ID_INDICATOR_SCRL, "SCRL"},
    {IDS_CUSTOMIZE_CAPTION, QT_TRANSLATE_NOOP("StringTable", "カスタマイズ")},
    {IDS_CUSTOMIZE_BARS, QT_TRANSLATE_NOOP("StringTable", "ツール バー(&A):")},
    {IDS_CUSTOMIZE_BAR_NAME, QT_TRANSLATE_NOOP("StringTable", "ツール バー名(&T):")},
    {IDS_CUSTOMIZE_NEW, QT_TRANSLATE_NOOP("StringTable", "新規作成(&N)")},
    {IDS_CUSTOMIZE_RENAME, QT_TRANSLATE_NOOP("StringTable", "名前の変更(&R)")},
    {IDS_CUSTOMIZE_DELETE, QT_TRANSLATE_NOOP("StringTable", "削除(&D)")},
    {IDS_CUSTOMIZE_RESET, QT_TRANSLATE_NOOP("StringTable", "リセット(&S)")},
    {IDS_CUSTOMIZE_BUTTONS, QT_TRANSLATE_NOOP("StringTable", "ボタン(&B):")},
    {IDS_CUSTOMIZE_UP, QT_TRANSLATE_NOOP("StringTable", "上へ(&U)")},
    {IDS_CUSTOMIZE_DOWN, QT_TRANSLATE_NOOP("StringTable", "下へ(&W)")},
    {IDS_CUSTOMIZE_REMOVE, QT_TRANSLATE_NOOP("StringTable", "ボタンの削除(&M)")},
    {IDS_CUSTOMIZE_SEPARATOR, QT_TRANSLATE_NOOP("StringTable", "区切り線の挿入(&E)")},
    {IDS_CUSTOMIZE_CATEGORY, QT_TRANSLATE_NOOP("StringTable", "分類(&C):")},
    {IDS_CUSTOMIZE_COMMANDS, QT_TRANSLATE_NOOP("StringTable", "コマンド(&O):")},
    {IDS_CUSTOMIZE_ADD, QT_TRANSLATE_NOOP("StringTable", "<< 追加(&I)")},
    {IDS_CUSTOMIZE_USER_IMAGES, QT_TRANSLATE_NOOP("StringTable", "ユーザー イメージ(&G):")},
    {IDS_CUSTOMIZE_ASSIGN_IMAGE, QT_TRANSLATE_NOOP("StringTable", "イメージの割り当て(&P)")},
    {IDS_CUSTOMIZE_OWN_IMAGE, QT_TRANSLATE_NOOP("StringTable", "既定のイメージ(&F)")},
    {IDS_CUSTOMIZE_CLOSE, QT_TRANSLATE_NOOP("StringTable", "閉じる")},
    {IDS_CUSTOMIZE_ALL_COMMANDS, QT_TRANSLATE_NOOP("StringTable", "すべてのコマンド")},
    {IDS_CUSTOMIZE_SEPARATOR_ENTRY, QT_TRANSLATE_NOOP("StringTable", "―――― 区切り線 ――――")},
    {IDS_CUSTOMIZE_USER_BAR_NAME, QT_TRANSLATE_NOOP("StringTable", "ユーザー定義 %1")},
};

// Must be spelled as the first argument of the QT_TRANSLATE_NOOP marks above. Those repeat it as a
// literal because Qt's lupdate tool collects the context and the text from the source itself. The
// macro yields only the untranslated text, so the table stays constant and the lookup under this
// context is left to TranslateStringTable.
constexpr char kContext[] = "StringTable";

// The translations of kStrings in their order; empty while the texts are as written.
std::vector<std::string>& Translations() {
    // A local static is built on the first call, so a lookup made while other static objects are
    // still being constructed finds a valid, empty list. A namespace-scope vector would depend on
    // the order in which source files are initialised.
    static std::vector<std::string> translations;
    return translations;
}

} // namespace

// The span covers the constant table and does not change with the language. An index into it is
// also the index TextAt takes, so a caller can walk the entries for their ids and ask TextAt for
// the text to show.
std::span<const StringEntry> StringTable() {
    return kStrings;
}

// Can be called again after a change of language: each call rebuilds the whole list instead of
// adding to it. Views handed out earlier by TextAt or FindString from a translated list point into
// strings that the call destroys, so callers must fetch their texts afresh afterwards. Views of
// the table's own literals stay valid throughout.
void TranslateStringTable() {
    // The new list is built apart from the one in use, so lookups made while the loop runs still
    // see the old list complete, and an exception on the way leaves it as it was.
    std::vector<std::string> translations;
    // In the source language the list stays empty, which TextAt takes as the sign to read the
    // table. Going back to that language from another therefore needs no special step: the empty
    // list replaces the translated one.
    if (TextLanguage() != QLatin1String(kSourceLanguage)) {
        translations.reserve(std::size(kStrings));
        // Exactly one string is added per entry, in table order, including the entries that carry
        // no translation mark. Skipping those would shift each later text by one place and give
        // ids the wrong texts, since the two lists are matched by index alone.
        for (const StringEntry& entry : kStrings)
            translations.push_back(TranslateText(kContext, entry.text));
    }
    // Moving hands over the finished strings without copying them. The list goes from one full
    // state to another, or to empty, so its size is either zero or that of the table, and TextAt
    // relies on this when it tests only for empty.
    Translations() = std::move(translations);
}

// The index must be below the size of StringTable(); it is not checked. The result is a view and
// owns nothing: it refers either to a literal, which lasts as long as the program, or to a string
// in the translated list, which lasts until the next TranslateStringTable.
std::string_view TextAt(std::size_t index) {
    const std::vector<std::string>& translations = Translations();
    // One test decides for the whole table, so texts of the two lists are not mixed by this
    // function. An entry whose translation is an empty string is returned empty and does not fall
    // back to the table's text.
    return translations.empty() ? kStrings[index].text : std::string_view(translations[index]);
}

// Searches from the top and stops at the first match, so if an id were entered twice the later
// entry would never be found. The table need not be sorted by id, and new entries can go anywhere
// in it. The cost grows with the table's length, which matters only to a caller that looks up
// texts in a tight loop.
std::string_view FindString(UINT id) {
    for (std::size_t i = 0; i < std::size(kStrings); ++i)
        if (kStrings[i].id == id)
            return TextAt(i);
    // An unknown id gives an empty view rather than an error, so a command without an entry simply
    // has no prompt or tip to show.
    return {};
}

// Goes through the text once and copies it byte by byte, putting arguments in place of their
// marks. The number in a mark chooses the argument, so a translation may change their order or use
// one twice: "%2 / %1" with "a" and "b" gives "b / a". Inserted text is not looked at again, so a
// file name containing "%1" comes out unchanged. An unknown id gives an empty string, and surplus
// arguments are ignored.
std::string FormatString(UINT id, std::initializer_list<std::string_view> arguments) {
    const std::string_view text = FindString(id);
    std::string formatted;
    // Only a first estimate: the string still grows when the arguments are longer than the marks
    // they replace.
    formatted.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The zero byte stands in for the character after the last one, so a "%" at the very end
        // is not read past and, not being followed by a digit, is copied as it is.
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        // Turns the digit into an index from zero: '1' gives 0 and '3' gives 2. For a character
        // below '1' the difference is negative and wraps to a huge number, but the range test on
        // next comes before n is used.
        const auto n = static_cast<std::size_t>(next - '1');
        // Only a single digit counts, so "%10" is argument 1 followed by "0". There is no escape
        // for a percent sign: in "%%1" the first is copied and the "%1" after it is replaced. A
        // mark without an argument stays visible, as "%3" does when two are given. Bytes of
        // multi-byte UTF-8 characters are all above the ASCII range, so none is mistaken for a
        // "%".
        if (text[i] == '%' && next >= '1' && next <= '9' && n < arguments.size()) {
            // An initializer_list has no subscript operator, but begin() is a pointer to its
            // contiguous elements; n was checked against size() above.
            formatted += arguments.begin()[n];
            // Steps over the digit as well. Without it, "%1 turn" with "12" would come out as "121
            // turn".
            ++i;
        } else {
            formatted += text[i];
        }
    }
    return formatted;
}

} // namespace tesu
