<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>CliText</name>
    <message>
        <source>%1 and %2 cannot be given together</source>
        <translation>%1 と %2 は同時に指定できません</translation>
    </message>
    <message>
        <source>%1 goes only with %2</source>
        <translation>%1 は %2 と一緒にしか指定できません</translation>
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
        <translation>（%1 からのみ送信しました）</translation>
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
        <source>SECONDS</source>
        <translation>秒数</translation>
    </message>
    <message>
        <source>--wait cannot be given with --dry-run: nothing is sent to wait for</source>
        <translation>--wait は --dry-run と一緒には指定できません（何も送信しないため、待つものがありません）</translation>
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
        <source>option &apos;%1&apos; doesn&apos;t allow an argument</source>
        <translation>オプション &apos;%1&apos; には値を指定できません</translation>
    </message>
    <message>
        <source>option &apos;%1&apos; requires an argument</source>
        <translation>オプション &apos;%1&apos; には値が必要です</translation>
    </message>
    <message>
        <source>unrecognized option &apos;%1&apos;</source>
        <translation>&apos;%1&apos; というオプションはありません</translation>
    </message>
    <message>
        <source>invalid option -- &apos;%1&apos;</source>
        <translation>無効なオプションです -- &apos;%1&apos;</translation>
    </message>
    <message>
        <source>wake each TARGET, in the order given, each computer once</source>
        <translation>各対象の電源を指定した順に ON にします
（同じコンピュータには 1 回だけ送信します）</translation>
    </message>
    <message>
        <source>TARGET...</source>
        <translation>対象...</translation>
    </message>
    <message>
        <source>check whether each TARGET (every filled slot without one) is up, and print its verdict with the evidence</source>
        <translation>各対象が起動しているかを確認し、状態とその根拠を表示します
（対象を指定しないときは入力済みのすべての行）</translation>
    </message>
    <message>
        <source>[TARGET]...</source>
        <translation>[対象]...</translation>
    </message>
    <message>
        <source>print the roster, or the GROUP given (a number or a name), one line per slot: group number, group name, slot, ticked, computer name, MAC address</source>
        <translation>登録情報を 1 行に 1 台ずつ表示します。グループを指定したときは
そのグループだけ。欄はグループ番号、グループ名、番号、
チェック、コンピュータ名、MAC アドレスの順です</translation>
    </message>
    <message>
        <source>[GROUP]</source>
        <translation>[グループ]</translation>
    </message>
    <message>
        <source>only the ticked computers of what each TARGET names; without a TARGET every ticked computer, as Ctrl+O</source>
        <translation>各対象のうち、チェックの付いたコンピュータだけ（対象を指定しないときは、Ctrl+O と同じくチェックの付いたすべて）</translation>
    </message>
    <message>
        <source>no line for each computer and no notes, errors only</source>
        <translation>コンピュータごとの行と注意は表示せず、エラーだけ表示します</translation>
    </message>
    <message>
        <source>print what would be sent, and send nothing</source>
        <translation>送信する内容を表示し、何も送信しません</translation>
    </message>
    <message>
        <source>then wait for each computer to answer, for three minutes or SECONDS (1 to 3600), and print its time to wake</source>
        <translation>送信後、各コンピュータが応答するまで 3 分間（または秒数で指定した 1～3600 秒）待ち、起動までの時間を表示します</translation>
    </message>
    <message>
        <source>a header line first</source>
        <translation>最初に見出しの行を表示します</translation>
    </message>
    <message>
        <source>the empty slots too</source>
        <translation>空の行も表示します</translation>
    </message>
    <message>
        <source>write error: %1</source>
        <translation>書き込みエラー：%1</translation>
    </message>
    <message>
        <source>[OPTION]...</source>
        <translation>[オプション]...</translation>
    </message>
    <message>
        <source>Usage: %1</source>
        <translation>使い方：%1</translation>
    </message>
    <message>
        <source>  or:  %1</source>
        <translation>または：%1</translation>
    </message>
    <message>
        <source>kiroda [Qt window option]...</source>
        <translation>kiroda [Qt のウィンドウのオプション]...</translation>
    </message>
    <message>
        <source>Wake the computers of the roster with Wake-on-LAN magic packets, check which are up, or list them. Without a command kiroda opens its window.</source>
        <translation>登録したコンピュータを Wake-on-LAN のマジックパケットで起動します。
