<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>CliText</name>
    <message>
        <source>Kiroda wakes the computers of its roster with Wake-on-LAN magic packets.</source>
        <translation>Kiroda は登録したコンピュータを Wake-on-LAN のマジックパケットで起動します。</translation>
    </message>
    <message>
        <source>Prints this help.</source>
        <translation>このヘルプを表示します。</translation>
    </message>
    <message>
        <source>Prints the version.</source>
        <translation>バージョンを表示します。</translation>
    </message>
    <message>
        <source>GROUP | TARGET</source>
        <translation>グループ | 対象</translation>
    </message>
    <message>
        <source>[GROUP | TARGET...]</source>
        <translation>[グループ | 対象...]</translation>
    </message>
    <message>
        <source>%1 and %2 cannot be given together</source>
        <translation>%1 と %2 は同時に指定できません</translation>
    </message>
    <message>
        <source>%1 goes only with %2</source>
        <translation>%1 は %2 と一緒にだけ指定できます</translation>
    </message>
    <message>
        <source>no command given</source>
        <translation>コマンドが指定されていません</translation>
    </message>
    <message>
        <source>unexpected argument &quot;%1&quot;</source>
        <translation>余分な引数「%1」があります</translation>
    </message>
    <message>
        <source>%1 needs an argument</source>
        <translation>%1 には引数が必要です</translation>
    </message>
    <message>
        <source>Prints the roster as tab-separated lines (group number, group name, slot, ticked, computer name, MAC address), all groups or the GROUP given.</source>
        <translation>登録情報をタブ区切りの行で表示します（グループ番号、グループ名、番号、チェック、コンピュータ名、MAC アドレス）。全グループ、または指定したグループ。</translation>
    </message>
    <message>
        <source>Wakes each TARGET: a group number (1-3) or name, a computer name, a slot (#17) or a MAC address.</source>
        <translation>各対象の電源を ON にします。対象はグループ番号（1～3）かグループ名、コンピュータ名、番号（#17）、MAC アドレス。</translation>
    </message>
    <message>
        <source>With --list: a header line first.</source>
        <translation>--list と一緒に：最初に見出しの行を表示します。</translation>
    </message>
    <message>
        <source>With --list: the empty slots too.</source>
        <translation>--list と一緒に：空の行も表示します。</translation>
    </message>
    <message>
        <source>With --wake: only the ticked computers (of the groups and names given; of the whole roster without a TARGET, as Ctrl+O does).</source>
        <translation>--wake と一緒に：チェックの付いたコンピュータだけ（指定したグループと名前のうち。対象を指定しないときは Ctrl+O と同じく全体から）。</translation>
    </message>
    <message>
        <source>With --wake: no line for each computer, no notes; errors only.</source>
        <translation>--wake と一緒に：コンピュータごとの行と注意を表示せず、エラーだけを表示します。</translation>
    </message>
    <message>
        <source>With --wake: prints what would be sent and sends nothing.</source>
        <translation>--wake と一緒に：送信する内容を表示し、何も送信しません。</translation>
    </message>
    <message>
        <source>Try &apos;kiroda --help&apos; for more information.</source>
        <translation>詳しくは &apos;kiroda --help&apos; を実行してください。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is a group number and another group&apos;s name</source>
        <translation>「%1」はグループ番号であり、別のグループの名前でもあります</translation>
    </message>
    <message>
        <source>no group &quot;%1&quot;: the groups are 1 &quot;%2&quot;, 2 &quot;%3&quot; and 3 &quot;%4&quot;</source>
        <translation>グループ「%1」はありません。グループは 1「%2」、2「%3」、3「%4」です</translation>
    </message>
    <message>
        <source>cannot read the settings file &quot;%1&quot;</source>
        <translation>設定ファイル「%1」を読み込めません</translation>
    </message>
    <message>
        <source>cannot read the settings file &quot;%1&quot;: it is not UTF-8 or not an INI file (start the window once to keep a copy of it aside and go on with what could be read)</source>
        <translation>設定ファイル「%1」を読み込めません。UTF-8 の INI ファイルではありません（ウィンドウを一度起動すると、元のファイルを控えに保存して読み込めた内容で続けます）</translation>
    </message>
    <message>
        <source>--wake needs a target, or --ticked</source>
        <translation>--wake には対象か --ticked が必要です</translation>
    </message>
    <message>
        <source>%1: the MAC address &quot;%2&quot; is not six pairs of hexadecimal digits; it was not woken</source>
        <translation>%1：MAC アドレス「%2」が 2 桁の 16 進数 6 組ではないため、電源を ON にしませんでした</translation>
    </message>
    <message>
        <source>%1: error %2: %3</source>
        <translation>%1：エラー%2：%3</translation>
    </message>
    <message>
        <source> (sent out of %1 only)</source>
        <translation>（%1 からだけ送信しました）</translation>
    </message>
    <message>
        <source>a MAC address octet is not one or two hexadecimal digits</source>
        <translation>MAC アドレスの欄が 1～2 桁の 16 進数ではありません</translation>
    </message>
    <message>
        <source>the broadcast address could not be used as an IPv4 address</source>
        <translation>ブロードキャストアドレスを IPv4 アドレスとして使えませんでした</translation>
    </message>
    <message>
        <source>the port 9001 could not be used</source>
        <translation>ポート 9001 を使えませんでした</translation>
    </message>
    <message>
        <source>no UDP socket could be opened (none left, or no local port could be bound)</source>
        <translation>UDP ソケットを開けませんでした（空きがないか、ローカルポートを割り当てられません）</translation>
    </message>
    <message>
        <source>the system refused the broadcast (not permitted, or blocked by a firewall rule): allow outgoing UDP broadcasts to port 9001</source>
        <translation>システムがブロードキャストを拒否しました（許可がないか、ファイアウォールの規則による）。ポート 9001 への UDP ブロードキャストの送信を許可してください</translation>
    </message>
    <message>
        <source>there is no route to 255.255.255.255: no network interface is up with an address, or a network went away while sending</source>
        <translation>255.255.255.255 への経路がありません。アドレスを持つネットワークインターフェースが起動していないか、送信中にネットワークが切断されました</translation>
    </message>
    <message>
        <source>the network interface the packet would leave by is down or no longer there</source>
        <translation>パケットを送るネットワークインターフェースが停止しているか、なくなりました</translation>
    </message>
    <message>
        <source>the system sent only part of the packet</source>
        <translation>システムがパケットの一部だけを送信しました</translation>
    </message>
    <message>
        <source>the send failed (for example no buffer space left)</source>
        <translation>送信に失敗しました（バッファの空き不足など）</translation>
    </message>
    <message>
        <source>the list of network interfaces could not be read; nothing was sent</source>
        <translation>ネットワークインターフェースの一覧を読み込めなかったため、何も送信しませんでした</translation>
    </message>
    <message>
        <source>an unknown failure</source>
        <translation>不明なエラー</translation>
    </message>
    <message>
        <source>no computer of the roster is ticked</source>
        <translation>チェックの付いたコンピュータがありません</translation>
    </message>
    <message>
        <source>an empty target names nothing</source>
        <translation>空の対象は何も指しません</translation>
    </message>
    <message>
        <source>a slot</source>
        <translation>番号</translation>
    </message>
    <message>
        <source>a group number</source>
        <translation>グループ番号</translation>
    </message>
    <message>
        <source>a MAC address</source>
        <translation>MAC アドレス</translation>
    </message>
    <message>
        <source>a group&apos;s name</source>
        <translation>グループ名</translation>
    </message>
    <message>
        <source>the name of %1</source>
        <translation>%1 の名前</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is ambiguous: %2; name the slot (#1 to #30) instead</source>
        <translation>「%1」は %2 のどちらとも取れます。番号（#1～#30）で指定してください</translation>
    </message>
    <message>
        <source> and </source>
        <translation>と</translation>
    </message>
    <message>
        <source>slot %1 is empty</source>
        <translation>%1 は空です</translation>
    </message>
    <message>
        <source>group %1 &quot;%2&quot; has no ticked computer</source>
        <translation>グループ %1「%2」にはチェックの付いたコンピュータがありません</translation>
    </message>
    <message>
        <source>group %1 &quot;%2&quot; has no computer</source>
        <translation>グループ %1「%2」にはコンピュータがありません</translation>
    </message>
    <message>
        <source>no ticked computer is named &quot;%1&quot;</source>
        <translation>「%1」という名前のチェックの付いたコンピュータはありません</translation>
    </message>
    <message>
        <source>no slot %1: the slots are #1 to #30</source>
        <translation>%1 はありません。番号は #1～#30 です</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a MAC address (six pairs of hexadecimal digits 0-9, A-F) and no computer&apos;s or group&apos;s name</source>
        <translation>「%1」は MAC アドレス（0-9、A-F の 2 桁の 16 進数 6 組）ではなく、コンピュータ名でもグループ名でもありません</translation>
    </message>
    <message>
        <source>&quot;%1&quot; names no computer or group of the roster</source>
        <translation>「%1」という名前のコンピュータもグループも登録されていません</translation>
    </message>
    <message>
        <source>unexpected argument &quot;%1&quot; after %2</source>
        <translation>%2 のあとに余分な引数「%1」があります</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is the name of several computers (%2): waking each</source>
        <translation>「%1」は複数のコンピュータの名前です（%2）。それぞれの電源を ON にします</translation>
    </message>
    <message>
        <source>The group to list, or the targets to wake or to check.</source>
        <translation>一覧にするグループ、または起動や確認をする対象。</translation>
    </message>
    <message>
        <source>Checks whether each TARGET (as --wake takes them; every filled slot without one) is up and prints its verdict with the evidence.</source>
        <translation>各対象（--wake と同じ指定。指定しないときは入力済みのすべての行）が起動しているかを確認し、状態とその根拠を表示します。</translation>
    </message>
    <message>
        <source>With --wake: waits for each computer woken to answer, for three minutes or as --wait=SECONDS says, and prints its time to wake.</source>
        <translation>--wake と一緒に：起動した各コンピュータが応答するまで、3 分間または --wait=秒数 で指定した時間待ち、起動までの時間を表示します。</translation>
    </message>
    <message>
        <source>SECONDS</source>
        <translation>秒数</translation>
    </message>
    <message>
        <source>--wait cannot be given with --dry-run: nothing is sent to wait for</source>
        <translation>--wait は --dry-run と一緒には指定できません（何も送信しないため、待つものがありません）</translation>
    </message>
    <message>
        <source>--wait=%1: the time to wait is a whole number of seconds from 1 to %2</source>
        <translation>--wait=%1：待つ時間は 1 から %2 までの整数の秒数で指定してください</translation>
    </message>
    <message>
        <source>%1: its address is not known (no name the system resolves, and the network has not seen its MAC address lately), so its wake-up cannot be confirmed</source>
        <translation>%1：アドレスが分からないため（名前を解決できず、最近ネットワークにその MAC アドレスも現れていません）、起動を確認できません</translation>
    </message>
    <message>
        <source>%1: did not answer within %2 s</source>
        <translation>%1：%2 秒以内に応答しませんでした</translation>
    </message>
    <message>
        <source>%1: its address %2 answers with another MAC address, %3: another computer has it, so its wake-up cannot be confirmed</source>
        <translation>%1：アドレス %2 が別の MAC アドレス %3 で応答しました。別のコンピュータが使用しているため、起動を確認できません</translation>
    </message>
    <message>
        <source>With --status: ends the round within SECONDS (10 unless told); a name not resolved by then is unknown, an address still being checked is checking.</source>
        <translation>--status と一緒に：確認を 秒数 以内（指定しないときは 10 秒）で終えます。それまでに名前が解決できなければ unknown、確認の終わらないアドレスは checking です。</translation>
    </message>
    <message>
        <source>--timeout=%1: the time limit is a whole number of seconds from 1 to %2</source>
        <translation>--timeout=%1：制限時間は 1 から %2 までの整数の秒数で指定してください</translation>
    </message>
    <message>
        <source>%1: its address %2 is not probed (%3), so its wake-up cannot be confirmed</source>
        <translation>%1：アドレス %2 は確認の対象外（%3）のため、起動を確認できません</translation>
    </message>
    <message>
        <source>
Targets of --wake and --status:
  1, 2, 3             a group: its computers (the ticked ones with --ticked)
  NAME                a group&apos;s or a computer&apos;s name (every computer of that name)
  #17                 slot 17 of 30 (group 2, row 7)
  00:1a:2b:3c:4d:5e   a MAC address (also 00-1A-2B-3C-4D-5E, 001a2b3c4d5e)
Each computer&apos;s packet goes to 255.255.255.255, port 9001, out of every local network,
as the window sends it; a line &quot;sent&lt;TAB&gt;name&lt;TAB&gt;MAC&lt;TAB&gt;networks&quot; tells each,
and with --wait a line &quot;woke&lt;TAB&gt;name&lt;TAB&gt;MAC&lt;TAB&gt;seconds&quot; its first answer.
--status prints &quot;verdict&lt;TAB&gt;slot&lt;TAB&gt;name&lt;TAB&gt;MAC&lt;TAB&gt;address&lt;TAB&gt;evidence&quot;,
the verdict up, responding (only its network card answers), down, other-device
(another computer has its address), unknown (no address known) or checking (the
kernel still checking the address when the round ended: in 10 s, or --timeout).

Exit status:
  0  every target was sent its packet
  1  a send failed (the targets after it were still tried)
  2  a bad option or argument, an unknown or ambiguous target, or an invalid MAC
     address in a target&apos;s slot
  3  the settings file cannot be read
  4  with --wait: a computer did not answer in time (1 and 2 come first)

Without options kiroda opens its window. The roster is read from
$XDG_CONFIG_HOME/KIRODA/KIRODA.ini and never written by these commands.
</source>
        <translation>
--wake と --status の対象：
  1, 2, 3             グループ：そのコンピュータ（--ticked ではチェックの付いたもの）
  名前                グループ名またはコンピュータ名（その名前のすべてのコンピュータ）
  #17                 30 行のうち 17 番（グループ 2 の 7 行目）
  00:1a:2b:3c:4d:5e   MAC アドレス（00-1A-2B-3C-4D-5E、001a2b3c4d5e も可）
各コンピュータのパケットは、ウィンドウと同じく 255.255.255.255 のポート 9001 へ
すべてのローカルネットワークから送信し、「sent&lt;TAB&gt;名前&lt;TAB&gt;MAC&lt;TAB&gt;ネットワーク」の
行で知らせます。--wait では最初の応答を「woke&lt;TAB&gt;名前&lt;TAB&gt;MAC&lt;TAB&gt;秒数」の行で知らせます。
--status は「状態&lt;TAB&gt;番号&lt;TAB&gt;名前&lt;TAB&gt;MAC&lt;TAB&gt;アドレス&lt;TAB&gt;根拠」を表示します。状態は
どのロケールでも英語で、up（起動中）、responding（ネットワークカードだけが応答）、
down（停止）、other-device（アドレスを別のコンピュータが使用）、unknown（アドレスが
分からない）、checking（確認の終わる 10 秒または --timeout までに確認中だった）のどれかです。

終了ステータス：
  0  すべての対象に送信しました
  1  送信に失敗しました（そのあとの対象も送信しました）
  2  オプションや引数の誤り、不明またはあいまいな対象、対象の MAC アドレスの誤り
  3  設定ファイルを読み込めません
  4  --wait：時間内に応答しなかったコンピュータがあります（1 と 2 が優先します）

オプションなしで起動するとウィンドウを開きます。登録情報は
$XDG_CONFIG_HOME/KIRODA/KIRODA.ini から読み込み、これらのコマンドは書き込みません。
</translation>
    </message>
</context>
</TS>
