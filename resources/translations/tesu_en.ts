<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ja">
<context>
    <name>Menu</name>
    <message>
        <source>New Game(&amp;N)	Ctrl+N</source>
        <translation>New Game(&amp;N)	Ctrl+N</translation>
    </message>
    <message>
        <source>Game End(&amp;X)</source>
        <translation>Game End(&amp;X)</translation>
    </message>
    <message>
        <source>Menu(&amp;F)</source>
        <translation>Menu(&amp;F)</translation>
    </message>
    <message>
        <source>アプリケーションの外観(&amp;A)</source>
        <translation>Application Look(&amp;A)</translation>
    </message>
    <message>
        <source>Windows 2000(&amp;2)</source>
        <translation>Windows 2000(&amp;2)</translation>
    </message>
    <message>
        <source>Office XP(&amp;X)</source>
        <translation>Office XP(&amp;X)</translation>
    </message>
    <message>
        <source>Windows XP(&amp;W)</source>
        <translation>Windows XP(&amp;W)</translation>
    </message>
    <message>
        <source>Office 2003(&amp;3)</source>
        <translation>Office 2003(&amp;3)</translation>
    </message>
    <message>
        <source>Visual Studio 200&amp;5</source>
        <translation>Visual Studio 200&amp;5</translation>
    </message>
    <message>
        <source>Visual Studio 200&amp;8</source>
        <translation>Visual Studio 200&amp;8</translation>
    </message>
    <message>
        <source>Office 2007(&amp;7)</source>
        <translation>Office 2007(&amp;7)</translation>
    </message>
    <message>
        <source>ブルー スタイル(&amp;B)</source>
        <translation>Blue Style(&amp;B)</translation>
    </message>
    <message>
        <source>ブラック スタイル(&amp;L)</source>
        <translation>Black Style(&amp;L)</translation>
    </message>
    <message>
        <source>シルバー スタイル(&amp;S)</source>
        <translation>Silver Style(&amp;S)</translation>
    </message>
    <message>
        <source>アクア スタイル(&amp;A)</source>
        <translation>Aqua Style(&amp;A)</translation>
    </message>
    <message>
        <source>Help(&amp;H)</source>
        <translation>Help(&amp;H)</translation>
    </message>
    <message>
        <source>About TESU(&amp;A)...</source>
        <translation>About TESU(&amp;A)...</translation>
    </message>
    <message>
        <source>編集</source>
        <translation>Edit</translation>
    </message>
</context>
<context>
    <name>StringTable</name>
    <message>
        <source>OLE の初期化に失敗しました。OLE ライブラリのバージョンが正しいことを確認してください。</source>
        <translation>OLE initialization failed. Make sure that the OLE libraries are the correct version.</translation>
    </message>
    <message>
        <source>標準</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>カスタマイズ...</source>
        <translation>Customize...</translation>
    </message>
    <message>
        <source>編集</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>準備完了</source>
        <translation>Ready</translation>
    </message>
    <message>
        <source>コンピューターが考えています...</source>
        <translation>The computer is thinking...</translation>
    </message>
    <message>
        <source>The piece images cannot be loaded, so no game can start.</source>
        <translation>The piece images cannot be loaded, so no game can start.</translation>
    </message>
    <message>
        <source>The game window cannot be made.</source>
        <translation>The game window cannot be made.</translation>
    </message>
    <message>
        <source>%1 を開けません。
%2</source>
        <translation>Cannot open %1.
%2</translation>
    </message>
    <message>
        <source>%1 に保存できません。
%2</source>
        <translation>Cannot save to %1.