起動しているかの確認と、一覧の表示もできます。
コマンドを指定しないときはウィンドウを開きます。</translation>
    </message>
    <message>
        <source>Commands:</source>
        <translation>コマンド：</translation>
    </message>
    <message>
        <source>Options of %1:</source>
        <translation>%1 のオプション：</translation>
    </message>
    <message>
        <source>Other options:</source>
        <translation>その他のオプション：</translation>
    </message>
    <message>
        <source>print this help and exit</source>
        <translation>このヘルプを表示して終了します</translation>
    </message>
    <message>
        <source>print the version and exit</source>
        <translation>バージョンを表示して終了します</translation>
    </message>
    <message>
        <source>Report bugs to: &lt;%1&gt;</source>
        <translation>不具合の報告先：&lt;%1&gt;</translation>
    </message>
    <message>
        <source>Kiroda home page: &lt;%1&gt;</source>
        <translation>Kiroda のホームページ：&lt;%1&gt;</translation>
    </message>
    <message>
        <source>No licence is granted: all rights are reserved by the copyright holders.
There is NO WARRANTY, to the extent permitted by law.
</source>
        <translation>使用の許諾（ライセンス）はありません。すべての権利は著作権者が保有します。
法律で認められる範囲で、一切の保証はありません。
</translation>
    </message>
    <message>
        <source>it is a directory</source>
        <translation>フォルダーです</translation>
    </message>
    <message>
        <source>it is a FIFO</source>
        <translation>FIFO です</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is another user's file</source>
        <translation>「%1」は他のユーザーのファイルです</translation>
    </message>
    <message>
        <source>other users may write &quot;%1&quot;</source>
        <translation>「%1」は他のユーザーも書き換えられます</translation>
    </message>
    <message>
        <source>the folder &quot;%1&quot; is another user's</source>
        <translation>フォルダー「%1」は他のユーザーのフォルダーです</translation>
    </message>
    <message>
        <source>other users may write in the folder &quot;%1&quot;</source>
        <translation>フォルダー「%1」は他のユーザーも書き換えられます</translation>
    </message>
    <message>
        <source>the symbolic link &quot;%1&quot; is another user's</source>
        <translation>「%1」は他のユーザーのシンボリックリンクです</translation>
    </message>
    <message>
        <source>the symbolic link &quot;%1&quot; leads nowhere</source>
        <translation>シンボリックリンク「%1」のリンク先がありません</translation>
    </message>
    <message>
        <source>it is a socket</source>
        <translation>ソケットです</translation>
    </message>
    <message>
        <source>it is a device</source>
        <translation>デバイスです</translation>
    </message>
    <message>
        <source>it is larger than %1 MiB</source>
        <translation>%1 MiB より大きいファイルです</translation>
    </message>
    <message>
        <source>permission denied</source>
        <translation>読み取る権限がありません</translation>
    </message>
    <message>
        <source>cannot read the settings file &quot;%1&quot;: it is not a text file (it holds NUL bytes)</source>
        <translation>設定ファイル「%1」を読み込めません：テキストファイルではありません（NUL バイトを含んでいます）</translation>
    </message>
    <message>
        <source>cannot read the settings file &quot;%1&quot;: %2</source>
        <translation>設定ファイル「%1」を読み込めません：%2</translation>
    </message>
    <message>
        <source>option &apos;--wait=&apos; requires a number of seconds, from 1 to %1</source>
        <translation>オプション &apos;--wait=&apos; には 1 から %1 までの秒数が必要です</translation>
    </message>
    <message>
        <source>invalid argument &apos;%1&apos; for &apos;--wait&apos;: the time to wait is a whole number of seconds from 1 to %2</source>
        <translation>&apos;--wait&apos; の値 &apos;%1&apos; は無効です：待つ時間は 1 から %2 までの整数の秒数で指定してください</translation>
    </message>
    <message>
        <source>%1 has the MAC address of %2: its packet is sent once</source>
        <translation>%1 の MAC アドレスは %2 と同じです：パケットは 1 回だけ送信します</translation>
    </message>
    <message>
        <source>%1 is not ticked</source>
        <translation>%1 にはチェックが付いていません</translation>
    </message>
    <message>
        <source>no ticked computer has the MAC address %1</source>
        <translation>MAC アドレスが %1 でチェックの付いたコンピュータはありません</translation>
    </message>
    <message>
        <source>send to ADDRESS instead of every local network&apos;s broadcast: with a prefix its subnet&apos;s broadcast (10.2.0.15/24), an address or a host name as unicast, an IPv6 address, or ff02::1%INTERFACE</source>
        <translation>すべてのローカルネットワークのブロードキャストの代わりにアドレスへ送信します：プレフィックス付きならそのサブネットのブロードキャスト（10.2.0.15/24）、アドレスかホスト名ならユニキャスト、IPv6 アドレス、または ff02::1%インタフェース名</translation>
    </message>
    <message>
        <source>ADDRESS[/PREFIX]</source>
        <translation>アドレス[/長さ]</translation>
    </message>
    <message>
        <source>the UDP port, 1 to 65535 (9001 by default; 9 and 7 are common)</source>
        <translation>UDP のポート番号を 1～65535 で指定します（既定は 9001、よく使われるのは 9 と 7）</translation>
    </message>
    <message>
        <source>N</source>
        <translation>N</translation>
    </message>
    <message>
        <source>send each packet N times, 100 ms apart (1 to 5)</source>
        <translation>各パケットを 100 ms 間隔で N 回（1～5）送信します</translation>
    </message>
    <message>
        <source>append the SecureOn password, six octets as 01-23-45-67-89-AB; other users of this computer can read it in ps: use --password-stdin</source>
        <translation>SecureOn パスワード（01-23-45-67-89-AB の形の 6 オクテット）を付けます。このコンピュータの他のユーザーにも ps で見えるため、--password-stdin を使ってください</translation>
    </message>
    <message>
        <source>OCTETS</source>
        <translation>パスワード</translation>
    </message>
    <message>
        <source>read the SecureOn password from the first line of standard input</source>
        <translation>SecureOn パスワードを標準入力の最初の行から読み込みます</translation>
    </message>
    <message>
        <source>have HOST, a computer on the target&apos;s network, send the packet: ssh runs kiroda --wake there (or wakeonlan)</source>
        <translation>対象のネットワークにあるコンピュータ（ホスト）にパケットを送信させます：ssh でそこの kiroda --wake（または wakeonlan）を実行します</translation>
    </message>
    <message>
        <source>[USER@]HOST</source>
        <translation>[利用者@]ホスト</translation>
    </message>
    <message>
        <source>--password and --password-stdin cannot be given together</source>
        <translation>--password と --password-stdin は同時に指定できません</translation>
    </message>
    <message>
        <source>invalid argument for &apos;--%1&apos;: %2</source>
        <translation>&apos;--%1&apos; の値は無効です：%2</translation>
    </message>
    <message>
        <source>invalid argument &apos;%1&apos; for &apos;--%2&apos;: %3</source>
        <translation>&apos;--%2&apos; の値 &apos;%1&apos; は無効です：%3</translation>
    </message>
    <message>
        <source>--password-stdin: the first line of standard input holds no password</source>
        <translation>--password-stdin：標準入力の最初の行にパスワードがありません</translation>
    </message>
    <message>
        <source>--password-stdin: the first line of standard input is no password: %1</source>
        <translation>--password-stdin：標準入力の最初の行はパスワードではありません：%1</translation>
    </message>
    <message>
        <source>it is no IPv4 address (192.168.20.15), address with a prefix (192.168.20.15/24), host name, IPv6 address or ff02::1%INTERFACE</source>
        <translation>IPv4 アドレス（192.168.20.15）、プレフィックス付きのアドレス（192.168.20.15/24）、ホスト名、IPv6 アドレス、ff02::1%インタフェース名のいずれでもありません</translation>
    </message>
    <message>
        <source>the prefix after &apos;/&apos; is a number from 0 to 32</source>
        <translation>「/」の後ろのプレフィックスは 0 から 32 の数字で指定してください</translation>
    </message>
    <message>
        <source>only an IPv4 address takes a prefix (IPv6 has no broadcast)</source>
        <translation>プレフィックスを付けられるのは IPv4 アドレスだけです（IPv6 にはブロードキャストがありません）</translation>
    </message>
    <message>
        <source>a link-local address or ff02::1 needs its interface after &apos;%&apos;, as in ff02::1%eth0</source>
        <translation>リンクローカルアドレスと ff02::1 には「%」の後ろにインタフェース名が必要です（例：ff02::1%eth0）</translation>
    </message>
    <message>
        <source>what follows &apos;%&apos; is no interface name</source>
        <translation>「%」の後ろがインタフェース名ではありません</translation>
    </message>
    <message>
        <source>the one IPv6 multicast group a packet can go to is ff02::1%INTERFACE</source>
        <translation>IPv6 のマルチキャストは ff02::1%インタフェース名だけが使えます</translation>
    </message>
    <message>
        <source>the port is a whole number from 1 to 65535</source>
        <translation>ポートは 1 から 65535 の整数で指定してください</translation>
    </message>
    <message>
        <source>the number of sends is a whole number from 1 to 5</source>
        <translation>回数は 1 から 5 の整数で指定してください</translation>
    </message>
    <message>
        <source>a SecureOn password is six pairs of hexadecimal digits, as 01-23-45-67-89-AB</source>
        <translation>SecureOn パスワードは 16 進数 2 桁の 6 組（01-23-45-67-89-AB）で指定してください</translation>
    </message>
    <message>
        <source>the user before &apos;@&apos; may hold letters, digits, &apos;.&apos;, &apos;_&apos; and &apos;-&apos;, and starts with no &apos;-&apos; or &apos;.&apos;</source>
        <translation>「@」の前のユーザー名には英数字と「.」「_」「-」だけが使えます（先頭に「-」「.」は使えません）</translation>
    </message>
    <message>
        <source>it is no host name or IP address, as [USER@]HOST</source>
        <translation>ホスト名でも IP アドレスでもありません（[ユーザー名@]ホスト）</translation>
    </message>
    <message>
        <source>%1: %2: %3</source>
        <translation>%1：%2：%3</translation>
    </message>
    <message>
        <source>the port %1 could not be used</source>
        <translation>ポート %1 を使えませんでした</translation>
    </message>
    <message>
        <source>the host name &quot;%1&quot; does not resolve: check it with &apos;getent hosts %1&apos;, or give its address</source>
        <translation>ホスト名「%1」のアドレスが見つかりません：&apos;getent hosts %1&apos; で確かめるか、アドレスを指定してください</translation>
    </message>
    <message>
        <source>there is no route to %1: no network of this computer leads there (check &apos;ip route get %1&apos;)</source>
        <translation>%1 への経路がありません：このコンピュータのどのネットワークからも届きません（&apos;ip route get %1&apos; で確かめてください）</translation>
    </message>
    <message>
        <source>ssh could not connect to %1 (the name is unknown, nothing answers, or it did not finish in time): check that &apos;ssh %1 true&apos; works</source>
        <translation>ssh で %1 に接続できませんでした（名前が見つからない、応答がない、または時間内に終わらない）：&apos;ssh %1 true&apos; が動くか確かめてください</translation>
    </message>
    <message>
        <source>ssh reached %1 but was refused: the key is not accepted, or the host key is unknown or changed (log in once with &apos;ssh %1&apos;, and install your key with &apos;ssh-copy-id %1&apos;)</source>
        <translation>ssh は %1 に届きましたが拒否されました：鍵が受け付けられないか、ホスト鍵が未知か変わっています（一度 &apos;ssh %1&apos; でログインし、&apos;ssh-copy-id %1&apos; で鍵を登録してください）</translation>
    </message>
    <message>
        <source>neither kiroda nor wakeonlan (which sends no password and no IPv6) is installed on %1</source>
        <translation>%1 には kiroda も wakeonlan（パスワードと IPv6 は送れません）もインストールされていません</translation>
    </message>
    <message>
        <source>the program on %1 could not send the packet (its messages are above)</source>
        <translation>%1 のプログラムがパケットを送信できませんでした（そのメッセージは上に表示しています）</translation>
    </message>
    <message>
        <source>ssh is not installed on this computer (install openssh-client)</source>
        <translation>このコンピュータに ssh がインストールされていません（openssh-client をインストールしてください）</translation>
    </message>
    <message>
        <source>its reach in the settings file (section Destination) is not valid, so it was not woken: correct it, or give the setting with --to, --port, --repeat, --password or --via</source>
        <translation>設定ファイルの送信先（Destination セクション）が無効なため、電源を ON にしませんでした：設定を直すか、--to、--port、--repeat、--password、--via で指定してください</translation>
    </message>
    <message>
        <source>end the round within SECONDS (1 to 3600, 10 unless told): a name not resolved by then is unknown, an address the kernel is still checking is checking</source>
        <translation>確認を 秒数 以内（1～3600、指定しないときは 10 秒）で終えます。それまでに名前が解決できなければ unknown、カーネルが確認中のアドレスは checking です</translation>
    </message>
    <message>
        <source>
