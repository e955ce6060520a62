#include "presence/SystemHostResolver.h"

#include <QMetaObject>

#include <algorithm>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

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

// The lookups waiting or running, each name once, with the mailboxes of everybody who asked for
// it, and the threads that work through them: at most PoolSize, each ending when nothing is
// left. A name server that never answers holds PoolSize threads, however often it is asked.
//
// While fewer than PoolSize run, no name waits for a thread: each queued name beyond the
// threads still starting gets one. A thread's start costs its starter more than the lookup of
// a name in the hosts file, so the asker starts only the first: a starting thread that finds
// more names queued starts the next one as it takes its own, before it looks anything up (a
// name server that never answers holds up no name behind it).
struct LookupPool
{
    static constexpr int PoolSize = 4;

    std::mutex lock;
    std::deque<QByteArray> queued;
    std::map<QByteArray, std::vector<std::shared_ptr<Mailbox::Link>>> askers; // queued or running
    int threads = 0;
    int starting = 0; // of those, started and not yet at their first name

    // Made once and never destroyed: a lookup thread may outlive main(), and the program's end
    // waits for none of them.
    static LookupPool &instance()
    {
        static auto *pool = new LookupPool;
        return *pool;
    }

    // Under the lock: counts one more thread when a queued name would otherwise wait for one;
    // the caller then starts it once the lock is left.
    bool claimThread()
    {
        if (qsizetype(queued.size()) <= starting || threads >= PoolSize)
            return false;
        ++threads;
        ++starting;
        return true;
    }

    void startThread()
    {
        // Detached: a name server that takes its time holds up neither the window nor the
        // program's end.
        std::thread([this] { work(); }).detach();
    }

    // The next name somebody still waits for, or empty when there is none (the thread ends).
    // first: the thread's first call. another: the caller is to start one more thread.
    QByteArray next(bool first, bool &another)
    {
        const std::lock_guard<std::mutex> held(lock);
        another = false;
        if (first)
            --starting;
        while (!queued.empty()) {
            QByteArray name = std::move(queued.front());
            queued.pop_front();
            auto &links = askers[name];
            const bool wanted = std::any_of(links.begin(), links.end(), [](const auto &link) {
                const std::lock_guard<std::mutex> box(link->lock);
                return link->box != nullptr;
            });
            if (wanted) {
                another = claimThread();
                return name;
            }
            askers.erase(name); // every asker is gone: not looked up at all
        }
        --threads;
        return {};
    }

    void work()
    {
        bool another = false;
        for (QByteArray name = next(true, another); !name.isEmpty(); name = next(false, another)) {
            if (another)
                startThread();
            const QList<Ipv4> addresses = lookUp(name);
            std::vector<std::shared_ptr<Mailbox::Link>> links;
            {
                const std::lock_guard<std::mutex> held(lock);
                links = std::move(askers[name]);
                askers.erase(name);
            }
            for (const auto &link : links) {
                const std::lock_guard<std::mutex> held(link->lock);
                if (Mailbox *box = link->box)
                    QMetaObject::invokeMethod(
                        box, [box, addresses] { box->deliver(addresses); }, Qt::QueuedConnection);
            }
        }
    }

    void ask(const QByteArray &name, std::shared_ptr<Mailbox::Link> link)
    {
        {
            const std::lock_guard<std::mutex> held(lock);
            auto &links = askers[name];
            links.push_back(std::move(link));
            if (links.size() > 1)
                return; // already queued or running: its answer comes to this asker too
            queued.push_back(name);
            // A thread still starting takes this name, or starts the one that does.
            if (starting > 0 || !claimThread())
                return;
        }
        startThread();
    }
};
} // namespace

void SystemHostResolver::resolve(const QString &name, QObject *receiver, Done done)
{
    auto *box = new Mailbox(receiver, std::move(done));
    const QByteArray encoded = name.trimmed().toUtf8();
    if (encoded.isEmpty()) {
        QMetaObject::invokeMethod(
            box, [box] { box->deliver({}); }, Qt::QueuedConnection);
        return;
    }
    LookupPool::instance().ask(encoded, box->link);
}

int SystemHostResolver::poolSize()
{
    return LookupPool::PoolSize;
}