%2</translation>
    </message>
    <message>
        <source>ファイルが見つかりません。</source>
        <translation>The file cannot be found.</translation>
    </message>
    <message>
        <source>フォルダーはドキュメントとして開けません。</source>
        <translation>A folder cannot be opened as a document.</translation>
    </message>
    <message>
        <source>通常のファイルではありません。</source>
        <translation>It is not a regular file.</translation>
    </message>
    <message>
        <source>読み取りが許可されていません。</source>
        <translation>Reading it is not permitted.</translation>
    </message>
    <message>
        <source>TESU の設定ファイルです。</source>
        <translation>It is the settings file of TESU.</translation>
    </message>
    <message>
        <source>TESU について</source>
        <translation>About TESU</translation>
    </message>
    <message>
        <source>TESU、バージョン %1</source>
        <translation>TESU, Version %1</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>cannot open a window: DISPLAY is not set, so there is no X server to show it on</source>
        <translation>cannot open a window: DISPLAY is not set, so there is no X server to show it on</translation>
    </message>
    <message>
        <source>cannot open display &quot;%1&quot;: no X server is running there, or it refused the connection (is DISPLAY set right?)</source>
        <translation>cannot open display &quot;%1&quot;: no X server is running there, or it refused the connection (is DISPLAY set right?)</translation>
    </message>
    <message>
        <source>cannot open a window: XDG_RUNTIME_DIR is not set, so the Wayland display &quot;%1&quot; cannot be found</source>
        <translation>cannot open a window: XDG_RUNTIME_DIR is not set, so the Wayland display &quot;%1&quot; cannot be found</translation>
    </message>
    <message>
        <source>cannot open the Wayland display &quot;%1&quot;: its socket path %2 is too long</source>
        <translation>cannot open the Wayland display &quot;%1&quot;: its socket path %2 is too long</translation>
    </message>
    <message>
        <source>cannot open the Wayland display &quot;%1&quot;: %2</source>
        <translation>cannot open the Wayland display &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>cannot open a window: the Wayland display &quot;%1&quot; is not there (no socket %2)</source>
        <translation>cannot open a window: the Wayland display &quot;%1&quot; is not there (no socket %2)</translation>
    </message>
    <message>
        <source>cannot open the Wayland display &quot;%1&quot;: no compositor accepts connections on %2 (%3)</source>
        <translation>cannot open the Wayland display &quot;%1&quot;: no compositor accepts connections on %2 (%3)</translation>
    </message>
    <message>
        <source>Usage: tesu [OPTION]... [FILE]</source>
        <translation>Usage: tesu [OPTION]... [FILE]</translation>
    </message>
    <message>
        <source>Try &apos;tesu --help&apos; for more information.</source>
        <translation>Try &apos;tesu --help&apos; for more information.</translation>
    </message>
    <message>
        <source>unknown option &apos;%1&apos;</source>
        <translation>unknown option &apos;%1&apos;</translation>
    </message>
    <message>
        <source>option &apos;%1&apos; needs a value</source>
        <translation>option &apos;%1&apos; needs a value</translation>
    </message>
    <message>
        <source>only one file can be opened, but &apos;%1&apos; was named as well</source>
        <translation>only one file can be opened, but &apos;%1&apos; was named as well</translation>
    </message>
    <message>
        <source>すべてのファイル (*)</source>
        <translation>All Files (*)</translation>
    </message>
    <message>
        <source>開く</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>名前を付けて保存</source>
        <translation>Save As</translation>
    </message>
    <message>
        <source>印刷</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>cannot open a window: Qt has no platform plugin &quot;%1&quot;%2</source>
        <translation>cannot open a window: Qt has no platform plugin &quot;%1&quot;%2</translation>
    </message>
    <message>
        <source>cannot open a window: Qt&apos;s platform plugin &quot;%1&quot; could not start%2</source>
        <translation>cannot open a window: Qt&apos;s platform plugin &quot;%1&quot; could not start%2</translation>
    </message>
    <message>
        <source>cannot open a window on the platform &quot;%1&quot;: %2</source>
        <translation>cannot open a window on the platform &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source> (installed: %1)</source>
        <translation> (installed: %1)</translation>
    </message>
    <message>
        <source>the settings file &quot;%1&quot; holds a damaged &quot;%2&quot; in [%3]; it is passed over and the default layout used</source>
        <translation>the settings file &quot;%1&quot; holds a damaged &quot;%2&quot; in [%3]; it is passed over and the default layout used</translation>
    </message>
    <message>
        <source>新しくゲームを始める