TARGET of --wake and --status:
  1, 2, 3            a group: its computers
  NAME               a group&apos;s or a computer&apos;s name, without regard to case
                     (every computer of that name)
  #17                slot 17 of 30 (group 2, row 7)
  00:1a:2b:3c:4d:5e  a MAC address (also 00-1A-2B-3C-4D-5E, 001a2b3c4d5e,
                     001a.2b3c.4d5e)
After -- every argument is a TARGET, also one that starts with &apos;-&apos;.

Each computer&apos;s packet goes as its reach in the settings file says (section
Destination); with nothing set, to 255.255.255.255, port 9001, out of every
local network, as the window sends it. --to, --port, --repeat, --password and
--via set that for this command and every TARGET; an empty value (--to=) is
the default. Results are tab-separated lines on stdout, in the same words in
every language:
  sent&lt;TAB&gt;name&lt;TAB&gt;MAC&lt;TAB&gt;networks   (would-send with --dry-run)
  woke&lt;TAB&gt;name&lt;TAB&gt;MAC&lt;TAB&gt;seconds    (with --wait: at its first answer)
  verdict&lt;TAB&gt;slot&lt;TAB&gt;name&lt;TAB&gt;MAC&lt;TAB&gt;address&lt;TAB&gt;evidence   (--status)
