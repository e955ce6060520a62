#include "presence/SystemHostResolver.h"

#include <QMetaObject>

#include <memory>
#include <mutex>
#include <thread>

#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace {
QList<Ipv4> lookUp(const QByteArray &name)
{
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_DGRAM; // one entry per address, not one per socket type
    addrinfo *found = nullptr;
    QList<Ipv4> addresses;
    if (::getaddrinfo(name.constData(), nullptr, &hints, &found) != 0)
        return addresses;
    for (const addrinfo *a = found; a; a = a->ai_next) {
        if (a->ai_family != AF_INET || !a->ai_addr)
            continue;
        const auto *in = reinterpret_cast<const sockaddr_in *>(a->ai_addr);
        const Ipv4 address = ntohl(in->sin_addr.s_addr);
        if (!addresses.contains(address))
            addresses.append(address);
    }
    ::freeaddrinfo(found);
    return addresses;
}

// Where a lookup's answer is posted: a child of the receiver, so it goes with it. The lookup
// thread posts only under the lock, and the mailbox's end takes the lock, so the thread never
// posts to a mailbox that is gone.
class Mailbox final : public QObject
{
public:
    struct Link
    {
        std::mutex lock;
        Mailbox *box = nullptr;
    };

    Mailbox(QObject *receiver, HostResolver::Done done)
        : QObject(receiver), link(std::make_shared<Link>()), m_done(std::move(done))
    {
        link->box = this;
    }
    ~Mailbox() override
    {
        const std::lock_guard<std::mutex> held(link->lock);
        link->box = nullptr;
    }

    // On the receiver's thread, once.
    void deliver(const QList<Ipv4> &addresses)
    {
        m_done(addresses);
        deleteLater();
    }

    std::shared_ptr<Link> link;

private:
    HostResolver::Done m_done; // made, called and ended on the receiver's thread only
};
} // namespace

// The thread is detached: a name server that takes its time holds up neither the window nor
// the program's end.
void SystemHostResolver::resolve(const QString &name, QObject *receiver, Done done)
{
    auto *box = new Mailbox(receiver, std::move(done));
    const QByteArray encoded = name.trimmed().toUtf8();
    if (encoded.isEmpty()) {
        QMetaObject::invokeMethod(
            box, [box] { box->deliver({}); }, Qt::QueuedConnection);
        return;
    }
    std::thread([encoded, link = box->link] {
        const QList<Ipv4> addresses = lookUp(encoded);
        const std::lock_guard<std::mutex> held(link->lock);
        if (Mailbox *box = link->box)
            QMetaObject::invokeMethod(
                box, [box, addresses] { box->deliver(addresses); }, Qt::QueuedConnection);
    }).detach();
}
