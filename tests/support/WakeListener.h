// A UDP listener on port 9001 of the namespace it is made in, that tells for every datagram
// where it came from and what it was sent to (the address in the IP header).
//
//   WakeListener listener;
//   QVERIFY2(listener.error().isEmpty(), qPrintable(listener.error()));
//   const QList<WakeListener::Received> got = listener.receiveAll();
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

class WakeListener
{
public:
    struct Received
    {
        QByteArray bytes;
        QString source; // dotted IPv4
        quint16 sourcePort = 0;
        QString destination;
    };

    WakeListener();
    ~WakeListener();
    WakeListener(const WakeListener &) = delete;
    WakeListener &operator=(const WakeListener &) = delete;

    // Empty when listening, else why not.
    QString error() const { return m_error; }
    // Everything that arrives until the line has been quiet for quietMs.
    QList<Received> receiveAll(int quietMs = 300);

private:
    int m_socket = -1;
    QString m_error;
};