新規</source>
        <translation>Start a new game
New</translation>
    </message>
    <message>
        <source>既存のドキュメントを開く
開く</source>
        <translation>Open an existing document
Open</translation>
    </message>
    <message>
        <source>作業中のドキュメントを上書きして保存
保存</source>
        <translation>Save the active document
Save</translation>
    </message>
    <message>
        <source>選択範囲をコピーしてクリップボードに保存
コピー</source>
        <translation>Copy the selection and put it on the Clipboard
Copy</translation>
    </message>
    <message>
        <source>選択範囲を切り取ってクリップボードに保存
切り取り</source>
        <translation>Cut the selection and put it on the Clipboard
Cut</translation>
    </message>
    <message>
        <source>クリップボードの内容を貼り付け
貼り付け</source>
        <translation>Insert the Clipboard contents
Paste</translation>
    </message>
    <message>
        <source>プログラム情報、バージョン、著作権を表示します。
バージョン情報</source>
        <translation>Display program information, version number and copyright
About</translation>
    </message>
    <message>
        <source>アプリケーションを終了する
終了</source>
        <translation>Quit the application
Exit</translation>
    </message>
    <message>
        <source>カスタマイズ</source>
        <translation>Customize</translation>
    </message>
    <message>
        <source>ツール バー(&amp;A):</source>
        <translation>Toolb&amp;ars:</translation>
    </message>
    <message>
        <source>ツール バー名(&amp;T):</source>
        <translation>&amp;Toolbar name:</translation>
    </message>
    <message>
        <source>新規作成(&amp;N)</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>名前の変更(&amp;R)</source>
        <translation>&amp;Rename</translation>
    </message>
    <message>
        <source>削除(&amp;D)</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>リセット(&amp;S)</source>
        <translation>Re&amp;set</translation>
    </message>
    <message>
        <source>ボタン(&amp;B):</source>
        <translation>&amp;Buttons:</translation>
    </message>
    <message>
        <source>上へ(&amp;U)</source>
        <translation>Move &amp;Up</translation>
    </message>
    <message>
        <source>下へ(&amp;W)</source>
        <translation>Move Do&amp;wn</translation>
    </message>
    <message>
        <source>ボタンの削除(&amp;M)</source>
        <translation>Re&amp;move Button</translation>
    </message>
    <message>
        <source>区切り線の挿入(&amp;E)</source>
        <translation>Insert S&amp;eparator</translation>
    </message>
    <message>
        <source>分類(&amp;C):</source>
        <translation>&amp;Categories:</translation>
    </message>
    <message>
        <source>コマンド(&amp;O):</source>
        <translation>C&amp;ommands:</translation>
    </message>
    <message>
        <source>&lt;&lt; 追加(&amp;I)</source>
        <translation>&lt;&lt; &amp;Insert</translation>
    </message>
    <message>
        <source>ユーザー イメージ(&amp;G):</source>
        <translation>User ima&amp;ges:</translation>
    </message>
    <message>
        <source>イメージの割り当て(&amp;P)</source>
        <translation>Assign &amp;Picture</translation>
    </message>
    <message>
        <source>既定のイメージ(&amp;F)</source>
        <translation>De&amp;fault Image</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>すべてのコマンド</source>
        <translation>All Commands</translation>
    </message>
    <message>
        <source>―――― 区切り線 ――――</source>
        <translation>―――― Separator ――――</translation>
    </message>
    <message>
        <source>ユーザー定義 %1</source>
        <translation>Custom %1</translation>
    </message>
    <message>
        <source>&apos;%1&apos; cannot go with --engine, which opens no window</source>
        <translation>&apos;%1&apos; cannot go with --engine, which opens no window</translation>
    </message>
    <message>
        <source>A board game for two players on a 5 x 5 board.

  --computer 1|2  the computer plays player 1, and so moves first, or player 2
  --level N       the computer&apos;s and the hints&apos; strength, 1 to 8 (the default)
  -h, --help      show this help and exit
  -v, --version   show the version and exit
  --engine        play as the computer player over standard input and output

