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
        <source>New class</source>
        <translation>新しいクラス</translation>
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
</context>
</TS>
