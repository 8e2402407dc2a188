<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>NumoraWeb</name>
    <message>
        <source>Back to the experiment</source>
        <extracomment>The answer page's link back to the experiment&apos;s page.</extracomment>
        <translation>実験に戻る</translation>
    </message>
    <message>
        <source>Projector view</source>
        <extracomment>The answer page&apos;s button that lays the conclusion, the two expected values, why, and the class&apos;s distribution out on one screen for the projector.</extracomment>
        <translation>プロジェクター表示</translation>
    </message>
    <message>
        <source>OK</source>
        <extracomment>The answer page's dialogs: the words of the standard buttons, as Qt's own translation gives them to the lab's dialogs.</extracomment>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Meeting count</source>
        <extracomment>The experiment&apos;s count read-out, named for screen readers.</extracomment>
        <translation>ヌモラ回数</translation>
    </message>
    <message>
        <source>Beside the experiment</source>
        <extracomment>The bar beside the experiment&apos;s form: the way to the answer, the record, the how-to, full screen.</extracomment>
        <translation>実験の補助</translation>
    </message>
    <message>
        <source>Check the answer</source>
        <translation>答え合わせ</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>記録</translation>
    </message>
    <message>
        <source>How to use</source>
        <translation>使い方</translation>
    </message>
    <message>
        <source>Full screen</source>
        <translation>全画面</translation>
    </message>
    <message>
        <source>Leave full screen</source>
        <translation>全画面を終える</translation>
    </message>
    <message>
        <source>Press the code to show it across the screen</source>
        <translation>押すと画面いっぱいに大きくなります</translation>
    </message>
    <message>
        <source>QR code to join the class</source>
        <translation>クラスに参加するための QR コード</translation>
    </message>
    <message>
        <source>Larger or smaller</source>
        <translation>大きくする・元に戻す</translation>
    </message>
    <message>
        <source>Scan the QR code, or open the address and type the class code.</source>
        <translation>QR コードを読み取るか、アドレスを開いてクラスの番号を入れてください。</translation>
    </message>
    <message>
        <source>End the class</source>
        <translation>授業を終える</translation>
    </message>
    <message>
        <source>Finished runs</source>
        <translation>最後まで終えた実験</translation>
    </message>
    <message>
        <source>Stopped runs (not in the figures)</source>
        <translation>途中で中止した実験（集計には入れません）</translation>
    </message>
    <message>
        <source>Refused runs</source>
        <translation>受け付けなかった記録</translation>
    </message>
    <message>
        <source>Not connected.</source>
        <translation>サーバーにつながっていません。</translation>
    </message>
    <message>
        <source>End the class? Devices can then hand in no more runs.</source>
        <translation>授業を終えますか？　終えると、もう記録を受け付けません。</translation>
    </message>
    <message>
        <source>No name (device %1)</source>
        <translation>名前なし（端末 %1）</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>端末</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>動き方</translation>
    </message>
    <message>
        <source>Meetings</source>
        <translation>ヌモラ回数</translation>
    </message>
    <message>
        <source>Seconds</source>
        <translation>秒</translation>
    </message>
    <message>
        <source>Momotaro</source>
        <translation>桃太郎</translation>
    </message>
    <message>
        <source>Dog</source>
        <translation>犬</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>外す</translation>
    </message>
    <message>
        <source>Remove this run from the class?</source>
        <translation>この記録をクラスから外しますか？</translation>
    </message>
    <message>
        <source>Devices joined: %1 (connected now: %2)</source>
        <translation>参加した端末：%1 台（いまつながっている端末：%2 台）</translation>
    </message>
    <message>
        <source>Handed in 「%1」: %2 devices</source>
        <translation>「%1」を提出した端末：%2 台</translation>
    </message>
    <message>
        <source>Every device has handed in a finished run.</source>
        <translation>どの端末も、最後まで終えた実験を提出しました。</translation>
    </message>
    <message>
        <source>No finished run handed in yet: %1</source>
        <translation>最後まで終えた実験をまだ提出していない端末：%1</translation>
    </message>
    <message>
        <source>Remove 「%1」</source>
        <translation>「%1」を外す</translation>
    </message>
    <message>
        <source>Remove this device and its runs from the class?</source>
        <translation>この端末とその記録をクラスから外しますか？</translation>
    </message>
    <message>
        <source>Class code: %1</source>
        <translation>クラスの番号：%1</translation>
    </message>
    <message>
        <source>Resume the hand-in</source>
        <translation>受け付けを再開する</translation>
    </message>
    <message>
        <source>「%1」: the mean of %2 runs may well lie up to about %3 from the exact %4 by chance. The class's %5 is within that.</source>
        <extracomment>Teacher's live class, under the class's means, one line per mode: %1 the mode's name, %2 the class's finished runs of it, %3 how far the mean of that many runs strays from the exact value in about 95 classes of 100 (two standard deviations of the mean), %4 the exact mean, %5 the class's mean.</extracomment>
        <translation>「%1」：%2 回の平均なら、正確な値 %4 から %3 くらいずれてもおかしくありません。クラスの平均 %5 はその範囲に入っています。</translation>
    </message>
    <message>
        <source>「%1」: the mean of %2 runs may well lie up to about %3 from the exact %4 by chance. The class's %5 is further off than chance alone usually gives.</source>
        <extracomment>As above, when the class's mean lies further from the exact value than that.</extracomment>
        <translation>「%1」：%2 回の平均なら、正確な値 %4 から %3 くらいずれてもおかしくありません。クラスの平均 %5 はそれより離れていて、偶然だけではめったに起きないずれ方です。</translation>
    </message>
    <message>
        <source>「%1」: the runs started from different points, so their mean has no one exact value.</source>
        <extracomment>As above, when the mode's runs did not all start from the same points.</extracomment>
        <translation>「%1」：出発点のちがう回がまざっているので、一つの正確な値とは比べられません。</translation>
    </message>
    <message>
        <source>Show the answer to the class</source>
        <extracomment>Teacher's live class, a button: lets every student's device show 「答え合わせ」 (the way to the answer) from now on.</extracomment>
        <translation>答え合わせをクラスに見せる</translation>
    </message>
    <message>
        <source>Hide the answer again</source>
        <extracomment>The same button once the answer is shown: hides 「答え合わせ」 on the students' devices again.</extracomment>
        <translation>答え合わせを再び隠す</translation>
    </message>
    <message>
        <source>The students see 「答え合わせ」 on their devices.</source>
        <extracomment>Teacher's live class, under the buttons, once the answer is shown.</extracomment>
        <translation>生徒の端末に「答え合わせ」が表示されています。</translation>
    </message>
    <message>
        <source>「答え合わせ」 is hidden on the devices of the students until you show it.</source>
        <extracomment>Teacher's live class, under the buttons, while the answer is hidden.</extracomment>
        <translation>「答え合わせ」は、見せるまで生徒の端末には表示されません。</translation>
    </message>
    <message>
        <source>Pause the hand-in</source>
        <translation>受け付けを止める</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1：%2</translation>
    </message>
    <message>
        <source>The class has ended. Its counts are in the class table below.</source>
        <translation>授業を終えました。クラスの結果は下の表に入っています。</translation>
    </message>
    <message>
        <source>Connected: runs appear here as they are handed in.</source>
        <translation>つながっています。提出された記録はここに出ます。</translation>
    </message>
    <message>
        <source>Connecting to the class server…</source>
        <translation>クラスのサーバーにつないでいます…</translation>
    </message>
    <message>
        <source>The class server cannot be reached; trying again on its own.</source>
        <translation>クラスのサーバーにつながりません。自動でつなぎ直します。</translation>
    </message>
    <message>
        <source>The class server does not know this teacher key.</source>
        <translation>この先生用のかぎはクラスのサーバーにありません。</translation>
    </message>
    <message>
        <source>played again, the run gives other results than its record (a count typed in or changed)</source>
        <translation>同じ実験をやり直すと記録と違う結果になりました（数を書き込んだり変えたりした記録です）</translation>
    </message>
    <message>
        <source>the record of the run is not complete or not in order</source>
        <translation>実験の記録がそろっていないか、正しい順になっていません</translation>
    </message>
    <message>
        <source>not accepted by the server</source>
        <translation>サーバーが受け付けませんでした</translation>
    </message>
    <message>
        <source>The class, live</source>
        <translation>クラスの実験（その場で集計）</translation>
    </message>
    <message>
        <source>Class</source>
        <extracomment>The experiment page&apos;s button that opens the class panel: joining the teacher&apos;s class and the runs handed in.</extracomment>
        <translation>クラス</translation>
    </message>
    <message>
        <source>The class</source>
        <translation>クラス</translation>
    </message>
    <message>
        <source>In the class</source>
        <translation>クラスに参加しています</translation>
    </message>
    <message>
        <source>This device is not in a class. Type the class code your teacher shows.</source>
        <translation>この端末はクラスに参加していません。先生が見せるクラスの番号を入れてください。</translation>
    </message>
    <message>
        <source>This device is in the class as 「%1」.</source>
        <translation>この端末は「%1」としてクラスに参加しています。</translation>
    </message>
    <message>
        <source>This device is in the class (no name).</source>
        <translation>この端末はクラスに参加しています（名前なし）。</translation>
    </message>
    <message>
        <source>Joining the class…</source>
        <translation>クラスにつないでいます…</translation>
    </message>
    <message>
        <source>Not connected to the class: trying again on its own. Runs stay on this device until they are sent.</source>
        <translation>クラスにつながっていません。自動でつなぎ直します。記録は送れるまでこの端末に残ります。</translation>
    </message>
    <message>
        <source>Name or attendance number (may be left empty)</source>
        <translation>名前または出席番号（書かなくてもかまいません）</translation>
    </message>
    <message>
        <source>Send the name</source>
        <translation>名前を送る</translation>
    </message>
    <message>
        <source>Class code (6 digits)</source>
        <translation>クラスの番号（６けた）</translation>
    </message>
    <message>
        <source>Join</source>
        <translation>参加する</translation>
    </message>
    <message>
        <source>Handed in</source>
        <translation>先生へ</translation>
    </message>
    <message>
        <source>Runs handed in</source>
        <translation>先生に送った記録</translation>
    </message>
    <message>
        <source>The class code is six digits.</source>
        <translation>クラスの番号は６けたの数字です。</translation>
    </message>
    <message>
        <source>This browser could not keep the run; keep this page open.</source>
        <translation>この記録をブラウザーに残せませんでした。このページを開いたままにしてください。</translation>
    </message>
    <message>
        <source>Played again, the run gives other results than the record says (a count typed in or changed).</source>
        <translation>同じ実験をやり直すと、記録と違う結果になりました（数を書き込んだり変えたりした記録です）。</translation>
    </message>
    <message>
        <source>The record of the run is not complete or not in order.</source>
        <translation>実験の記録がそろっていないか、正しい順になっていません。</translation>
    </message>
    <message>
        <source>The server did not accept the run.</source>
        <translation>サーバーがこの記録を受け付けませんでした。</translation>
    </message>
    <message>
        <source>Delivered to the teacher</source>
        <extracomment>Said of a run only after the class server has written it to disk.</extracomment>
        <translation>先生に届きました</translation>
    </message>
    <message>
        <source>Not accepted: %1</source>
        <translation>受け付けられませんでした：%1</translation>
    </message>
    <message>
        <source>The teacher has paused the hand-in: sent later</source>
        <translation>先生が受け付けを止めています。あとで送ります</translation>
    </message>
    <message>
        <source>Not yet delivered: being sent</source>
        <translation>まだ届いていません。送っています</translation>
    </message>
    <message>
        <source>This class is not open. Open the page again from the QR code your teacher shows.</source>
        <translation>このクラスは開いていません。先生が見せる QR コードからもう一度開いてください。</translation>
    </message>
    <message>
        <source>No class has this code. Check the six digits and type them again.</source>
        <translation>この番号のクラスはありません。６けたの数字を確かめて、もう一度入れてください。</translation>
    </message>
    <message>
        <source>The teacher has taken this device out of the class.</source>
        <translation>先生がこの端末をクラスから外しました。</translation>
    </message>
    <message>
        <source>The class has ended.</source>
        <translation>クラスは終わりました。</translation>
    </message>
    <message>
        <source>Too many tries in a short time. Wait a minute and try again.</source>
        <translation>短い間に試した回数が多すぎます。１分ほど待ってから、もう一度試してください。</translation>
    </message>
    <message>
        <source>The class server ended the connection because of a fault. It is tried again on its own.</source>
        <translation>クラスのサーバーとのやりとりに誤りがあり、接続が切れました。自動でつなぎ直します。</translation>
    </message>
    <message>
        <source>Running:</source>
        <extracomment>Before the mode of the run on now, which is the mode button&apos;s caption.</extracomment>
        <translation>実験中：</translation>
    </message>
    <message>
        <source>Set for:</source>
        <extracomment>Beside the experiment, as soon as the four starting points are accepted: before the mode the next スタート runs, which is the mode button&apos;s caption.</extracomment>
        <translation>次の実験：</translation>
    </message>
    <message>
        <source>Turn the device sideways for a larger experiment.</source>
        <extracomment>Below the experiment on a phone held upright, where turning it shows the form larger.</extracomment>
        <translation>端末を横向きにすると、実験の画面が大きくなります。</translation>
    </message>
    <message>
        <source>The run was paused for %1 s while this page was hidden.</source>
        <extracomment>Beside the experiment, after a run was paused because the student switched to another tab or app; %1 is whole seconds.</extracomment>
        <translation>画面が隠れていた %1 秒の間、実験は止まっていました。</translation>
    </message>
    <message>
        <source>「答え合わせ」 appears when the teacher shows it.</source>
        <extracomment>Beside the experiment, in place of the way to the answer, while the teacher keeps the answer from the students.</extracomment>
        <translation>「答え合わせ」は、先生が出すまで表示されません。</translation>
    </message>
    <message>
        <source>「答え合わせ」 appears at %1.</source>
        <extracomment>As above, when the teacher set the time of day (%1, e.g. 14:30) at which it is shown.</extracomment>
        <translation>「答え合わせ」は %1 に表示されます。</translation>
    </message>
    <message>
        <source>Slide the table sideways to see its other columns.</source>
        <extracomment>Above the record of runs, where the table is wider than its panel.</extracomment>
        <translation>表を横にずらすと、ほかの列が見えます。</translation>
    </message>
    <message>
        <source>Runs on this device</source>
        <translation>この端末の実験の記録</translation>
    </message>
    <message>
        <source>Each stopped or finished run is kept here. 「答え合わせ」 takes them into the class table.</source>
        <translation>終わった実験と中止した実験がここに残ります。「答え合わせ」でクラスの表に取り込めます。</translation>
    </message>
    <message>
        <source>Copy as spreadsheet rows</source>
        <translation>表計算用にコピー</translation>
    </message>
    <message>
        <source>Clear the record</source>
        <translation>記録を消す</translation>
    </message>
    <message>
        <source>Copied %1 runs.</source>
        <translation>%1 回分をコピーしました。</translation>
    </message>
    <message>
        <source>The browser did not allow copying.</source>
        <translation>ブラウザーがコピーを許可しませんでした。表を選んでコピーしてください。</translation>
    </message>
    <message>
        <source>Clear the record of %1 runs on this device?</source>
        <translation>この端末の %1 回分の記録を消しますか？</translation>
    </message>
    <message>
        <source>Press 「２人が動くとき」 or 「１人が動くとき」 and type the starting points of Momotaro and the dog (0 to 10).</source>
        <extracomment>The how-to beside the form, one step a line.</extracomment>
        <translation>「２人が動くとき」か「１人が動くとき」を押して、桃太郎と犬の最初の位置（0 から 10）を入れます。</translation>
    </message>
    <message>
        <source>Press 「スタート」. The run ends after 180 seconds; 「中止」 stops it earlier.</source>
        <translation>「スタート」で実験が始まり、180 秒で終わります。途中でやめるときは「中止」を押します。</translation>
    </message>
    <message>
        <source>「ヌモラ回数」 counts how often the two met. Every run that ends is written in 「記録」.</source>
        <translation>「ヌモラ回数」は２人が会った回数です。終わった実験は「記録」に書かれます。</translation>
    </message>
    <message>
        <source>「記録」 copies the runs for a spreadsheet; 「答え合わせ」 compares them with the theory.</source>
        <translation>「記録」から表計算ソフトにコピーできます。「答え合わせ」で理論の値と比べられます。</translation>
    </message>
    <message>
        <source>「問題へ」 shows the problem.</source>
        <translation>「問題へ」で問題文を読めます。</translation>
    </message>
    <message>
        <source>The meeting experiment has ended.</source>
        <extracomment>The page that replaces the experiment once the user has quit.</extracomment>
        <translation>ヌモラ実験を終了しました。</translation>
    </message>
    <message>
        <source>Start again</source>
        <translation>もう一度始める</translation>
    </message>
    <message>
        <source>ヌモラ実験 (ended)</source>
        <translation>ヌモラ実験（終了）</translation>
    </message>
    <message>
        <source>Take in this device&apos;s runs</source>
        <extracomment>The answer page&apos;s class table: takes the experiment&apos;s record of runs on this device in as rows.</extracomment>
        <translation>この端末の記録を取り込む</translation>
    </message>
    <message>
        <source>Took in %1 runs.</source>
        <translation>%1 回分を取り込みました。</translation>
    </message>
    <message>
        <source>The table already holds all %1 runs of this device; nothing was added.</source>
        <translation>この端末の %1 回分は、もう表に入っています。新しく加えたものはありません。</translation>
    </message>
    <message>
        <source>No runs are recorded on this device.</source>
        <translation>この端末には実験の記録がありません。</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>元に戻す</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>やり直す</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>The table could not be kept in this browser (its storage is full or switched off). Save it to a file so that nothing is lost.</source>
        <translation>この表をブラウザーに残せませんでした（ブラウザーの保存場所がいっぱいか、使えない設定になっています）。なくさないように、ファイルに保存してください。</translation>
    </message>
    <message>
        <source>Not saved: saving was cancelled.</source>
        <translation>保存していません。保存が取り消されました。</translation>
    </message>
    <message>
        <source>Not saved: %1</source>
        <translation>保存していません。%1</translation>
    </message>
    <message>
        <source>Not saved: %1 could not be written (%2).</source>
        <translation>保存していません。%1 に書き込めませんでした（%2）。</translation>
    </message>
    <message>
        <source>Saved as %1.</source>
        <translation>%1 に保存しました。</translation>
    </message>
    <message>
        <source>The browser was given %1 to download. Is the file in your downloads? Until you say so, the table counts as not saved.</source>
        <translation>ブラウザーに %1 のダウンロードを頼みました。ダウンロードしたファイルの中にありますか？「保存できた」を押すまで、この表は保存していないものとして扱います。</translation>
    </message>
    <message>
        <source>The file was saved</source>
        <translation>保存できた</translation>
    </message>
    <message>
        <source>The table still counts as not saved.</source>
        <translation>この表は、まだ保存していないものとして扱います。</translation>
    </message>
    <message>
        <source>The table was changed in another tab of this page; it is shown here as it is now.</source>
        <translation>別のタブでこの表が変わりました。いまの表をここにも表示しています。</translation>
    </message>
    <message>
        <source>Part of the class&apos;s results kept in this browser could not be read. %1 rows were kept.</source>
        <translation>このブラウザーに残してあったクラスの結果の一部が読めませんでした。読めた %1 行を表に戻しました。</translation>
    </message>
    <message>
        <source>%1 rows held something other than counts from 0 to %2 and were left out.</source>
        <translation>0 から %2 までの回数ではないものが入っていた %1 行は、表に入れていません。</translation>
    </message>
    <message>
        <source>%1 rows past the table&apos;s %2 were left out.</source>
        <translation>表に入るのは %2 行までなので、それを超えた %1 行は入れていません。</translation>
    </message>
    <message>
        <source>The kept text breaks off or is spoilt; rows after that point could not be read.</source>
        <translation>残してあった記録が途中で切れているか壊れていて、そこから先の行は読めませんでした。</translation>
    </message>
    <message>
        <source>It said it held %1 rows, but %2 were found.</source>
        <translation>記録には %1 行とありましたが、見つかったのは %2 行でした。</translation>
    </message>
    <message>
        <source>The damaged text is kept in this browser until you close this message.</source>
        <translation>壊れた記録は、このお知らせを閉じるまでブラウザーに残してあります。</translation>
    </message>
    <message>
        <source>Save the damaged text</source>
        <translation>壊れた記録をファイルに保存</translation>
    </message>
    <message>
        <source>damaged-class-results.json</source>
        <translation>クラスの結果（壊れた記録）.json</translation>
    </message>
    <message>
        <source>Nothing was pasted: the table changed while the columns were being chosen. Paste again.</source>
        <translation>貼り付けませんでした。列を選んでいる間に表が変わったためです。もう一度貼り付けてください。</translation>
    </message>
    <message>
        <source>Row %1 was removed. 「元に戻す」 (Ctrl+Z) brings it back.</source>
        <translation>%1 行目を削除しました。「元に戻す」（Ctrl+Z）で戻せます。</translation>
    </message>
    <message>
        <source>The file holds only the names of the columns, no counts. Open the file that holds the runs.</source>
        <translation>このファイルには列の名前だけがあり、回数が入っていません。回数の入ったファイルを開いてください。</translation>
    </message>
    <message>
        <source>The browser&apos;s storage is full, so the damaged text could not be kept aside, and changes to the table are not kept in this browser until you close this message. Save the damaged text first if you want to keep it.</source>
        <translation>ブラウザーの保存場所がいっぱいのため、壊れた記録を別に残せませんでした。このお知らせを閉じるまで、表の変更はこのブラウザーに保存されません。壊れた記録を残すときは、先に「壊れた記録をファイルに保存」を押してください。</translation>
    </message>
    <message>
        <source>The pasted cells would replace %1 counts already in the table, from row %2 on. Add the pasted rows below the table, or replace those counts?</source>
        <translation>貼り付けると、%2 行目から下に入っている回数のうち %1 個が置き換わります。貼り付ける行を表の下に加えますか、それとも置き換えますか？</translation>
    </message>
    <message>
        <source>Add below the table</source>
        <translation>表の下に加える</translation>
    </message>
    <message>
        <source>Replace the counts</source>
        <translation>置き換える</translation>
    </message>
    <message>
        <source>Nothing was pasted.</source>
        <translation>貼り付けませんでした。</translation>
    </message>
    <message>
        <source>Pasted into %1 rows from row %2.</source>
        <translation>%2 行目から %1 行に貼り付けました。</translation>
    </message>
    <message>
        <source>The same %1 rows are already in the table, as rows %2 to %3. The same runs may have been pasted before. Add them again?</source>
        <translation>同じ %1 行が、すでに表の %2～%3 行目にあります。同じ回を前にも貼り付けたのかもしれません。もう一度加えますか？</translation>
    </message>
    <message>
        <source>Add them again</source>
        <translation>もう一度加える</translation>
    </message>
    <message>
        <source>Keep this count</source>
        <translation>このまま入れる</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>日付</translation>
    </message>
    <message>
        <source>The class&apos;s mean: %1 %2 (%3 runs), %4 %5 (%6 runs)</source>
        <translation>クラスの平均：%1 %2（%3 回分）、%4 %5（%6 回分）</translation>
    </message>
    <message>
        <source>Nothing was pasted: those rows are already in the table.</source>
        <translation>貼り付けませんでした：その行はすでに表にあります。</translation>
    </message>
    <message>
        <source>Nothing was pasted: the pasted cells hold no counts.</source>
        <translation>貼り付けませんでした：貼り付けたセルに回数がありません。</translation>
    </message>
    <message>
        <source>Added %1 pasted rows below the table, as rows %2 to %3.</source>
        <translation>貼り付けた %1 行を表の下に加えました（%2～%3 行目）。</translation>
    </message>
    <message>
        <source>The record of runs on this device is damaged and cannot be read. Type the counts into the table.</source>
        <translation>この端末の実験の記録は壊れていて読めません。回数は表に入力してください。</translation>
    </message>
    <message>
        <source>Nothing was taken in: the table holds at most %1 rows, and the %2 runs of this device do not fit below its %3 rows.</source>
        <translation>取り込みませんでした：表に入れられるのは %1 行までで、この端末の %2 回分は、いまの %3 行の下に入りきりません。</translation>
    </message>
    <message>
        <source>The record could not be kept in this browser.</source>
        <translation>この端末の記録をブラウザーに残せませんでした。</translation>
    </message>
    <message>
        <source>The class&apos;s runs</source>
        <extracomment>The answer page's table of the class's runs, a row each with every field its record or file gave.</extracomment>
        <translation>クラスの実験の記録</translation>
    </message>
    <message>
        <source>Ending</source>
        <extracomment>The runs table's column: how a run ended (the record's own cell name).</extracomment>
        <translation>終わり方</translation>
    </message>
    <message>
        <source>To the end</source>
        <extracomment>A run that went on to the end of its 180 s (as the record writes it).</extracomment>
        <translation>最後まで</translation>
    </message>
    <message>
        <source>Stopped</source>
        <extracomment>A run stopped by 中止 (as the record writes it).</extracomment>
        <translation>中止</translation>
    </message>
    <message>
        <source>Count it</source>
        <extracomment>The runs table's column of boxes that count a flagged run on purpose.</extracomment>
        <translation>入れる</translation>
    </message>
    <message>
        <source>Other classes</source>
        <extracomment>The answer page's list of the classes kept on this device: the open one first, then the others, each by its name and day.</extracomment>
        <translation>ほかのクラス</translation>
    </message>
    <message>
        <source>A class without a name</source>
        <translation>名前のないクラス</translation>
    </message>
    <message>
        <source>This browser keeps at most %1 classes, and none of them is saved in a file. Save the open class to a file first.</source>
        <translation>このブラウザーに残せるクラスは %1 までで、そのどれもファイルに保存されていません。先にいま開いているクラスをファイルに保存してください。</translation>
    </message>
    <message>
        <source>The class could not be kept in this browser (its storage is full), so it was left open. Save it to a file first.</source>
        <translation>ブラウザーの保存領域がいっぱいで、このクラスを残せませんでした。そのため、開いたままにしてあります。先にファイルに保存してください。</translation>
    </message>
    <message>
        <source>None of the %1 runs recorded on this device were recorded for this class.</source>
        <extracomment>Taking the device's runs into the class open on the answer page, when every run on the device belongs to another class or day.</extracomment>
        <translation>この端末にある %1 回分は、どれもこのクラスの実験ではありません。</translation>
    </message>
</context>
</TS>