Qt&apos;s standard options are passed on to Qt, among them -platform NAME, -display
DISPLAY, -session ID, -style STYLE and -reverse. Use &quot;--&quot; before a FILE whose
name starts with &quot;-&quot;.

A FILE named on the command line is opened as with Open once the game has started.

With --engine no window opens: TESU reads the commands of its UCI-like
protocol, such as &quot;position startpos moves b2b3&quot; and &quot;go movetime 1000&quot;, on
standard input and answers each on standard output.</source>
        <translation>A board game for two players on a 5 x 5 board.

  --computer 1|2  the computer plays player 1, and so moves first, or player 2
  --level N       the computer&apos;s and the hints&apos; strength, 1 to 8 (the default)
  -h, --help      show this help and exit
  -v, --version   show the version and exit
  --engine        play as the computer player over standard input and output

Qt&apos;s standard options are passed on to Qt, among them -platform NAME, -display
DISPLAY, -session ID, -style STYLE and -reverse. Use &quot;--&quot; before a FILE whose
name starts with &quot;-&quot;.

A FILE named on the command line is opened as with Open once the game has started.

With --engine no window opens: TESU reads the commands of its UCI-like
protocol, such as &quot;position startpos moves b2b3&quot; and &quot;go movetime 1000&quot;, on
standard input and answers each on standard output.</translation>
    </message>
    <message>
        <source>invalid value &apos;%2&apos; for option &apos;%1&apos;</source>
        <translation>invalid value &apos;%2&apos; for option &apos;%1&apos;</translation>
    </message>
    <message>
        <source>TESU の盤</source>
        <translation>TESU board</translation>
    </message>
    <message>
        <source>%1 の持ち駒、%2 番目の枠</source>
        <translation>%1 hand, slot %2</translation>
    </message>
    <message>
        <source>空き</source>
        <translation>empty</translation>
    </message>
    <message>
        <source>%1 の %2</source>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>%1、移動できます</source>
        <translation>%1, legal destination</translation>
    </message>
    <message>
        <source>%1、選択中</source>
        <translation>%1, selected</translation>
    </message>
    <message>
        <source>Ring</source>
        <translation>Ring</translation>
    </message>
    <message>
        <source>Square</source>
        <translation>Square</translation>
    </message>
    <message>
        <source>Star</source>
        <translation>Star</translation>
    </message>
    <message>
        <source>Disk</source>
        <translation>Disk</translation>
    </message>
    <message>
        <source>Triangle</source>
        <translation>Triangle</translation>
    </message>
    <message>
        <source>Circled Triangle</source>
        <translation>Circled Triangle</translation>
    </message>
    <message>
        <source>Horse</source>
        <translation>Horse</translation>
    </message>
    <message>
        <source>%1、%2 から %3</source>
        <translation>%1 %2 to %3</translation>
    </message>
    <message>
        <source>%1、持ち駒から %2 に打つ</source>
        <translation>%1 from the hand to %2</translation>
    </message>
    <message>
        <source>%1、%2 を取りました</source>
        <translation>%1, captures %2</translation>
    </message>
    <message>
        <source>%1、%2 に成りました</source>
        <translation>%1, promoted to %2</translation>
    </message>
    <message>
        <source>%1、Ring が到達しました</source>
        <translation>%1, the Ring has arrived</translation>
    </message>
    <message>
        <source>%1。%2</source>
        <translation>%1. %2</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1 の手番、%2 手目</source>
        <translation>%1 to move, turn %2</translation>
    </message>
    <message>
        <source>%1 オン</source>
        <translation>%1 on</translation>
    </message>
    <message>
        <source>%1 オフ</source>
        <translation>%1 off</translation>
    </message>
    <message>
        <source>%1 を選択、%2</source>
        <translation>%1 selected, %2</translation>
    </message>
    <message>
        <source>移動先 %1 か所: %2</source>
        <translation>%1 moves: %2</translation>
    </message>
    <message>
        <source>移動先 1 か所: %1</source>
        <translation>1 move: %1</translation>
    </message>
    <message>
        <source>移動先なし</source>
        <translation>no moves</translation>
    </message>
    <message>
        <source>%1、%2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>%1 の勝ち、Ring を取りました</source>
        <translation>%1 wins, captures the Ring</translation>
    </message>
    <message>
        <source>%1 の勝ち、Ring が到達しました</source>
        <translation>%1 wins, the Ring has arrived</translation>
    </message>
    <message>
        <source>引き分け、%1 手目</source>
        <translation>Drawn game, turn %1</translation>
    </message>
    <message>
        <source>%1。Ring が到達しました</source>
        <translation>%1. The Ring has arrived</translation>
    </message>
    <message>
        <source>対局終了: %1。Ctrl+N で新しい対局を始めます</source>
        <translation>Game over: %1. Ctrl+N starts a new game</translation>
    </message>
    <message>
        <source>新しい対局。%1 の手番</source>
        <translation>New game. %1 to move</translation>
    </message>
    <message>
        <source>端です。%1</source>
        <translation>Edge. %1</translation>
    </message>
    <message>
        <source>%1: そこへは動かせません</source>
        <translation>%1: not a legal destination</translation>
    </message>
    <message>
        <source>%1、相手の駒です</source>
        <translation>%1, not yours to move</translation>
    </message>
    <message>
        <source>%1: 選べる駒がありません</source>
        <translation>%1: nothing to select</translation>
    </message>
    <message>
        <source>%1、選択済みです</source>
        <translation>%1, already selected</translation>
    </message>
    <message>
        <source>%1 の持ち駒、相手の駒です</source>
        <translation>%1 hand, not yours to move</translation>
    </message>
    <message>
        <source>選択を取り消しました</source>
        <translation>Selection cancelled</translation>
    </message>
    <message>
        <source>何も選択していません</source>
        <translation>Nothing selected</translation>
    </message>
    <message>
        <source>まだ手はありません</source>
        <translation>No move yet</translation>
    </message>
    <message>
        <source>直前の手: %1</source>
        <translation>Last move: %1</translation>
    </message>
    <message>
        <source>%1 の駒: %2</source>
        <translation>%1 pieces: %2</translation>
    </message>
    <message>
        <source>%2 の %1</source>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>%1 の持ち駒: %2</source>
        <translation>%1 hand: %2</translation>
    </message>
    <message>
        <source>メニューを開きました: New Game、Game End</source>
        <translation>Menu opened: New Game, Game End</translation>
    </message>
    <message>
        <source>コンピューター: %1</source>
        <translation>Computer: %1</translation>
    </message>
    <message>
        <source>手を戻しました: %1</source>
        <translation>Took back %1</translation>
    </message>
    <message>
        <source>ヒント: %1</source>
        <translation>Hint: %1</translation>
    </message>
    <message>
        <source>%1 から %2</source>
        <translation>%1 to %2</translation>
    </message>
    <message>
        <source>%1 を %2 に打つ</source>
        <translation>%1 dropped on %2</translation>
    </message>
    <message>
        <source>%1 を %2</source>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>メニューを開きました: %1</source>
        <translation>Menu opened: %1</translation>
    </message>
</context>
</TS>
