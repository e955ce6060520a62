/*
 * Gathers the leases that DHCP clients have left in files and picks the one that belongs to an
 * interface. There are two formats with a parser each: KEY=value lines, and dhclient's blocks,
 * which are first cut into statements and then read for their values. The candidates come in a
 * fixed order of clients, newest file first within a folder, and leaseFor takes the first whose
 * address the interface has now. That comparison is what keeps leftover leases for other addresses
 * out.
 */
#include "netinfo/DhcpLeases.h"

#include "system/FileContents.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <limits>

namespace {
// A plain cast would wrap: 2147483648 has to become 2147483647 here, not a negative time.
qint32 clampToInt32(qint64 seconds)
{
    return static_cast<qint32>(std::clamp<qint64>(seconds, std::numeric_limits<qint32>::min(),
                                                  std::numeric_limits<qint32>::max()));
}

qint64 writtenAt(const QFileInfo &info)
{
    // Qt reports a modification time of exactly 1970 as no time at all.
    const QDateTime written = info.lastModified();
    return written.isValid() ? written.toSecsSinceEpoch() : 0;
}

// The statements of one closed `lease { ... }` block, each as its words.
using Statement = QList<QByteArray>;
using LeaseBlock = QList<Statement>;

// dhclient's lease database: statements ended by ";", blocks in braces, strings in double
// quotes (with backslash escapes), comments from "#" to the end of the line.
QList<LeaseBlock> leaseBlocks(const QByteArray &text)
{
    // One pass over the bytes: word grows into words, the current statement, and statements into
    // open, the current lease. The text lease { interface "eth0"; } gives one block holding one
    // statement of two words, interface and eth0.
    QList<LeaseBlock> blocks;
    LeaseBlock open;
    Statement words;
    QByteArray word;
    bool quoted = false;
    int depth = 0;
    bool inLease = false;
    auto endWord = [&] {
        // quoted lets an empty string "" count as a word, so the words after it keep their
        // positions.
        if (!word.isEmpty() || quoted)
            words.append(word);
        word.clear();
        quoted = false;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            // Inside quotes the characters ; { } and # are ordinary text. A backslash is dropped
            // and the character after it is taken as it is, so an escaped quote does not end the
            // string.
            quoted = true;
            for (++i; i < text.size() && text[i] != '"'; ++i) {
                if (text[i] == '\\' && i + 1 < text.size())
                    ++i;
                word.append(text[i]);
            }
        } else if (c == '#') {
            endWord();
            // Stops short of the line break, which the main loop then handles as a blank.
            while (i + 1 < text.size() && text[i + 1] != '\n')
                ++i;
        } else if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            endWord();
        } else if (c == '{') {
            endWord();
            if (depth == 0) {
                // The heading must be the single word lease; any other block is still followed for
                // its braces, but its statements are dropped.
                inLease = words == Statement{QByteArrayLiteral("lease")};
                open.clear();
            }
            ++depth;
            words.clear();
        } else if (c == ';') {
            endWord();
            // Statements of blocks nested inside a lease lie at depth 2 or more and are left out.
            if (depth == 1 && inLease && !words.isEmpty())
                open.append(words);
            words.clear();
        } else if (c == '}') {
            endWord();
            words.clear();
            // A stray closing brace must not take depth below zero, or later blocks would no
            // longer start at depth 0 and would be missed.
            if (depth > 0 && --depth == 0 && inLease) {
                blocks.append(open); // only a block closed by its brace is a whole lease
                inLease = false;
            }
        } else {
            word.append(c);
        }
    }
    return blocks;
}

