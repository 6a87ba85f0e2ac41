#include "resources/string_table.h"

#include "resources/resource.h"

namespace tesu {

namespace {

// Commands without an entry (the visual styles, customize, print) show no prompt and no tip.
constexpr StringEntry kStrings[] = {
    {IDP_OLE_INIT_FAILED,
     "OLE の初期化に失敗しました。OLE ライブラリのバージョンが正しいことを確認してください。"},
    {IDS_TOOLBAR_STANDARD, "標準"},
    {IDS_TOOLBAR_CUSTOMIZE, "カスタマイズ..."},
    {IDR_DOCUMENT_TEMPLATE, "TESU\n\nTESU\n\n\nTESU.Document\nTESU.Document"},
    {IDS_EDIT_MENU, "編集"},
    {AFX_IDS_APP_TITLE, "TESU"},
    {AFX_IDS_IDLEMESSAGE, "準備完了"},
    {IDS_VIEW_BANNER, "TESU"},
    {IDS_TURN_COUNTER, "%1 turn"},
    {IDS_PLAYER1_LABEL, "Player 1"},
    {IDS_PLAYER2_LABEL, "Player 2"},
    {IDS_PLAYER1_TO_MOVE, "Player 1 turn  "},
    {IDS_PLAYER2_TO_MOVE, "Player 2 turn  "},
    {IDS_PLAYER1_WINS, "Player 1 Win!!"},
    {IDS_PLAYER2_WINS, "Player 2 Win!!"},
    {IDS_DRAWN_GAME, "300 turn over, draw."},
    {IDS_NO_PIECE_IMAGES, "The piece images cannot be loaded, so no game can start."},
    {IDS_NO_GAME_WINDOW, "The game window cannot be made."},
    {IDS_CANNOT_OPEN_FILE, "%1 を開けません。\n%2"},
    {IDS_CANNOT_SAVE_FILE, "%1 に保存できません。\n%2"},
    {IDS_FILE_NOT_FOUND, "ファイルが見つかりません。"},
    {IDS_FILE_IS_FOLDER, "フォルダーはドキュメントとして開けません。"},
    {IDS_FILE_NOT_REGULAR, "通常のファイルではありません。"},
    {IDS_FILE_NOT_READABLE, "読み取りが許可されていません。"},
    {IDS_ABOUT_TITLE, "TESU について"},
    {IDS_ABOUT_VERSION, "TESU、バージョン %1"},
    {IDS_ABOUT_OK, "OK"},
    {ID_FILE_NEW, "新しくゲームを始める\n新規"},
    {ID_FILE_OPEN, "既存のドキュメントを開く\n開く"},
    {ID_FILE_SAVE, "作業中のドキュメントを上書きして保存\n保存"},
    {ID_EDIT_COPY, "選択範囲をコピーしてクリップボードに保存\nコピー"},
    {ID_EDIT_CUT, "選択範囲を切り取ってクリップボードに保存\n切り取り"},
    {ID_EDIT_PASTE, "クリップボードの内容を貼り付け\n貼り付け"},
    {ID_APP_ABOUT, "プログラム情報、バージョン、著作権を表示します。\nバージョン情報"},
    {ID_APP_EXIT, "アプリケーションを終了する\n終了"},
    {ID_INDICATOR_CAPS, "CAP"},
    {ID_INDICATOR_NUM, "NUM"},
    {ID_INDICATOR_SCRL, "SCRL"},
    {IDS_CUSTOMIZE_CAPTION, "カスタマイズ"},
    {IDS_CUSTOMIZE_BARS, "ツール バー(&A):"},
    {IDS_CUSTOMIZE_BAR_NAME, "ツール バー名(&T):"},
    {IDS_CUSTOMIZE_NEW, "新規作成(&N)"},
    {IDS_CUSTOMIZE_RENAME, "名前の変更(&R)"},
    {IDS_CUSTOMIZE_DELETE, "削除(&D)"},
    {IDS_CUSTOMIZE_RESET, "リセット(&S)"},
    {IDS_CUSTOMIZE_BUTTONS, "ボタン(&B):"},
    {IDS_CUSTOMIZE_UP, "上へ(&U)"},
    {IDS_CUSTOMIZE_DOWN, "下へ(&W)"},
    {IDS_CUSTOMIZE_REMOVE, "ボタンの削除(&M)"},
    {IDS_CUSTOMIZE_SEPARATOR, "区切り線の挿入(&E)"},
    {IDS_CUSTOMIZE_CATEGORY, "分類(&C):"},
    {IDS_CUSTOMIZE_COMMANDS, "コマンド(&O):"},
    {IDS_CUSTOMIZE_ADD, "<< 追加(&I)"},
    {IDS_CUSTOMIZE_USER_IMAGES, "ユーザー イメージ(&G):"},
    {IDS_CUSTOMIZE_ASSIGN_IMAGE, "イメージの割り当て(&P)"},
    {IDS_CUSTOMIZE_OWN_IMAGE, "既定のイメージ(&F)"},
    {IDS_CUSTOMIZE_CLOSE, "閉じる"},
    {IDS_CUSTOMIZE_ALL_COMMANDS, "すべてのコマンド"},
    {IDS_CUSTOMIZE_SEPARATOR_ENTRY, "―――― 区切り線 ――――"},
    {IDS_CUSTOMIZE_USER_BAR_NAME, "ユーザー定義 %1"},
};

} // namespace

std::span<const StringEntry> StringTable() {
    return kStrings;
}

} // namespace tesu
