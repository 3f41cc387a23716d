<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja">
<context>
    <name>TAboutForm</name>
    <message>
        <source>About</source>
        <translation>バージョン情報</translation>
    </message>
    <message>
        <source>Version</source>
        <extracomment>About box: the caption before the version number</extracomment>
        <translation>バージョン</translation>
    </message>
    <message>
        <source>Capture webcam video to AVI and WMV files</source>
        <translation>Web カメラの映像を AVI・WMV ファイルに録画</translation>
    </message>
    <message>
        <source>Copyright © 2014 Vantorel. All rights reserved.</source>
        <translation>Copyright © 2014 Vantorel. All rights reserved.</translation>
    </message>
</context>
<context>
    <name>TCheckUpdateForm</name>
    <message>
        <source>Checking for New Updates</source>
        <translation>アップデートを確認しています</translation>
    </message>
    <message>
        <source>Check error, Please check your network connection.</source>
        <translation>確認できませんでした。ネットワーク接続を確認してください。</translation>
    </message>
    <message>
        <source>Notice</source>
        <translation>お知らせ</translation>
    </message>
</context>
<context>
    <name>TCheckUpdateResultForm</name>
    <message>
        <source>Check for Update</source>
        <translation>アップデートの確認</translation>
    </message>
    <message>
        <source>Current Version:</source>
        <translation>現在のバージョン:</translation>
    </message>
    <message>
        <source>Lastest Version:</source>
        <translation>最新バージョン:</translation>
    </message>
    <message>
        <source>View Version History</source>
        <translation>バージョン履歴を表示</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>A new version is available.
Please go to the following link and download the latest version!</source>
        <translation>新しいバージョンがあります。
次のリンクから最新バージョンをダウンロードしてください。</translation>
    </message>
    <message>
        <source>View the New Version</source>
        <translation>新しいバージョンを表示</translation>
    </message>
    <message>
        <source>You are running the latest version.</source>
        <translation>最新バージョンを使用しています。</translation>
    </message>
</context>
<context>
    <name>TCloseAskForm</name>
    <message>
        <source>Close</source>
        <extracomment>Window title: what closing the main window does</extracomment>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>Minimize to Tray</source>
        <translation>トレイに最小化</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>終了</translation>
    </message>
    <message>
        <source>Don&apos;t show it again</source>
        <translation>今後表示しない</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Notice</source>
        <translation>お知らせ</translation>
    </message>
    <message>
        <source>Click here to show
%1 window</source>
        <extracomment>Tooltip of the tray icon; %1 is the program&apos;s name</extracomment>
        <translation>クリックすると
%1 のウィンドウを表示します</translation>
    </message>
    <message>
        <source>The webcam is recording video now.

Do you want to Stop it?</source>
        <translation>Web カメラで録画中です。

録画を停止しますか?</translation>
    </message>
    <message>
        <source>Schedule is running.

Do you want to stop it and Exit now?</source>
        <translation>スケジュールが実行中です。

スケジュールを停止して終了しますか?</translation>
    </message>
    <message>
        <source>Device is lost.

Please Check your Webcam.</source>
        <translation>デバイスが見つかりません。

Web カメラを確認してください。</translation>
    </message>
    <message>
        <source>The sound source was lost (%1). The recording goes on without sound.</source>
        <translation>音声ソースが失われました (%1)。録画は音声なしで続行します。</translation>
    </message>
    <message>
        <source>Recording</source>
        <translation>録画中</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>一時停止中</translation>
    </message>
    <message>
        <source>Connecting</source>
        <translation>接続中</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>接続済み</translation>
    </message>
    <message>
        <source>Not connected</source>
        <translation>未接続</translation>
    </message>
</context>
<context>
    <name>TKeyOptionForm</name>
    <message>
        <source>Keyboard Option</source>
        <extracomment>Window title: the hotkeys dialog</extracomment>
        <translation>キーボード設定</translation>
    </message>
    <message>
        <source>Delete</source>
        <extracomment>Button: clear this hotkey</extracomment>
        <translation>削除</translation>
    </message>
    <message>
        <source>Default</source>
        <extracomment>Button: set this hotkey back to its default key</extracomment>
        <translation>既定</translation>
    </message>
    <message>
        <source>Record Key</source>
        <extracomment>Hotkey that starts a recording</extracomment>
        <translation>録画キー</translation>
    </message>
    <message>
        <source>Pause/Resume Key</source>
        <translation>一時停止/再開キー</translation>
    </message>
    <message>
        <source>Stop Key</source>
        <translation>停止キー</translation>
    </message>
    <message>
        <source>Snapshot Key</source>
        <extracomment>Hotkey that takes a snapshot</extracomment>
        <translation>スナップショットキー</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Record Key = Pause/Resume Key!

Please use different key</source>
        <translation>録画キーと一時停止/再開キーが同じです。

別のキーを使用してください</translation>
    </message>
    <message>
        <source>Record Key = Stop Key!

Please use different key</source>
        <translation>録画キーと停止キーが同じです。

別のキーを使用してください</translation>
    </message>
    <message>
        <source>Pause/Resume Key = Stop Key!

Please use different key</source>
        <translation>一時停止/再開キーと停止キーが同じです。

別のキーを使用してください</translation>
    </message>