with the verdict up, responding (only its network card answers), down,
other-device (another computer has its address), unknown, or checking (the
kernel still checking the address when the round ended). In a field a tab,
a line break or another control character is written \t, \n, \x1b, and a
backslash \\; such a field, given as a TARGET, names the same computer.
Messages go to stderr, in the user&apos;s language.

Exit status:
  0  every target was sent its packet (or: printed)
  1  a send failed (the targets after it were still tried)
  2  a bad option or argument, an unknown or ambiguous target, or an invalid
     MAC address in a target&apos;s slot
  3  the settings file cannot be read
  4  with --wait: a computer did not answer in time
  5  a result or a message could not be written (a full disk, a closed stdout)
When several meet, 5 comes first, then 2 and 3, then 1, then 4.

The roster is read from $XDG_CONFIG_HOME/KIRODA/KIRODA.ini
(~/.config/KIRODA/KIRODA.ini), which these commands never write.
</source>
        <translation>
--wake と --status の対象：
  1、2、3            グループ：そのグループのコンピュータ
  名前               グループ名かコンピュータ名（大文字と小文字は区別しません。
                     同じ名前のコンピュータはすべて）
  #17                30 行のうち 17 行目（グループ 2 の 7 行目）
  00:1a:2b:3c:4d:5e  MAC アドレス（00-1A-2B-3C-4D-5E、001a2b3c4d5e、
                     001a.2b3c.4d5e の形でも可）
