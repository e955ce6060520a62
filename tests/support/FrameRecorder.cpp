/*
 * Reads raw Ethernet frames from a packet socket bound to one device and keeps those that carry a
 * UDP datagram. The constructor opens and binds the socket in the calling thread's namespace;
 * receive() and receiveAll() then loop over readOne(), which waits with poll, takes one frame and
 * hands it to parse(). An accepted frame becomes a Datagram, which pcap() and described() turn
 * into a capture file or text without touching the socket.
 */
#include "support/FrameRecorder.h"

#include <QElapsedTimer>

#include <cerrno>
#include <cstring>

#include <arpa/inet.h>
#include <linux/if_ether.h>
#include <linux/if_packet.h>
#include <net/if.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
QString macText(const unsigned char *bytes)
{
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(bytes), 6).toHex(':'));
}

QString addressText(int family, const unsigned char *bytes)
{
    char text[INET6_ADDRSTRLEN] = {};
    ::inet_ntop(family, bytes, text, sizeof text);
    return QString::fromLatin1(text);
}

// A UDP datagram of an Ethernet frame, when the frame holds one.
bool parse(const unsigned char *frame, size_t size, FrameRecorder::Datagram &d)
{
    // The Ethernet header takes 14 bytes: two addresses of 6 and the type. Nothing behind it may
    // be read before this check.
    if (size < 14)
        return false;
    const int type = (frame[12] << 8) | frame[13];
    const unsigned char *ip = frame + 14;
    const size_t ipSize = size - 14;
    const unsigned char *udp = nullptr;
    if (type == ETH_P_IP && ipSize >= 20 && (ip[0] >> 4) == 4 && ip[9] == IPPROTO_UDP) {
        // The low four bits count 32-bit words: 0x45 gives 5 * 4 = 20 bytes. IP options make it
        // longer and move the UDP header.
        const size_t header = (ip[0] & 0x0F) * 4;
        if (ipSize < header + 8)
            return false;
        d.source = addressText(AF_INET, ip + 12);
        d.destination = addressText(AF_INET, ip + 16);
        udp = ip + header;
    } else if (type == ETH_P_IPV6 && ipSize >= 48 && ip[6] == IPPROTO_UDP) {
        d.source = addressText(AF_INET6, ip + 8);
        d.destination = addressText(AF_INET6, ip + 24);
        udp = ip + 40;
    } else {
        return false;
    }
    // A 102-byte payload behind a 20-byte IPv4 header has UDP length 110 in a 144-byte frame: 144
    // - 14 - 20 = 110 are available, so it passes. Link padding makes available larger, but the
    // payload still ends where the UDP length says.
    const size_t udpLength = (udp[4] << 8) | udp[5];
    const size_t available = size - size_t(udp - frame);
    if (udpLength < 8 || udpLength > available)
        return false;
    d.linkDestination = macText(frame);
    d.port = quint16((udp[2] << 8) | udp[3]);
    d.payload = QByteArray(reinterpret_cast<const char *>(udp + 8), qsizetype(udpLength - 8));
    d.frame = QByteArray(reinterpret_cast<const char *>(frame), qsizetype(size));
    return true;
}

void appendLe32(QByteArray &out, quint32 value)
{
    // Lowest byte first whatever the machine's own order: 0xA1B2C3D4 becomes D4 C3 B2 A1, from
    // which a pcap reader knows the byte order.
    for (int b = 0; b < 4; ++b)
        out.append(char((value >> (8 * b)) & 0xFF));
}
} // namespace