// "2 2007/03/13 09:25:00" (weekday, date, time in UTC), "epoch 1173777900" or "never".
std::optional<qint64> leaseTime(const Statement &statement)
{
    // The largest 32-bit time stands for a lease without end; blockLease tests for this same
    // value.
    if (statement.size() >= 2 && statement[1] == "never")
        return std::numeric_limits<qint32>::max();
    if (statement.size() >= 3 && statement[1] == "epoch") {
        bool ok = false;
        const qint64 seconds = statement[2].toLongLong(&ok);
        return ok ? std::optional<qint64>(seconds) : std::nullopt;
    }
    // Word 0 is the keyword, so the weekday is word 1, the date word 2 and the time word 3. The
    // weekday is not checked.
    if (statement.size() >= 4) {
        const QDate date =
            QDate::fromString(QString::fromLatin1(statement[2]), QStringLiteral("yyyy/M/d"));
        const QTime time =
            QTime::fromString(QString::fromLatin1(statement[3]), QStringLiteral("H:m:s"));
        if (date.isValid() && time.isValid())
            return QDateTime(date, time, Qt::UTC).toSecsSinceEpoch();
    }
    return std::nullopt;
}

DhcpLease blockLease(const LeaseBlock &block)
{
    // Expiry and lease time are held back until the whole block is read, because either may come
    // first. Where a statement is repeated, the later readable lease time wins.
    DhcpLease lease;
    std::optional<qint64> expire;
    std::optional<qint64> leaseSeconds;
    for (const Statement &s : block) {
        // Word 0 can be read without a test because leaseBlocks stores no empty statement.
        if (s[0] == "fixed-address" && s.size() >= 2) {
            lease.address = QString::fromLatin1(s[1]);
        } else if (s[0] == "expire") {
            expire = leaseTime(s);
        } else if (s[0] == "option" && s.size() >= 3) {
            if (s[1] == "dhcp-server-identifier") {
                lease.server = QString::fromLatin1(s[2]);
            } else if (s[1] == "dhcp-lease-time") {
                bool ok = false;
                const qint64 seconds = s[2].toLongLong(&ok);
                if (ok)
                    leaseSeconds = seconds;
            } else if (s[1] == "netbios-name-servers") {
                const QString list = QString::fromLatin1(s.mid(2).join(' '));
                for (const QString &server : list.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                    if (!server.trimmed().isEmpty())
                        lease.wins.append(server.trimmed());
                }
            }
        }
    }
    // An expiry of 1173777900 with a lease time of 3600 gives 1173774300 as the time obtained.
    // Without an expiry both times keep their defaults, and an endless lease has no end to count
    // back from.
    if (expire) {
        lease.expires = clampToInt32(*expire);
        // dhclient keeps no obtained time; the lease began its lease time before it expires.
        if (leaseSeconds && *expire != std::numeric_limits<qint32>::max())
            lease.obtained = clampToInt32(*expire - *leaseSeconds);
    }
    return lease;
}

// Files of a folder whose names match, newest first.
QFileInfoList newestFirst(const QString &folder, const QRegularExpression &name)
{
    // QDir::Time sorts the newest first, and filtering keeps that order.
    QFileInfoList matching;
    const QFileInfoList all = QDir(folder).entryInfoList(QDir::Files | QDir::Readable, QDir::Time);
    for (const QFileInfo &info : all) {
        if (name.match(info.fileName()).hasMatch())
            matching.append(info);
    }
    return matching;
}
} // namespace

std::optional<DhcpLease> Parse_Networkd_Lease(const QByteArray &text, qint64 writtenAt)
{
    // The start of the lease is taken from the time the file was written: written at 1173774300
    // with a LIFETIME of 3600, it expires at 1173777900. Without a readable LIFETIME, expires
    // keeps its default.
    DhcpLease lease;
    std::optional<qint64> lifetime;
    for (const QByteArray &line : text.split('\n')) {
        const qsizetype equals = line.indexOf('=');
        if (line.startsWith('#') || equals < 0)
            continue;
        const QByteArray key = line.left(equals).trimmed();
        const QByteArray value = line.mid(equals + 1).trimmed();
        if (key == "ADDRESS") {
            lease.address = QString::fromLatin1(value);
        } else if (key == "SERVER_ADDRESS") {
            lease.server = QString::fromLatin1(value);
        } else if (key == "LIFETIME") {
            bool ok = false;
            const qint64 seconds = value.toLongLong(&ok);
            if (ok)
                lifetime = seconds;
        }
    }
    // leaseFor matches by address, so a lease without one could not be used.
    if (lease.address.isEmpty())
        return std::nullopt;
    lease.obtained = clampToInt32(writtenAt);
    if (lifetime)
        lease.expires = clampToInt32(writtenAt + *lifetime);
    return lease;
}