-- のあとの引数は、- で始まるものも含めてすべて対象です。

各コンピュータのパケットは、設定ファイルの送信先（Destination セクション）の
とおりに送信します。何も設定していなければ、ウィンドウと同じくすべての
ローカルネットワークから 255.255.255.255 のポート 9001 へ送信します。
--to、--port、--repeat、--password、--via は、このコマンドのすべての対象で
その設定の代わりになります（--to= のような空の値は既定値）。結果は標準出力に
タブ区切りの行で、どの言語でも同じ語で表示します：
  sent&lt;TAB&gt;名前&lt;TAB&gt;MAC&lt;TAB&gt;ネットワーク   （--dry-run のときは would-send）
  woke&lt;TAB&gt;名前&lt;TAB&gt;MAC&lt;TAB&gt;秒数           （--wait のとき、最初の応答で）
  状態&lt;TAB&gt;番号&lt;TAB&gt;名前&lt;TAB&gt;MAC&lt;TAB&gt;アドレス&lt;TAB&gt;根拠   （--status）
状態は up、responding（ネットワークカードだけが応答）、down、other-device
（別のコンピュータがそのアドレスを使用）、unknown、checking（確認を終えるときに
カーネルがまだアドレスを確認中）のいずれかです。
欄の中のタブ、改行などの制御文字は \t、\n、\x1b のように、バックスラッシュは
\\ と書きます。そう書いた欄を対象に指定すると、同じコンピュータを指します。
メッセージは標準エラー出力に、ユーザーの言語で表示します。

