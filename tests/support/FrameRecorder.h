// A listener that sits on one device of a namespace of its own and records every UDP datagram
// that arrives there as a frame on the link (a packet socket: whatever port, and before the
// stack takes it or not): its link-layer destination (ff:ff:ff:ff:ff:ff for a link broadcast),
// its IP destination address and port, its payload, and the whole frame (for tshark).
// Needs root (CAP_NET_RAW) in the namespace it is made in; made there by the routed topology.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class FrameRecorder
{
public:
    struct Datagram
    {
        QString linkDestination; // "ff:ff:ff:ff:ff:ff"
        QString source;          // IP source address
        QString destination;     // IP destination address ("10.2.0.255", "ff02::1")
        quint16 port = 0;        // UDP destination port
        QByteArray payload;
        QByteArray frame; // the Ethernet frame as it came
    };

    // Listens on the device of the calling thread's namespace.
    explicit FrameRecorder(const QString &device);
    ~FrameRecorder();
    FrameRecorder(const FrameRecorder &) = delete;
    FrameRecorder &operator=(const FrameRecorder &) = delete;

    // Empty when listening, else why not.
    QString error() const { return m_error; }
    // Every UDP datagram that arrives until the link has been quiet for quietMs (at most
    // limitMs in all).
    QList<Datagram> receiveAll(int quietMs = 300, int limitMs = 10000);
    // Waits until count datagrams have come (or limitMs passed), then what came.
    QList<Datagram> receive(int count, int limitMs = 10000);

    // The frames as a pcap file (Ethernet), for tshark -r.
    static QByteArray pcap(const QList<Datagram> &datagrams);
    // Each as a test compares it: "ff:ff:ff:ff:ff:ff 10.2.0.255:9001 from 10.1.0.1, 102 bytes".
    static QStringList described(const QList<Datagram> &datagrams);

private:
    bool readOne(int waitMs, QList<Datagram> &into);

    int m_socket = -1;
    QString m_error;
};
