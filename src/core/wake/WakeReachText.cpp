/*
 * Turns the five texts of a computer's reach into a WakeReach and back, and words the errors for
 * the user. Read_Reach runs one parser per field and gathers the problems; Reach_Texts is the way
 * back, with the default values written as empty texts. Each parser trims its text, takes an empty
 * one as the default, returns nullopt for success and a ReachProblem for failure, and writes its
 * value only on success. Nothing is looked up on the network here: a host name is judged by its
 * spelling alone.
 */
#include "wake/WakeReachText.h"

#include "presence/PresenceTypes.h"
#include "roster/MacAddress.h"

#include <QStringList>

#include <algorithm>

#include <arpa/inet.h>
#include <netinet/in.h>

namespace {
bool isAsciiDigits(QStringView text)
{
    // all_of is true for an empty range, so emptiness is tested apart. QChar::isDigit would also
    // take the digits of other scripts, such as full-width ones.
    return !text.isEmpty() &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// A whole number lo..hi written with ASCII digits alone.
std::optional<int> wholeNumber(QStringView text, int lo, int hi)
{
    // Five digits hold the largest bound in use (65535) and keep toInt far from overflow. Leading
    // zeros count towards the five: "00080" reads as 80, "000080" is refused. A sign or an inner
    // blank fails the digit test.
    if (!isAsciiDigits(text) || text.size() > 5)
        return std::nullopt;
    const int value = text.toInt();
    if (value < lo || value > hi)
        return std::nullopt;
    return value;
}

bool isNameCharacter(QChar c)
{
    // Written as ranges because isLetterOrNumber would let in letters beyond ASCII. Host,
    // interface and user names all rest on this set, so a character added here is allowed in all
    // three.
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
           c == u'-' || c == u'_' || c == u'.';
}

// An interface name as the system gives them: at most 15 characters of letters, digits and
// ". _ -", not starting with '-' or '.'.
bool isInterfaceName(QStringView text)
{
    return !text.isEmpty() && text.size() <= 15 && text.front() != u'-' && text.front() != u'.' &&
           std::all_of(text.begin(), text.end(), isNameCharacter);
}

// The address in host order, as WakeDestination::ipv4 keeps it. inet_pton wants all four decimal
// parts, so "10.1" is no address here.
std::optional<quint32> ipv4Of(QStringView text)
{
    if (text.isEmpty() || text.size() > 15)
        return std::nullopt;
    const QByteArray latin = text.toLatin1();
    in_addr address{};
    if (latin.contains('\0') || ::inet_pton(AF_INET, latin.constData(), &address) != 1)
        return std::nullopt;
    return ntohl(address.s_addr);
}

// shortForm is the address as inet_ntop writes it, so different spellings of one address are
// stored, and compare, as the same text: "FE80:0:0:0:0:0:0:15" becomes "fe80::15".
struct Ipv6Text
{
    in6_addr address{};
    QString shortForm;
};

std::optional<Ipv6Text> ipv6Of(QStringView text)
{
    // 45 characters is the longest written form of an IPv6 address, the one that ends in a dotted
    // IPv4 part.
    if (text.isEmpty() || text.size() > 45 || !text.contains(u':'))
        return std::nullopt;
    const QByteArray latin = text.toLatin1();
    Ipv6Text parsed;
    if (latin.contains('\0') || ::inet_pton(AF_INET6, latin.constData(), &parsed.address) != 1)
        return std::nullopt;
    char buffer[INET6_ADDRSTRLEN] = {};
    ::inet_ntop(AF_INET6, &parsed.address, buffer, sizeof buffer);
    parsed.shortForm = QString::fromLatin1(buffer);
    return parsed;
}

bool isLinkLocal(const in6_addr &a)
{
    // fe80::/10 fixes only the top two bits of the second octet, so fe80 to febf match: 0xBF &
    // 0xC0 is 0x80, while 0xC0 & 0xC0 is not.
    return a.s6_addr[0] == 0xFE && (a.s6_addr[1] & 0xC0) == 0x80;
}

bool isAllNodes(const in6_addr &a)
{
    // Parsed once, at the first call, and shared by the later ones.
    static const in6_addr allNodes = [] {
        in6_addr group{};
        ::inet_pton(AF_INET6, "ff02::1", &group);
        return group;
    }();
    return std::equal(std::begin(a.s6_addr), std::end(a.s6_addr), std::begin(allNodes.s6_addr));
}

// An IPv6 address with its optional "%interface".
std::optional<ReachProblem> parseIpv6(QStringView text, WakeDestination &value)
{
    const qsizetype percent = text.indexOf(u'%');
    const QStringView address = percent < 0 ? text : text.left(percent);
    const QStringView scope = percent < 0 ? QStringView() : text.mid(percent + 1);
    const std::optional<Ipv6Text> parsed = ipv6Of(address);
    // "::" parses well but names no computer, so it is refused like unreadable text.
    if (!parsed || IN6_IS_ADDR_UNSPECIFIED(&parsed->address))
        return ReachProblem::NotAnAddress;
    // Tests percent, not scope: "fe80::1%" has an empty scope and is a bad interface, while
    // "fe80::1" goes on to the test for a missing one.
    if (percent >= 0 && !isInterfaceName(scope))
        return ReachProblem::BadInterface;
    const bool multicast = parsed->address.s6_addr[0] == 0xFF;
    if (multicast && !isAllNodes(parsed->address))
        return ReachProblem::OnlyAllNodesGroup;
    // Such an address exists on every link, so without an interface it says nothing of where to
    // send; UdpDatagramEndpoint refuses it as well. A global address may still carry an interface,
    // which is kept.
    if ((multicast || isLinkLocal(parsed->address)) && scope.isEmpty())
        return ReachProblem::InterfaceNeeded;
    WakeDestination d;
    d.kind = multicast ? WakeDestination::Kind::Ipv6AllNodes : WakeDestination::Kind::Ipv6Unicast;
    d.name = parsed->shortForm;
    d.scope = scope.toString();
    value = d;
    return std::nullopt;
}
} // namespace

bool Is_Host_Name(QStringView text)
{
    // Shortens this function's own view only; the caller's text, and so the stored name, keeps its
    // final dot.
    if (text.endsWith(u'.'))
        text.chop(1); // a fully qualified name may end with its root
    // The first character must be an ASCII letter or digit, so a name never starts with '-', which
    // a command line would take for an option. The emptiness test comes first because front()
    // needs a character.
    if (text.isEmpty() || text.size() > 253 || !text.front().isLetterOrNumber() ||
        text.front().unicode() > 127 || !std::all_of(text.begin(), text.end(), isNameCharacter))
        return false;
    // Only the last label decides whether the name looks like a number: "5.nas" is a name, "nas.5"
    // is not. An empty last label means that a second dot stood at the end, as in "nas..".
    const qsizetype lastDot = text.lastIndexOf(u'.');
    const QStringView lastLabel = lastDot < 0 ? text : text.mid(lastDot + 1);
    if (lastLabel.isEmpty() || text.contains(u".."))
        return false;
    // "10.2.0" or "12345" would be read as an IPv4 address by the resolver.
    return !isAsciiDigits(lastLabel);
}

std::optional<ReachProblem> Parse_Destination(const QString &typed, WakeDestination &value)
{
    // trimmed() also removes the full-width blank that Japanese input leaves behind.
    const QString text = typed.trimmed();
    if (text.isEmpty()) {
        value = WakeDestination{};
        return std::nullopt;
    }
    const qsizetype slash = text.indexOf(u'/');
    if (slash >= 0) {
        const QStringView address = QStringView(text).left(slash);
        const std::optional<quint32> ipv4 = ipv4Of(address);
        // The problem depends on what stands before the slash: "fe80::1/64" and "nas/24" are told
        // that a prefix needs IPv4, while "192.168.20/24" is simply no address, its last label
        // being all digits.
        if (!ipv4)
            return address.contains(u':') || Is_Host_Name(address) ? ReachProblem::PrefixNeedsIpv4
                                                                   : ReachProblem::NotAnAddress;
        const std::optional<int> prefix = wholeNumber(QStringView(text).mid(slash + 1), 0, 32);
        if (!prefix)
            return ReachProblem::PrefixOutOfRange;
        // The address is kept as typed, host bits included: Destination_Text must give it back,
        // and Computer_Address reads the computer's own address from it.
        WakeDestination d;
        d.kind = WakeDestination::Kind::DirectedBroadcast;
        d.ipv4 = *ipv4;
        d.prefix = *prefix;
        value = d;
        return std::nullopt;
    }
    if (const std::optional<quint32> ipv4 = ipv4Of(text)) {
        if (*ipv4 == 0)
            return ReachProblem::NotAnAddress;
        WakeDestination d;
        d.kind = WakeDestination::Kind::Ipv4Unicast;
        d.ipv4 = *ipv4;
        value = d;
        return std::nullopt;
    }
    // No host name holds a colon, so parseIpv6 has the last word and its more exact problem
    // reaches the user.
    if (text.contains(u':'))
        return parseIpv6(text, value);
    if (!Is_Host_Name(text))
        return ReachProblem::NotAnAddress;
    WakeDestination d;
    d.kind = WakeDestination::Kind::HostName;
    d.name = text;
    value = d;
    return std::nullopt;
}

std::optional<ReachProblem> Parse_Port(const QString &typed, quint16 &value)
{
    const QString text = typed.trimmed();
    if (text.isEmpty()) {
        value = WakeReach::DefaultPort;
        return std::nullopt;
    }
    const std::optional<int> port = wholeNumber(text, 1, 65535);
    if (!port)
        return ReachProblem::PortInvalid;
    value = static_cast<quint16>(*port);
    return std::nullopt;
}

std::optional<ReachProblem> Parse_Repeat(const QString &typed, int &value)
{
    const QString text = typed.trimmed();
    if (text.isEmpty()) {
        value = 1;
        return std::nullopt;
    }
    const std::optional<int> repeat = wholeNumber(text, 1, WakeReach::MaxRepeat);
    if (!repeat)
        return ReachProblem::RepeatInvalid;
    value = *repeat;
    return std::nullopt;
}

std::optional<ReachProblem> Parse_Password(const QString &typed,
                                           std::optional<SecureOnPassword> &value)
{
    const QString text = typed.trimmed();
    if (text.isEmpty()) {
        value.reset();
        return std::nullopt;
    }
    // Six octets written as a MAC address is (01-23-45-67-89-AB, 01:23:..., 0123456789ab).
    const std::optional<MacAddress> octetValues = Mac_From_Text(text);
    if (!octetValues)
        return ReachProblem::PasswordInvalid;
    value = *octetValues;
    return std::nullopt;
}

std::optional<ReachProblem> Parse_Via(const QString &typed, std::optional<ViaHost> &value)
{
    const QString text = typed.trimmed();
    if (text.isEmpty()) {
        value.reset();
        return std::nullopt;
    }
    ViaHost via;
    QStringView host = text;
    // The last '@' divides the text, so in "a@b@nas" the user part is "a@b", which the character
    // test refuses.
    const qsizetype at = text.lastIndexOf(u'@');
    if (at >= 0) {
        const QStringView user = QStringView(text).left(at);
        // A user name as ssh and a shell take it as one plain word: no option, no blank.
        if (user.isEmpty() || user.size() > 32 || user.front() == u'-' || user.front() == u'.' ||
            !std::all_of(user.begin(), user.end(), isNameCharacter))
            return ReachProblem::ViaUserInvalid;
        via.user = user.toString();
        host = QStringView(text).mid(at + 1);
    }
    // Stays LocalBroadcast unless parseIpv6 fills it, which is how the choice of via.host below
    // knows an IPv6 address from the rest. ff02::1%eth0 parses too, but is a group and no host to
    // log in to, hence the test of its kind.
    WakeDestination literal;
    const bool address =
        ipv4Of(host).has_value() || (host.contains(u':') && !parseIpv6(host, literal).has_value() &&
                                     literal.kind == WakeDestination::Kind::Ipv6Unicast);
    if (!address && !Is_Host_Name(host))
        return ReachProblem::ViaHostInvalid;
    // An IPv6 address is stored in its short form with its interface and without brackets; an IPv4
    // address or a name as typed.
    via.host = literal.kind == WakeDestination::Kind::Ipv6Unicast
                   ? literal.name + (literal.scope.isEmpty() ? QString() : u'%' + literal.scope)
                   : host.toString();
    value = via;
    return std::nullopt;
}

QString Destination_Text(const WakeDestination &d)
{
    // No default label, so a compiler that checks enum switches can point here when a Kind is
    // added. Parse_Destination reads each text back as the same destination.
    switch (d.kind) {
    case WakeDestination::Kind::LocalBroadcast:
        return QString();
    case WakeDestination::Kind::DirectedBroadcast:
        return Ipv4_Text(d.ipv4) + u'/' + QString::number(d.prefix);
    case WakeDestination::Kind::Ipv4Unicast:
        return Ipv4_Text(d.ipv4);
    case WakeDestination::Kind::HostName:
        return d.name;
    case WakeDestination::Kind::Ipv6Unicast:
    case WakeDestination::Kind::Ipv6AllNodes:
        return d.scope.isEmpty() ? d.name : d.name + u'%' + d.scope;
    }
    return QString();
}

QString Destination_Host(const WakeDestination &d)
{
    switch (d.kind) {
    case WakeDestination::Kind::DirectedBroadcast:
        return Ipv4_Text(d.broadcast());
    case WakeDestination::Kind::Ipv4Unicast:
    case WakeDestination::Kind::Ipv6Unicast:
    case WakeDestination::Kind::Ipv6AllNodes:
        return Destination_Text(d);
    case WakeDestination::Kind::LocalBroadcast:
    case WakeDestination::Kind::HostName:
        break;
    }
    return QString();
}

// The address or name of the computer itself, as far as the destination tells it; empty when it
// does not.
QString Computer_Address(const WakeDestination &d)
{
    switch (d.kind) {
    case WakeDestination::Kind::DirectedBroadcast: {
        const quint32 hostBits = d.prefix >= 32 ? 0 : 0xFFFFFFFFu >> d.prefix;
        const quint32 host = d.ipv4 & hostBits;
        // A /31 or /32 has no subnet or broadcast address of its own: every address is a host.
        if (d.prefix < 31 && (host == 0 || host == hostBits))
            return QString();
        return Ipv4_Text(d.ipv4);
    }
    case WakeDestination::Kind::Ipv4Unicast:
        return Ipv4_Text(d.ipv4);
    case WakeDestination::Kind::HostName:
        return d.name;
    case WakeDestination::Kind::LocalBroadcast:
    case WakeDestination::Kind::Ipv6Unicast:
    case WakeDestination::Kind::Ipv6AllNodes:
        break;
    }
    return QString();
}

QString Port_Text(quint16 port)
{
    // A typed "9001" therefore comes back as an empty text, the same as a port never set.
    return port == WakeReach::DefaultPort ? QString() : QString::number(port);
}

QString Repeat_Text(int repeat)
{
    return repeat == 1 ? QString() : QString::number(repeat);
}

QString Password_Text(const std::optional<SecureOnPassword> &password)
{
    return password ? Mac_Text(*password) : QString();
}

QString Via_Text(const std::optional<ViaHost> &via)
{
    if (!via)
        return QString();
    return via->user.isEmpty() ? via->host : via->user + u'@' + via->host;
}

ReachReading Read_Reach(const ReachTexts &texts)
{
    ReachReading reading;
    WakeReach &r = reading.reach;
    // Called with the parser's result, so each field is parsed whatever the others gave, and the
    // user sees all the problems at once.
    const auto note = [&reading](ReachField field, const QString &text,
                                 std::optional<ReachProblem> problem) {
        if (problem)
            reading.errors.append({field, *problem, text.trimmed()});
    };
    note(ReachField::Address, texts.address, Parse_Destination(texts.address, r.destination));
    note(ReachField::Port, texts.port, Parse_Port(texts.port, r.port));
    note(ReachField::Repeat, texts.repeat, Parse_Repeat(texts.repeat, r.repeat));
    note(ReachField::Password, texts.password, Parse_Password(texts.password, r.password));
    note(ReachField::Via, texts.via, Parse_Via(texts.via, r.via));
    // Fields that parsed well are dropped too, so no half-read reach gets out. What is left equals
    // the default reach, so callers must ask ok() before they use it.
    if (!reading.ok())
        r = WakeReach{};
    return reading;
}

ReachTexts Reach_Texts(const WakeReach &reach)
{
    // Filled by position, and all five members are QStrings: a changed order here or in ReachTexts
    // would still compile and swap the fields.
    return {Destination_Text(reach.destination), Port_Text(reach.port), Repeat_Text(reach.repeat),
            Password_Text(reach.password), Via_Text(reach.via)};
}

QString Reach_Error_Text(const ReachError &error)
{
    // In the texts below arg() replaces only "%1"; a '%' before anything but a digit, as in
    // "ff02::1%eth0", stays as it is. An example interface must therefore not start with a digit.
    const QString &t = error.text;
    switch (error.problem) {
    case ReachProblem::NotAnAddress:
        return QStringLiteral("送信先「%1」はアドレスとして読めません。　IPv4 アドレス"
                              "（192.168.20.15）、アドレス/プレフィックス（192.168.20.15/24）、"
                              "ホスト名、IPv6 アドレス、ff02::1%インタフェース名のいずれかを"
                              "入力して下さい。　")
            .arg(t);
    case ReachProblem::PrefixOutOfRange:
        return QStringLiteral("送信先「%1」のプレフィックスは 0 から 32 の数字で入力して下さい。　")
            .arg(t);
    case ReachProblem::PrefixNeedsIpv4:
        return QStringLiteral("送信先「%1」：プレフィックスを付けられるのは IPv4 アドレスだけです"
                              "（IPv6 にはブロードキャストがありません）。　")
            .arg(t);
    case ReachProblem::InterfaceNeeded:
        return QStringLiteral("送信先「%1」にはインタフェース名が必要です（例：ff02::1%eth0）。　")
            .arg(t);
    case ReachProblem::BadInterface:
        return QStringLiteral("送信先「%1」の「%」の後ろがインタフェース名ではありません。　")
            .arg(t);
    case ReachProblem::OnlyAllNodesGroup:
        return QStringLiteral("送信先「%1」：IPv6 のマルチキャストは ff02::1%インタフェース名"
                              "だけが使えます。　")
            .arg(t);
    case ReachProblem::PortInvalid:
        return QStringLiteral("ポート「%1」は 1 から 65535 の数字で入力して下さい。　").arg(t);
    case ReachProblem::RepeatInvalid:
        // The 5 is written out, while Parse_Repeat tests against WakeReach::MaxRepeat: change both
        // together.
        return QStringLiteral("回数「%1」は 1 から 5 の数字で入力して下さい。　").arg(t);
    case ReachProblem::PasswordInvalid:
        // Leaves out the typed text, unlike the other messages, since it would put a mistyped
        // password on the screen.
        return QStringLiteral("SecureOn パスワードは 16 進数 2 桁の 6 組"
                              "（01-23-45-67-89-AB）で入力して下さい。　");
    case ReachProblem::ViaUserInvalid:
        return QStringLiteral("経由「%1」のユーザー名には英数字と「.」「_」「-」だけが使えます"
                              "（先頭に「-」「.」は使えません）。　")
            .arg(t);
    case ReachProblem::ViaHostInvalid:
        return QStringLiteral("経由「%1」はホスト名か IP アドレスで入力して下さい"
                              "（[ユーザー名@]ホスト）。　")
            .arg(t);
    }
    return QString();
}