終了ステータス：
  0  すべての対象にパケットを送信しました（または表示しました）
  1  送信に失敗しました（それ以降の対象にも送信を試みました）
  2  オプションか引数の誤り、見つからないか曖昧な対象、
     または MAC アドレスが無効な対象の行
  3  設定ファイルを読み込めません
  4  --wait のとき：時間内に応答しなかったコンピュータがあります
  5  結果かメッセージを書き込めませんでした
     （ディスクが一杯、標準出力が閉じているなど）
複数に当てはまるときは 5、次に 2 と 3、次に 1、最後に 4 が優先します。

登録情報は $XDG_CONFIG_HOME/KIRODA/KIRODA.ini から読み込みます（既定は
~/.config/KIRODA/KIRODA.ini）。これらのコマンドが書き込むことはありません。
</translation>
    </message>
    <message>
        <source>invalid argument &apos;%1&apos; for &apos;--timeout&apos;: the time limit is a whole number of seconds from 1 to %2</source>
        <translation>&apos;--timeout&apos; の値 &apos;%1&apos; は無効です：制限時間は 1 から %2 までの整数の秒数で指定してください</translation>
    </message>
    <message>
        <source>%1: its address %2 is not probed (%3), so its wake-up cannot be confirmed</source>
        <translation>%1：アドレス %2 は確認の対象外（%3）のため、起動を確認できません</translation>
    </message>
    <message>
        <source>kiroda is not installed on %1</source>
        <translation>%1 に kiroda がインストールされていません</translation>
    </message>
    <message>
        <source>kiroda on %1 gave no state for it (its messages are above)</source>
        <translation>%1 の kiroda から状態が返りませんでした（上のメッセージを参照）</translation>
    </message>
    <message>
        <source>%1: the state of its computers could not be asked: %2</source>
        <translation>%1：コンピュータの状態を問い合わせられませんでした：%2</translation>
    </message>
</context>
</TS>