</context>
<context>
    <name>TMainWindowLayout</name>
    <message>
        <source>Schedule</source>
        <extracomment>Schedule Panel: shows when the scheduled recording starts and stops</extracomment>
        <translation>スケジュール</translation>
    </message>
    <message>
        <source>Now</source>
        <extracomment>Schedule panel: the current time follows</extracomment>
        <translation>現在</translation>
    </message>
    <message>
        <source>Start</source>
        <extracomment>Schedule panel: the time the scheduled recording starts follows</extracomment>
        <translation>開始</translation>
    </message>
    <message>
        <source>Stop</source>
        <extracomment>Schedule panel: the time the scheduled recording stops follows</extracomment>
        <translation>停止</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>音声</translation>
    </message>
    <message>
        <source>Mute</source>
        <extracomment>Tooltip: silence the sound input</extracomment>
        <translation>ミュート</translation>
    </message>
    <message>
        <source>Record</source>
        <extracomment>Check box: whether the recording has sound</extracomment>
        <translation>録音</translation>
    </message>
    <message>
        <source>Output Folder:</source>
        <translation>出力フォルダー:</translation>
    </message>
    <message>
        <source>Choose the output folder</source>
        <translation>出力フォルダーを選択</translation>
    </message>
    <message>
        <source>Open the output folder</source>
        <translation>出力フォルダーを開く</translation>
    </message>
    <message>
        <source>Webcam recorder</source>
        <extracomment>The picture shown while no camera is connected: what the program is</extracomment>
        <translation>Web カメラ録画ソフト</translation>
    </message>
    <message>
        <source>Press Connect to start the webcam</source>
        <extracomment>The picture shown while no camera is connected; &quot;Connect&quot; is the command of that name. Keep it short: about 35 characters fit in its frame</extracomment>
        <translation>「接続」を押して Web カメラを開始</translation>
    </message>
    <message>
        <source>Product menu</source>
        <translation>製品メニュー</translation>
    </message>
    <message>
        <source>Show the schedule panel</source>
        <translation>スケジュールパネルを表示</translation>
    </message>
    <message>
        <source>Close the schedule panel</source>
        <translation>スケジュールパネルを閉じる</translation>
    </message>
    <message>
        <source>Show the audio panel</source>
        <translation>音声パネルを表示</translation>
    </message>
    <message>
        <source>Close the audio panel</source>
        <translation>音声パネルを閉じる</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>音量</translation>
    </message>
    <message>
        <source>Sound level</source>
        <translation>音声レベル</translation>
    </message>
    <message>
        <source>Output folder</source>
        <translation>出力フォルダー</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>ファイル(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>オプション(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>ヘルプ(&amp;H)</translation>
    </message>
    <message>
        <source>&amp;Submit Question or Bug...</source>
        <translation>質問・不具合の報告(&amp;S)...</translation>
    </message>
    <message>
        <source>Product &amp;Page</source>
        <translation>製品ページ(&amp;P)</translation>
    </message>
    <message>
        <source>&amp;Check Update...</source>
        <translation>アップデートの確認(&amp;C)...</translation>
    </message>
    <message>
        <source>&amp;About...</source>
        <translation>バージョン情報(&amp;A)...</translation>
    </message>
    <message>
        <source>Show &amp;Window</source>
        <translation>ウィンドウを表示(&amp;W)</translation>
    </message>
    <message>
        <source>&amp;Open Folder</source>
        <translation>フォルダーを開く(&amp;O)</translation>
    </message>
</context>
<context>
    <name>TMarkForm</name>
    <message>
        <source>Water Mark</source>
        <extracomment>Window title: the watermark dialog (a text, picture or frame drawn into the video)</extracomment>
        <translation>透かし</translation>
    </message>
    <message>
        <source>Add Water Mark to video</source>
        <translation>ビデオに透かしを追加</translation>
    </message>
    <message>
        <source>Reset</source>
        <extracomment>Button: set the watermark back to its defaults</extracomment>
        <translation>リセット</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Position</source>
        <extracomment>Group box: where the watermark is placed</extracomment>
        <translation>位置</translation>
    </message>
    <message>
        <source>X Step:</source>
        <extracomment>Horizontal distance between tiled watermarks</extracomment>
        <translation>X 間隔:</translation>
    </message>
    <message>
        <source>Y Step:</source>
        <extracomment>Vertical distance between tiled watermarks</extracomment>
        <translation>Y 間隔:</translation>
    </message>
    <message>
        <source>Single</source>
        <extracomment>Watermark placed once</extracomment>
        <translation>単一</translation>
    </message>
    <message>
        <source>Tile</source>
        <extracomment>Watermark repeated over the picture</extracomment>
        <translation>タイル</translation>
    </message>
    <message>
        <source>Text</source>
        <extracomment>Check box: the watermark&apos;s text part</extracomment>
        <translation>テキスト</translation>
    </message>
    <message>
        <source>Font</source>
        <extracomment>Tooltip</extracomment>
        <translation>フォント</translation>
    </message>
    <message>
        <source>Font Name</source>
        <translation>フォント名</translation>
    </message>
    <message>
        <source>Select font name</source>
        <translation>フォントを選択</translation>
    </message>
    <message>
        <source>Font Size</source>
        <translation>フォントサイズ</translation>
    </message>
    <message>
        <source>Select font size</source>
        <translation>フォントサイズを選択</translation>
    </message>
    <message>
        <source>Select char color</source>
        <extracomment>Tooltip: the text&apos;s colour</extracomment>
        <translation>文字色を選択</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>太字</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>斜体</translation>
    </message>
    <message>
        <source>Underline</source>
        <translation>下線</translation>
    </message>
    <message>
        <source>Align left</source>
        <translation>左揃え</translation>
    </message>
    <message>
        <source>Centre</source>
        <extracomment>Align centre</extracomment>
        <translation>中央揃え</translation>
    </message>
    <message>
        <source>Align right</source>
        <translation>右揃え</translation>
    </message>
    <message>
        <source>Opacity:</source>
        <translation>不透明度:</translation>
    </message>
    <message>
        <source>Appears:</source>
        <extracomment>Where the text appears next to the watermark&apos;s picture</extracomment>
        <translation>表示位置:</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>左</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>上</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>右</translation>
    </message>
    <message>
        <source>Bottom</source>
        <translation>下</translation>
    </message>
    <message>
        <source>Image</source>
        <extracomment>Check box: the watermark&apos;s picture part</extracomment>
        <translation>画像</translation>
    </message>
    <message>
        <source>Open</source>
        <extracomment>Button: choose a picture file</extracomment>
        <translation>開く</translation>
    </message>
    <message>
        <source>Size:</source>
        <translation>サイズ:</translation>
    </message>
    <message>
        <source>Frame</source>
        <extracomment>Check box: a frame around the watermark</extracomment>
        <translation>枠</translation>
    </message>
    <message>
        <source>Border colour</source>
        <translation>枠の色</translation>
    </message>
    <message>
        <source>Background colour</source>
        <translation>背景色</translation>
    </message>
    <message>
        <source>Border Size:</source>
        <translation>枠の太さ:</translation>
    </message>
    <message>
        <source>Background:</source>
        <translation>背景:</translation>
    </message>
    <message>
        <source>一般图像文件 (%1)</source>
        <extracomment>Open dialog filter: all picture files (%1 is the list of patterns)</extracomment>
        <translation>画像ファイル (%1)</translation>
    </message>
    <message>
        <source>所有文件 (*.*)</source>
        <extracomment>Open dialog filter: all files</extracomment>
        <translation>すべてのファイル (*.*)</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a picture that can be read.</source>
        <translation>&apos;%1&apos; は読み込める画像ではありません。</translation>
    </message>
    <message>
        <source>Top left</source>
        <translation>左上</translation>
    </message>
    <message>
        <source>Top centre</source>
        <translation>中央上</translation>
    </message>
    <message>
        <source>Top right</source>
        <translation>右上</translation>
    </message>
    <message>
        <source>Middle left</source>
        <translation>左中央</translation>
    </message>
    <message>
        <source>Middle right</source>
        <translation>右中央</translation>
    </message>
    <message>
        <source>Bottom left</source>
        <translation>左下</translation>
    </message>
    <message>
        <source>Bottom centre</source>
        <translation>中央下</translation>
    </message>
    <message>
        <source>Bottom right</source>
        <translation>右下</translation>
    </message>
    <message>
        <source>Font name</source>
        <translation>フォント名</translation>
    </message>
    <message>
        <source>Font size</source>
        <translation>フォントサイズ</translation>
    </message>
    <message>
        <source>Text colour</source>
        <translation>テキストの色</translation>
    </message>
    <message>
        <source>Watermark text</source>
        <translation>透かしのテキスト</translation>
    </message>
    <message>
        <source>Text opacity</source>
        <translation>テキストの不透明度</translation>
    </message>
    <message>
        <source>Appears</source>
        <translation>表示</translation>
    </message>
    <message>
        <source>Image file</source>
        <translation>画像ファイル</translation>
    </message>
    <message>
        <source>Open an image</source>
        <translation>画像を開く</translation>
    </message>
    <message>
        <source>Image size</source>
        <translation>画像のサイズ</translation>
    </message>
    <message>
        <source>Image opacity</source>
        <translation>画像の不透明度</translation>
    </message>
    <message>
        <source>Border size</source>
        <translation>枠の太さ</translation>
    </message>
    <message>
        <source>Frame opacity</source>
        <translation>枠の不透明度</translation>
    </message>
    <message>
        <source>X step</source>
        <translation>X 間隔</translation>
    </message>
    <message>
        <source>Y step</source>
        <translation>Y 間隔</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>プレビュー</translation>
    </message>
</context>
<context>
    <name>TOpenFileForm</name>
    <message>
        <source>Save Completed</source>
        <extracomment>Notice shown when a recording or snapshot was saved</extracomment>
        <translation>保存しました</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>開く</translation>
    </message>
    <message>
        <source>Open Folder</source>
        <translation>場所を開く</translation>
    </message>
    <message>
        <source>Close</source>
        <extracomment>Button of the save notice that closes it (it shows a cross)</extracomment>
        <translation>閉じる</translation>
    </message>
</context>
<context>
    <name>TScheduleForm</name>
    <message>
        <source>Schedule</source>
        <extracomment>Window title: when recordings start and stop</extracomment>
        <translation>スケジュール</translation>
    </message>
    <message>
        <source>Set Recording Start</source>
        <translation>録画開始の設定</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>日付</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>時刻</translation>
    </message>
    <message>
        <source>Set Recording Stop</source>
        <translation>録画停止の設定</translation>
    </message>
    <message>
        <source>Set Stop Time</source>
        <extracomment>Button: set the stop time from the start time and the chosen duration</extracomment>
        <translation>停止時刻を設定</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Start date</source>
        <translation>開始日</translation>
    </message>
    <message>
        <source>Start time</source>
        <translation>開始時刻</translation>
    </message>
    <message>
        <source>Stop date</source>
        <translation>終了日</translation>
    </message>
    <message>
        <source>Stop time</source>
        <translation>終了時刻</translation>
    </message>
    <message>
        <source>Recording length</source>
        <extracomment>For a screen reader: what the list beside &quot;Set Stop Time&quot; chooses</extracomment>
        <translation>録画時間</translation>
    </message>
</context>
<context>
    <name>TSettingForm</name>
    <message>
        <source>Settings</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>General</source>
        <extracomment>Settings tab</extracomment>
        <translation>一般</translation>
    </message>
    <message>
        <source>Video</source>
        <extracomment>Settings tab</extracomment>
        <translation>ビデオ</translation>
    </message>
    <message>
        <source>Audio</source>
        <extracomment>Settings tab</extracomment>
        <translation>音声</translation>
    </message>
    <message>
        <source>Adjust...</source>
        <extracomment>Button: the camera&apos;s picture settings</extracomment>
        <translation>調整...</translation>
    </message>
    <message>
        <source>Device...</source>
        <extracomment>Button: the camera&apos;s own settings dialog</extracomment>
        <translation>デバイス...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Default</source>
        <extracomment>Button: reset the settings to their defaults</extracomment>
        <translation>既定値</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>Auto Start when the desktop session starts</source>
        <translation>デスクトップセッションの開始時に自動起動する</translation>
    </message>
    <message>
        <source>Auto connect when program running</source>
        <translation>プログラムの起動時に自動接続する</translation>
    </message>
    <message>
        <source>Play Sound after capture</source>
        <translation>キャプチャ後にサウンドを鳴らす</translation>
    </message>
    <message>
        <source>Check new update at startup</source>
        <translation>起動時にアップデートを確認する</translation>
    </message>
    <message>
        <source>Show message when the save completed</source>
        <translation>保存完了時にメッセージを表示する</translation>
    </message>
    <message>
        <source>Minimize to the tray on close</source>
        <translation>閉じるときにトレイに最小化する</translation>
    </message>
    <message>
        <source>On window close</source>
        <translation>ウィンドウを閉じるとき</translation>
    </message>
    <message>
        <source>Minimize to Tray</source>
        <translation>トレイに最小化</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>終了</translation>
    </message>
    <message>
        <source>Don&apos;t show it again</source>
        <translation>今後表示しない</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>更新</translation>
    </message>
    <message>
        <source> Video and Audio Compression </source>
        <extracomment>Group box title; the blanks around it are part of the look</extracomment>
        <translation> ビデオと音声の圧縮 </translation>
    </message>
    <message>
        <source>Recommend (Microsoft MPEG-4 Codec V2)</source>
        <translation>推奨 (Microsoft MPEG-4 Codec V2)</translation>
    </message>
    <message>
        <source>Recommend (LAME Audio Encoder)</source>
        <translation>推奨 (LAME Audio Encoder)</translation>
    </message>
    <message>
        <source>Recording Audio</source>
        <extracomment>Check box: whether recordings have sound</extracomment>
        <translation>音声を録音する</translation>
    </message>
    <message>
        <source>Recommend (44100 Hz, 16-bit Stereo)</source>
        <translation>推奨 (44100 Hz、16 ビット、ステレオ)</translation>
    </message>
    <message>
        <source>Mute</source>
        <extracomment>Tooltip: silence the sound input</extracomment>
        <translation>ミュート</translation>
    </message>
    <message>
        <source>H.264 quality settings</source>
        <translation>H.264 の画質設定</translation>
    </message>
    <message>
        <source>Frame Rate</source>
        <translation>フレームレート</translation>
    </message>
    <message>
        <source>Sound level</source>
        <translation>音声レベル</translation>
    </message>
    <message>
        <source>Settings pages</source>
        <translation>設定ページ</translation>
    </message>
    <message>
        <source>&amp;Webcam Device</source>
        <extracomment>Group box title; &amp; marks the key that moves the focus to its list</extracomment>
        <translation>Web カメラデバイス(&amp;W)</translation>
    </message>
    <message>
        <source>&amp;Output Format:</source>
        <translation>出力形式(&amp;O):</translation>
    </message>
    <message>
        <source>&amp;Frame Rate:</source>
        <translation>フレームレート(&amp;F):</translation>
    </message>
    <message>
        <source>Video &amp;Size:</source>
        <translation>ビデオサイズ(&amp;S):</translation>
    </message>
    <message>
        <source>&amp;Video Compressor:</source>
        <translation>ビデオ圧縮(&amp;V):</translation>
    </message>
    <message>
        <source>&amp;Audio Compressor:</source>
        <translation>音声圧縮(&amp;A):</translation>
    </message>
    <message>
        <source>Audio &amp;Device:</source>
        <translation>音声デバイス(&amp;D):</translation>
    </message>
    <message>
        <source>Audio &amp;Input:</source>
        <translation>音声入力(&amp;I):</translation>
    </message>
    <message>
        <source>Audio &amp;Format:</source>
        <translation>音声形式(&amp;F):</translation>
    </message>
    <message>
        <source>&amp;Balance:</source>
        <translation>バランス(&amp;B):</translation>
    </message>
    <message>
        <source>&amp;Volume:</source>
        <translation>音量(&amp;V):</translation>
    </message>
</context>
<context>
    <name>TVideoGrabber</name>
    <message>
        <source>No video device is selected.</source>
        <translation>ビデオデバイスが選択されていません。</translation>
    </message>
    <message>
        <source>Video Device</source>
        <translation>ビデオデバイス</translation>
    </message>
    <message>
        <source>The test camera has no adjustable settings.</source>
        <translation>テストカメラには調整できる設定がありません。</translation>
    </message>
    <message>
        <source>%1 reports no adjustable settings.</source>
        <translation>%1 には調整できる設定がありません。</translation>
    </message>
    <message>
        <source>Stream Format</source>
        <translation>ストリーム形式</translation>
    </message>
    <message>
        <source>Output size</source>
        <translation>出力サイズ</translation>
    </message>
    <message>
        <source>Frame rate</source>
        <translation>フレームレート</translation>
    </message>
    <message>
        <source>This encoder has no settings.</source>
        <translation>このエンコーダーには設定がありません。</translation>
    </message>
    <message>
        <source> kbit/s</source>
        <translation> kbit/s</translation>
    </message>
    <message>
        <source>Bit rate</source>
        <translation>ビットレート</translation>
    </message>
    <message>
        <source>Quality (1 = best, 31 = smallest)</source>
        <translation>品質 (1 = 最高、31 = 最小)</translation>
    </message>
    <message>
        <source>No file name, or a recording is running.</source>
        <translation>ファイル名がないか、録画中です。</translation>
    </message>
    <message>
        <source>The folder %1 does not exist.</source>
        <translation>フォルダー %1 が存在しません。</translation>
    </message>
    <message>
        <source>The recording was stopped before the camera ran.</source>
        <translation>カメラが動作する前に録画が停止されました。</translation>
    </message>
    <message>
        <source>H.264 (x264)</source>
        <translation>H.264 (x264)</translation>
    </message>
    <message>
        <source>Quality (0 = lossless, 51 = smallest; %1 recommended)</source>
        <translation>画質 (0 = ロスレス、51 = 最小サイズ、推奨 %1)</translation>
    </message>
</context>
<context>
    <name>app::TCommands</name>
    <message>
        <source>Mark</source>
        <extracomment>Command: the watermark dialog (a text, picture or frame drawn into the video)</extracomment>
        <translation>透かし</translation>
    </message>
    <message>
        <source>&amp;Connect</source>
        <extracomment>Command: open the camera</extracomment>
        <translation>接続(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Record</source>
        <extracomment>Command (verb): start recording a video</extracomment>
        <translation>録画(&amp;R)</translation>
    </message>
    <message>
        <source>&amp;Pause</source>
        <extracomment>Command (verb): pause the running recording</extracomment>
        <translation>一時停止(&amp;P)</translation>
    </message>
    <message>
        <source>&amp;Stop</source>
        <extracomment>Command (verb): stop the running recording</extracomment>
        <translation>停止(&amp;S)</translation>
    </message>
    <message>
        <source>S&amp;napshot</source>
        <extracomment>Command: take a still picture from the camera</extracomment>
        <translation>スナップショット(&amp;N)</translation>
    </message>
    <message>
        <source>&amp;General Settings...</source>
        <translation>一般設定(&amp;G)...</translation>
    </message>
    <message>
        <source>&amp;Adjust Settings...</source>
        <extracomment>Menu item: the camera&apos;s picture settings (brightness, contrast...)</extracomment>
        <translation>画質の調整(&amp;A)...</translation>
    </message>
    <message>
        <source>S&amp;ize Settings...</source>
        <extracomment>Menu item: the camera&apos;s picture size and frame rate</extracomment>
        <translation>サイズの設定(&amp;I)...</translation>
    </message>
    <message>
        <source>&amp;Keybord Settings...</source>
        <extracomment>Menu item: the hotkeys dialog (&quot;Keybord&quot; is the program&apos;s old spelling of &quot;Keyboard&quot;)</extracomment>
        <translation>キーボード設定(&amp;K)...</translation>
    </message>
    <message>
        <source>Sc&amp;hedule Settings...</source>
        <extracomment>Menu item: the dialog that sets when a recording starts and stops</extracomment>
        <translation>スケジュール設定(&amp;H)...</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <extracomment>Command: end the program</extracomment>
        <translation>終了(&amp;X)</translation>
    </message>
    <message>
        <source>&amp;Unlink</source>
        <extracomment>Command: close the camera</extracomment>
        <translation>切断(&amp;U)</translation>
    </message>
    <message>
        <source>&amp;Resume</source>
        <extracomment>Command (verb): go on with the paused recording</extracomment>
        <translation>再開(&amp;E)</translation>
    </message>
</context>
<context>
    <name>audio</name>
    <message>
        <source>Cannot start the sound server connection.</source>
        <translation>サウンドサーバーへの接続を開始できません。</translation>
    </message>
    <message>
        <source>No sound server answers (%1).</source>
        <translation>サウンドサーバーが応答しません (%1)。</translation>
    </message>
    <message>
        <source>Cannot record in the format %1.</source>
        <translation>%1 の形式では録音できません。</translation>
    </message>
    <message>
        <source>Cannot record from &quot;%1&quot; (%2).</source>
        <translation>&quot;%1&quot; から録音できません (%2)。</translation>
    </message>
    <message>
        <source>The connection to the sound server was lost.</source>
        <translation>サウンドサーバーとの接続が失われました。</translation>
    </message>
    <message>
        <source>The audio device was removed.</source>
        <translation>音声デバイスが取り外されました。</translation>
    </message>
    <message>
        <source>The audio format %1 is not supported.</source>
        <translation>音声形式 %1 はサポートされていません。</translation>
    </message>
    <message>
        <source>Nothing receives the recorded sound.</source>
        <translation>録音した音声の受け取り先がありません。</translation>
    </message>
    <message>
        <source>Mono</source>
        <extracomment>Sound format: one channel</extracomment>
        <translation>モノラル</translation>
    </message>
    <message>
        <source>Stereo</source>
        <extracomment>Sound format: two channels</extracomment>
        <translation>ステレオ</translation>
    </message>
    <message>
        <source>%1 Channels</source>
        <translation>%1 チャンネル</translation>
    </message>
    <message>
        <source>%1 Hz, 16 bit, %2</source>
        <extracomment>Sound format, e.g. 44100 Hz, 16 bit, Stereo</extracomment>
        <translation>%1 Hz、16 ビット、%2</translation>
    </message>
</context>
<context>
    <name>capture</name>
    <message>
        <source>Not found webcam</source>
        <translation>Web カメラが見つかりません</translation>
    </message>
    <message>
        <source>Can&apos;t connect WebCam</source>
        <translation>Web カメラに接続できません</translation>
    </message>
</context>
<context>
    <name>capture::RecordingSession</name>
    <message>
        <source>Record</source>
        <extracomment>File list, State column: this file is being recorded now</extracomment>
        <translation>録画中</translation>
    </message>
    <message>
        <source>Done</source>
        <extracomment>File list, State column: this recording is finished and saved</extracomment>
        <translation>完了</translation>
    </message>
    <message>
        <source>Less than %1 MB are free on the disk of the output folder %2.

Free some space or choose another output folder to record.</source>
        <translation>出力フォルダー %2 のディスクの空き容量が %1 MB 未満です。

空き容量を増やすか、別の出力フォルダーを選択して録画してください。</translation>
    </message>
    <message>
        <source>Can&apos;t Recording Video File</source>
        <translation>ビデオファイルを録画できません</translation>
    </message>
    <message>
        <source>Recording</source>
        <extracomment>File list, Size column of the file being recorded</extracomment>
        <translation>録画中</translation>
    </message>
    <message>
        <source>%1 Video</source>
        <extracomment>File list, Type column: %1 is the picture size (&quot;640 x 480&quot;)</extracomment>
        <translation>%1 ビデオ</translation>
    </message>
    <message>
        <source>%1 - Stop</source>
        <extracomment>Window title after a recording stopped; %1 is the program&apos;s name</extracomment>
        <translation>%1 - 停止</translation>
    </message>
    <message>
        <source>The recording was stopped: %1

What was recorded until then is saved in %2.</source>
        <translation>録画が停止されました: %1

それまでに録画した内容は %2 に保存されています。</translation>
    </message>
    <message>
        <source>The recording was stopped because less than %1 MB are free on the disk of the output folder.

The file %2 is saved.</source>
        <translation>出力フォルダーのディスクの空き容量が %1 MB 未満になったため、録画を停止しました。

ファイル %2 は保存されています。</translation>
    </message>
    <message>
        <source>%1 Recording</source>
        <extracomment>Window title while recording; %1 is the time recorded so far</extracomment>
        <translation>%1 録画中</translation>
    </message>
    <message>
        <source>%1 Paused</source>
        <extracomment>Window title while the recording is paused; %1 is the time recorded so far</extracomment>
        <translation>%1 一時停止中</translation>
    </message>
    <message>
        <source>Start Time: %1</source>
        <extracomment>Status bar: the time the recording started</extracomment>
        <translation>開始時刻: %1</translation>
    </message>
    <message>
        <source>Elapsed Time: %1</source>
        <extracomment>Status bar: how long the recording has run</extracomment>
        <translation>経過時間: %1</translation>
    </message>
    <message>
        <source>Can&apos;t capture image.</source>
        <translation>画像をキャプチャできません。</translation>
    </message>
    <message>
        <source>Failed</source>
        <extracomment>File list, State column: the snapshot could not be saved</extracomment>
        <translation>失敗</translation>
    </message>
</context>
<context>
    <name>engine</name>
    <message>
        <source>No audio device is selected.</source>
        <translation>音声デバイスが選択されていません。</translation>
    </message>
    <message>
        <source>No decoder for the camera&apos;s format.</source>
        <translation>カメラの形式に対応するデコーダーがありません。</translation>
    </message>
    <message>
        <source>out of memory</source>
        <translation>メモリ不足</translation>
    </message>
    <message>
        <source>A recording is already running.</source>
        <translation>すでに録画中です。</translation>
    </message>
    <message>
        <source>The camera is not connected.</source>
        <translation>カメラが接続されていません。</translation>
    </message>
    <message>
        <source>%1 holds no MJPEG video.</source>
        <translation>%1 には MJPEG ビデオが含まれていません。</translation>
    </message>
    <message>
        <source>The MJPEG stream holds no picture.</source>
        <translation>MJPEG ストリームに画像が含まれていません。</translation>
    </message>
    <message>
        <source>The video device was lost; the recording was stopped.</source>
        <translation>ビデオデバイスが失われたため、録画を停止しました。</translation>
    </message>
    <message>
        <source>The video file could not be created.</source>
        <translation>ビデオファイルを作成できませんでした。</translation>
    </message>
    <message>
        <source>Writing the video file failed; the recording was stopped.</source>
        <translation>ビデオファイルの書き込みに失敗したため、録画を停止しました。</translation>
    </message>
    <message>
        <source>The disk is full; the recording was stopped.</source>
        <translation>ディスクがいっぱいのため、録画を停止しました。</translation>
    </message>
    <message>
        <source>The recording was stopped before its file was open.</source>
        <translation>ファイルが開かれる前に録画が停止されました。</translation>
    </message>
    <message>
        <source>The %1 encoder %2 is not available.</source>
        <extracomment>%1 is &quot;video&quot; or &quot;audio&quot;, %2 the encoder&apos;s name</extracomment>
        <translation>%1エンコーダー %2 は使用できません。</translation>
    </message>
    <message>
        <source>The %1 encoder could not be opened: %2</source>
        <extracomment>%1 is &quot;video&quot; or &quot;audio&quot;</extracomment>
        <translation>%1エンコーダーを開けませんでした: %2</translation>
    </message>
    <message>
        <source>No picture size or frame rate to record.</source>
        <translation>録画する画像サイズまたはフレームレートがありません。</translation>
    </message>
    <message>
        <source>video</source>
        <extracomment>Kind of encoder: the %1 of &quot;The %1 encoder...&quot;</extracomment>
        <translation>ビデオ</translation>
    </message>
    <message>
        <source>The picture format conversion could not be set up.</source>
        <translation>画像形式の変換を準備できませんでした。</translation>
    </message>
    <message>
        <source>audio</source>
        <extracomment>Kind of encoder: the %1 of &quot;The %1 encoder...&quot;</extracomment>
        <translation>音声</translation>
    </message>
    <message>
        <source>The audio conversion could not be set up: %1</source>
        <translation>音声の変換を準備できませんでした: %1</translation>
    </message>
    <message>
        <source>The file header could not be written: %1</source>
        <translation>ファイルヘッダーを書き込めませんでした: %1</translation>
    </message>
    <message>
        <source>encoding</source>
        <extracomment>What failed, followed by the reason</extracomment>
        <translation>エンコード</translation>
    </message>
    <message>
        <source>writing</source>
        <extracomment>What failed, followed by the reason</extracomment>
        <translation>書き込み</translation>
    </message>
    <message>
        <source>preparing a picture</source>
        <extracomment>What failed, followed by the reason</extracomment>
        <translation>画像の準備</translation>
    </message>
    <message>
        <source>converting the sound</source>
        <extracomment>What failed, followed by the reason</extracomment>
        <translation>音声の変換</translation>
    </message>
    <message>
        <source>buffering the sound</source>
        <extracomment>What failed, followed by the reason</extracomment>
        <translation>音声のバッファリング</translation>
    </message>
    <message>
        <source>preparing the sound</source>
        <extracomment>What failed, followed by the reason</extracomment>
        <translation>音声の準備</translation>
    </message>
    <message>
        <source>reading the sound buffer</source>
        <extracomment>What failed, followed by the reason</extracomment>
        <translation>音声バッファーの読み取り</translation>
    </message>
    <message>
        <source>finishing the file</source>
        <extracomment>What failed, followed by the reason</extracomment>
        <translation>ファイルの仕上げ</translation>
    </message>
    <message>
        <source>closing the file</source>
        <extracomment>What failed, followed by the reason</extracomment>
        <translation>ファイルのクローズ</translation>
    </message>
    <message>
        <source>These recordings were interrupted and have been repaired:
%1</source>
        <translation>次の録画は中断されていたため、修復しました:
%1</translation>
    </message>
    <message>
        <source>These interrupted recordings cannot be read and were left as they are:
%1</source>
        <translation>次の中断された録画は読み込めないため、そのままにしてあります:
%1</translation>
    </message>
    <message>
        <source>These interrupted recordings could not be repaired now (not enough disk space or the disk refused the copy); they are left as they are and tried again at the next start:
%1</source>
        <translation>次の中断された録画は今回修復できませんでした (ディスクの空き容量不足、またはディスクがコピーを拒否しました)。そのままにしてあり、次回起動時に再試行します:
%1</translation>
    </message>
    <message>
        <source>These interrupted recordings were changed by another program while they were being repaired; they are left as they are and tried again at the next start:
%1</source>
        <translation>次の中断された録画は、修復中に別のプログラムによって変更されました。そのままにしてあり、次回起動時に再試行します:
%1</translation>
    </message>
    <message>
        <source>These files are no longer the interrupted recordings that were written there (moved, replaced or linked); they were not repaired and are left as they are:
%1</source>
        <translation>次のファイルは、書き込まれた中断録画ではなくなっています (移動、置換、またはリンク)。修復せず、そのままにしてあります:
%1</translation>
    </message>
    <message>
        <source>The test camera stopped delivering pictures.</source>
        <translation>テストカメラからの画像が途絶えました。</translation>
    </message>
    <message>
        <source>This FFmpeg has no video4linux2 input.</source>
        <translation>この FFmpeg には video4linux2 入力がありません。</translation>
    </message>
    <message>
        <source>The camera delivers no video stream.</source>
        <translation>カメラからビデオストリームが届きません。</translation>
    </message>
    <message>
        <source>The camera stopped delivering pictures.</source>
        <translation>カメラからの画像が途絶えました。</translation>
    </message>
    <message>
        <source>The test camera is busy.</source>
        <translation>テストカメラは使用中です。</translation>
    </message>
    <message>
        <source>AVI File</source>
        <translation>AVI ファイル</translation>
    </message>
    <message>
        <source>WMV File</source>
        <translation>WMV ファイル</translation>
    </message>
    <message>
        <source>MP4 File (H.264 + AAC)</source>
        <translation>MP4 ファイル (H.264 + AAC)</translation>
    </message>
    <message>
        <source>Video: H.264 (x264), Audio: AAC 128 kbit/s</source>
        <translation>ビデオ: H.264 (x264)、音声: AAC 128 kbit/s</translation>
    </message>
    <message>
        <source>MKV File (H.264 + Opus)</source>
        <translation>MKV ファイル (H.264 + Opus)</translation>
    </message>
    <message>
        <source>Video: H.264 (x264), Audio: Opus 96 kbit/s</source>
        <translation>ビデオ: H.264 (x264)、音声: Opus 96 kbit/s</translation>
    </message>
    <message>
        <source>%1 was saved in the fragments it was recorded in: it plays, but a web browser loads all of it before it starts. It could not be rewritten with its index at the front (%2).</source>
        <translation>%1 は録画時の断片のまま保存されました。再生はできますが、Web ブラウザーは再生前にファイル全体を読み込みます。インデックスを先頭に置いて書き直せませんでした (%2)。</translation>
    </message>
</context>
<context>
    <name>files</name>
    <message>
        <source>%1 MB</source>
        <extracomment>File list, Size column: %1 is a number of megabytes</extracomment>
        <translation>%1 MB</translation>
    </message>
    <message>
        <source>%1 MB - %2</source>
        <extracomment>File list, Size column of a video: %1 is a number of megabytes, %2 its duration (hh:mm:ss)</extracomment>
        <translation>%1 MB - %2</translation>
    </message>
</context>
<context>
    <name>files::FileListModel</name>
    <message>
        <source>FileName</source>
        <extracomment>File list column headers</extracomment>
        <translation>ファイル名</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>日付</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>サイズ</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>種類</translation>
    </message>
    <message>
        <source>State</source>
        <translation>状態</translation>
    </message>
    <message>
        <source>%1 Images, %2 Videos</source>
        <extracomment>Status bar: how many pictures and videos the output folder holds</extracomment>
        <translation>画像 %1 件、ビデオ %2 件</translation>
    </message>
</context>
<context>
    <name>files::TFileCommands</name>
    <message>
        <source>Open Folder</source>
        <translation>フォルダーを開く</translation>
    </message>
    <message>
        <source>Open With...</source>
        <translation>プログラムから開く...</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>ファイルを開く</translation>
    </message>
    <message>
        <source>Save as...</source>
        <translation>名前を付けて保存...</translation>
    </message>
    <message>
        <source>Mail to...</source>
        <translation>メールで送信...</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>The file is recording.</source>
        <translation>このファイルは録画中です。</translation>
    </message>
    <message>
        <source>Wrong</source>
        <extracomment>Message box title: something went wrong</extracomment>
        <translation>エラー</translation>
    </message>
    <message>
        <source>The file could not be moved to the trash; it is still there.

%1</source>
        <translation>ファイルをゴミ箱に移動できませんでした。ファイルはそのまま残っています。

%1</translation>
    </message>
    <message>
        <source>Save as</source>
        <translation>名前を付けて保存</translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 は既に存在します。
置き換えますか?</translation>
    </message>
    <message>
        <source>The file could not be saved as
%1</source>
        <translation>ファイルを次の名前で保存できませんでした:
%1</translation>
    </message>
    <message>
        <source>Please choose directory</source>
        <translation>フォルダーを選択してください</translation>
    </message>
</context>
<context>
    <name>files::TFilesPanel</name>
    <message>
        <source>Files Manager</source>
        <translation>ファイルマネージャー</translation>
    </message>
    <message>
        <source>View</source>
        <extracomment>File list button: change the list&apos;s view</extracomment>
        <translation>表示</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>Run</source>
        <extracomment>Button: open the selected file</extracomment>
        <translation>開く</translation>
    </message>
    <message>
        <source>Save as...</source>
        <translation>名前を付けて保存...</translation>
    </message>
    <message>
        <source>Rename...</source>
        <translation>名前の変更...</translation>
    </message>
    <message>
        <source>Details</source>
        <extracomment>File list view with columns</extracomment>
        <translation>詳細</translation>
    </message>
    <message>
        <source>Thumbnails</source>
        <extracomment>File list view with pictures</extracomment>
        <translation>サムネイル</translation>
    </message>
</context>
<context>
    <name>hotkeys</name>
    <message>
        <source>Record</source>
        <extracomment>Hotkey action (verb): start recording</extracomment>
        <translation>録画</translation>
    </message>
    <message>
        <source>Stop</source>
        <extracomment>Hotkey action (verb): stop recording</extracomment>
        <translation>停止</translation>
    </message>
    <message>
        <source>Pause/Resume</source>
        <extracomment>Hotkey action: pause or resume the recording</extracomment>
        <translation>一時停止/再開</translation>
    </message>
    <message>
        <source>Snapshot</source>
        <extracomment>Hotkey action: take a still picture</extracomment>
        <translation>スナップショット</translation>
    </message>
    <message>
        <source>Hotkey %1</source>
        <translation>ホットキー %1</translation>
    </message>
    <message>
        <source>Notice</source>
        <translation>お知らせ</translation>
    </message>
    <message>
        <source>%1 Key: %2</source>
        <translation>%1 キー: %2</translation>
    </message>
    <message>
        <source>These hotkeys name a key this keyboard doesn&apos;t have:
</source>
        <translation>次のホットキーには、このキーボードにないキーが指定されています:
</translation>
    </message>
    <message>
        <source>

Please choose other keys in Keyboard Settings.</source>
        <translation>

キーボード設定で別のキーを選択してください。</translation>
    </message>
    <message>
        <source>The desktop did not allow the global hotkeys of %1, so they work only while the window of an X11 program has the focus.

The program asks the desktop again at its next start.</source>
        <extracomment>%1 is the program&apos;s name</extracomment>
        <translation>デスクトップが %1 のグローバルホットキーを許可しなかったため、ホットキーは X11 プログラムのウィンドウにフォーカスがある間だけ機能します。

次回起動時にもう一度デスクトップに許可を求めます。</translation>
    </message>
    <message>
        <source>The desktop did not allow the global hotkeys of %1, and there is no X server to take them from: the hotkeys don&apos;t work in this session.

The program asks the desktop again at its next start.</source>
        <extracomment>%1 is the program&apos;s name</extracomment>
        <translation>デスクトップが %1 のグローバルホットキーを許可せず、代わりに使える X サーバーもないため、このセッションではホットキーが機能しません。

次回起動時にもう一度デスクトップに許可を求めます。</translation>
    </message>
</context>
<context>
    <name>ini</name>
    <message>
        <source>Unable to write to %1</source>
        <translation>%1 に書き込めません</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation>&apos;%1&apos; は有効な整数値ではありません</translation>
    </message>
</context>
<context>
    <name>schedule</name>
    <message>
        <source>1 Minute</source>
        <translation>1 分</translation>
    </message>
    <message>
        <source>2 Minutes</source>
        <translation>2 分</translation>
    </message>
    <message>
        <source>5 Minutes</source>
        <translation>5 分</translation>
    </message>
    <message>
        <source>10 Minutes</source>
        <translation>10 分</translation>
    </message>
    <message>
        <source>15 Minutes</source>
        <translation>15 分</translation>
    </message>
    <message>
        <source>20 Minutes</source>
        <translation>20 分</translation>
    </message>
    <message>
        <source>30 Minutes</source>
        <translation>30 分</translation>
    </message>
    <message>
        <source>45 Minutes</source>
        <translation>45 分</translation>
    </message>
    <message>
        <source>1 Hour</source>
        <translation>1 時間</translation>
    </message>
    <message>
        <source>2 Hours</source>
        <translation>2 時間</translation>
    </message>
    <message>
        <source>3 Hours</source>
        <translation>3 時間</translation>
    </message>
    <message>
        <source>4 Hours</source>
        <translation>4 時間</translation>
    </message>
</context>
<context>
    <name>toolbar</name>
    <message>
        <source>Snapshot</source>
        <extracomment>Toolbar caption of the snapshot command: a short word, the toolbar has little room</extracomment>
        <translation>静止画</translation>
    </message>
    <message>
        <source> Settings  </source>
        <extracomment>Toolbar caption of the settings command; the blanks are part of the toolbar&apos;s look</extracomment>
        <translation> 設定  </translation>
    </message>
    <message>
        <source>Keybord</source>
        <extracomment>Toolbar caption of the hotkeys dialog (&quot;Keybord&quot; is the program&apos;s old spelling of &quot;Keyboard&quot;)</extracomment>
        <translation>キー設定</translation>
    </message>
    <message>
        <source>Schedule</source>
        <extracomment>Toolbar caption: the dialog that sets when a recording starts and stops</extracomment>
        <translation>予約</translation>
    </message>
</context>
<context>
    <name>ui</name>
    <message>
        <source>Font</source>
        <extracomment>Window title of the font and colour dialog</extracomment>
        <translation>フォント</translation>
    </message>
    <message>
        <source>&amp;Color:</source>
        <extracomment>Label of the colour swatch in the font dialog; the accelerator must not clash with the font dialog&apos;s own</extracomment>
        <translation>色(&amp;C):</translation>
    </message>
</context>
<context>
    <name>watermark</name>
    <message>
        <source>The watermark is too large to be drawn (%1 x %2 pixels).</source>
        <translation>透かしが大きすぎるため描画できません (%1 x %2 ピクセル)。</translation>
    </message>
    <message>
        <source>Not enough memory to draw the watermark.</source>
        <translation>透かしを描画するためのメモリが足りません。</translation>
    </message>
    <message>
        <source>Unable to write to %1</source>
        <translation>%1 に書き込めません</translation>
    </message>
    <message>
        <source>The watermark cannot be drawn on a picture of %1 x %2 pixels.</source>
        <translation>%1 x %2 ピクセルの画像には透かしを描画できません。</translation>
    </message>
</context>
</TS>
