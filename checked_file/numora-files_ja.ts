<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>CheckedFile</name>
    <message>
        <source>there is not enough free space on the disk</source>
        <translation>ディスクの空きが足りません</translation>
    </message>
    <message>
        <source>the disk is read-only</source>
        <translation>ディスクが読み取り専用です</translation>
    </message>
    <message>
        <source>there is no permission</source>
        <translation>書き込みや読み取りの権限がありません</translation>
    </message>
    <message>
        <source>there is no such file or folder</source>
        <translation>そのファイルやフォルダーがありません</translation>
    </message>
    <message>
        <source>a part of the name is not a folder</source>
        <translation>名前の途中にフォルダーでないものがあります</translation>
    </message>
    <message>
        <source>it is a folder</source>
        <translation>フォルダーです</translation>
    </message>
    <message>
        <source>the disk reported an error</source>
        <translation>ディスクがエラーを返しました</translation>
    </message>
    <message>
        <source>%1 could not be written: %2. The file that was there is unchanged.</source>
        <translation>%1 に書き込めませんでした（%2）。元のファイルはそのままです。</translation>
    </message>
    <message>
        <source>%1 could not be written: %2.</source>
        <translation>%1 に書き込めませんでした（%2）。</translation>
    </message>
    <message>
        <source>%1 is protected against writing, so it was not replaced and is unchanged. Save under another name, or allow writing to it first.</source>
        <translation>%1 は書き込みが禁止されたファイル（読み取り専用）なので、上書きしませんでした。元のファイルはそのままです。別の名前で保存するか、書き込めるようにしてから保存してください。</translation>
    </message>
    <message>
        <source>%1 is not a regular file (a folder, a device, a FIFO or a link); it was left as it was.</source>
        <translation>%1 は普通のファイルではない（フォルダー、デバイス、FIFO、リンクのどれか）ため、書き込まずにそのままにしました。</translation>
    </message>
    <message>
        <source>No file name was given.</source>
        <translation>ファイル名が指定されていません。</translation>
    </message>
    <message>
        <source>%1 could not be opened: %2.</source>
        <translation>%1 を開けませんでした（%2）。</translation>
    </message>
    <message>
        <source>%1 is not a regular file (a folder, a device or a FIFO) and was not read.</source>
        <translation>%1 は普通のファイルではない（フォルダー、デバイス、FIFO のどれか）ため、読み込みませんでした。</translation>
    </message>
    <message>
        <source>%1 is too large (more than %2 KiB) and was not read.</source>
        <translation>%1 は大きすぎる（%2 KiB を超える）ため、読み込みませんでした。</translation>
    </message>
    <message>
        <source>%1 could not be read: %2.</source>
        <translation>%1 を読み込めませんでした（%2）。</translation>
    </message>
</context>
</TS>