FrameRecorder::FrameRecorder(const QString &device)
{
    const unsigned index = ::if_nametoindex(device.toLocal8Bit().constData());
    if (index == 0) {
        m_error = QStringLiteral("no device %1 to listen on").arg(device);
        return;
    }
    m_socket = ::socket(AF_PACKET, SOCK_RAW | SOCK_CLOEXEC | SOCK_NONBLOCK, htons(ETH_P_ALL));
    if (m_socket < 0) {
        m_error =
            QStringLiteral("no packet socket: %1").arg(QString::fromLocal8Bit(strerror(errno)));
        return;
    }
    sockaddr_ll at{};
    at.sll_family = AF_PACKET;
    at.sll_protocol = htons(ETH_P_ALL);
    at.sll_ifindex = int(index);
    if (::bind(m_socket, reinterpret_cast<sockaddr *>(&at), sizeof at) != 0)
        m_error = QStringLiteral("cannot listen on %1: %2")
                      .arg(device, QString::fromLocal8Bit(strerror(errno)));
}

FrameRecorder::~FrameRecorder()
{
    if (m_socket >= 0)
        ::close(m_socket);
}

// False means that nothing came within waitMs or that poll failed; true means there was something
// to read, even if it was then dropped.
bool FrameRecorder::readOne(int waitMs, QList<Datagram> &into)
{
    pollfd ready{m_socket, POLLIN, 0};
    if (::poll(&ready, 1, waitMs) <= 0)
        return false;
    unsigned char frame[65536];
    sockaddr_ll from{};
    socklen_t fromSize = sizeof from;
    const ssize_t size = ::recvfrom(m_socket, frame, sizeof frame, 0,
                                    reinterpret_cast<sockaddr *>(&from), &fromSize);
    if (size <= 0)
        return true;
    // What this end sends itself does not count.
    if (from.sll_pkttype == PACKET_OUTGOING)
        return true;
    Datagram d;
    if (parse(frame, size_t(size), d))
        into.append(d);
    return true;
}

QList<FrameRecorder::Datagram> FrameRecorder::receiveAll(int quietMs, int limitMs)
{
    QList<Datagram> got;
    QElapsedTimer clock;
    clock.start();
    // A frame that is not recorded restarts the quiet wait too. The limit is checked between
    // waits, so a wait begun just before it can overrun it by up to quietMs.
    while (m_socket >= 0 && clock.elapsed() < limitMs && readOne(quietMs, got)) {
    }
    return got;
}

QList<FrameRecorder::Datagram> FrameRecorder::receive(int count, int limitMs)
{
    QList<Datagram> got;
    QElapsedTimer clock;
    clock.start();
    // The wait is the time left, but at least 1 ms: the clock may pass the limit after the loop's
    // check, and poll takes a negative timeout as forever.
    while (m_socket >= 0 && got.size() < count && clock.elapsed() < limitMs)
        readOne(int(qMax<qint64>(1, limitMs - clock.elapsed())), got);
    return got;
}

QByteArray FrameRecorder::pcap(const QList<Datagram> &datagrams)
{
    QByteArray out;
    appendLe32(out, 0xA1B2C3D4u);      // magic, microseconds
    out.append("\x02\x00\x04\x00", 4); // version 2.4
    appendLe32(out, 0);                // time zone
    appendLe32(out, 0);                // accuracy
    appendLe32(out, 65535);            // snapshot length
    appendLe32(out, 1);                // Ethernet
    for (const Datagram &d : datagrams) {
        // Seconds and microseconds are both zero, so equal frames give equal files. The captured
        // and original lengths that follow are the same because the frame is written whole.
        appendLe32(out, 0);
        appendLe32(out, 0);
        appendLe32(out, quint32(d.frame.size()));
        appendLe32(out, quint32(d.frame.size()));
        out.append(d.frame);
    }
    return out;
}

QStringList FrameRecorder::described(const QList<Datagram> &datagrams)
{
    QStringList lines;
    for (const Datagram &d : datagrams)
        lines.append(QStringLiteral("%1 %2:%3 from %4, %5 bytes")
                         .arg(d.linkDestination, d.destination)
                         .arg(d.port)
                         .arg(d.source)
                         .arg(d.payload.size()));
    return lines;
}