std::optional<DhcpLease> Last_Dhclient_Lease(const QByteArray &text, const QString &interfaceName)
{
    const QByteArray wanted = interfaceName.toLocal8Bit();
    // dhclient appends each new lease to its file, so the search runs from the end and the first
    // block for the interface is its latest.
    const QList<LeaseBlock> blocks = leaseBlocks(text);
    for (auto block = blocks.crbegin(); block != blocks.crend(); ++block) {
        const bool forInterface =
            std::any_of(block->begin(), block->end(), [&](const Statement &s) {
                return s.size() >= 2 && s[0] == "interface" && s[1] == wanted;
            });
        if (forInterface)
            return blockLease(*block);
    }
    return std::nullopt;
}

DhcpLeaseFiles::DhcpLeaseFiles(QString root) : m_root(std::move(root)) {}

// The order in which leases are appended is the order of preference, since leaseFor stops at the
// first match. The paths are relative to m_root, so the same search works on another directory
// tree.
QList<DhcpLease> DhcpLeaseFiles::candidates(const QString &interfaceName, int ifindex) const
{
    const QDir root(m_root);
    QList<DhcpLease> found;

    // systemd-networkd: one runtime file per interface, named by its index.
    const QFileInfo networkd(
        root.filePath(QStringLiteral("run/systemd/netif/leases/%1").arg(ifindex)));
    if (networkd.isFile()) {
        if (auto lease =
                Parse_Networkd_Lease(File_Contents(networkd.filePath()), writtenAt(networkd)))
            found.append(*lease);
    }

    // NetworkManager: internal-<connection uuid>-<interface>.lease in networkd's format, or
    // dhclient-<uuid>-<interface>.lease when it runs dhclient.
    const QString manager = root.filePath(QStringLiteral("var/lib/NetworkManager"));
    const QString uuid = QStringLiteral("[0-9A-Fa-f-]{36}");
    // Interface names may hold a dot, as in eth0.10, which unescaped would match any character.
    const QString escapedName = QRegularExpression::escape(interfaceName);
    for (const QFileInfo &info : newestFirst(
             manager, QRegularExpression(
                          QStringLiteral("^internal-%1-%2\\.lease$").arg(uuid, escapedName)))) {
        if (auto lease = Parse_Networkd_Lease(File_Contents(info.filePath()), writtenAt(info)))
            found.append(*lease);
    }
    for (const QFileInfo &info : newestFirst(
             manager, QRegularExpression(
                          QStringLiteral("^dhclient-%1-%2\\.lease$").arg(uuid, escapedName)))) {
        // The file name has already matched the interface, but the block inside must name it too.
        if (auto lease = Last_Dhclient_Lease(File_Contents(info.filePath()), interfaceName))
            found.append(*lease);
    }

    // dhclient run by ifupdown and the like: every lease file names its interface inside.
    const QRegularExpression dhclientFile(QStringLiteral("^dhclient.*\\.leases?$"));
    for (const QString &folder :
         {QStringLiteral("var/lib/dhcp"), QStringLiteral("var/lib/dhclient")}) {
        for (const QFileInfo &info : newestFirst(root.filePath(folder), dhclientFile)) {
            if (auto lease = Last_Dhclient_Lease(File_Contents(info.filePath()), interfaceName))
                found.append(*lease);
        }
    }
    return found;
}

// Addresses are compared as text, so both sides must be in the same dotted form. With no current
// address there is no match, and the result is empty.
std::optional<DhcpLease> DhcpLeaseFiles::leaseFor(const QString &interfaceName, int ifindex,
                                                  const QStringList &currentAddresses) const
{
    for (const DhcpLease &lease : candidates(interfaceName, ifindex)) {
        if (currentAddresses.contains(lease.address))
            return lease;
    }
    return std::nullopt;
}
