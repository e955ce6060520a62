/*
 * The resolver and the probes note a request at once and queue its answer on the receiver, so no
 * answer comes before the asking call has returned.
 */
#include "support/FakePresence.h"

#include <QMetaObject>
#include <QPointer>

void FakeResolver::resolve(const QString &name, QObject *receiver, Done done)
{
    asked.append(name);
    const QList<Ipv4> found = names.value(name.trimmed());
    QMetaObject::invokeMethod(
        receiver, [done, found] { done(found); }, Qt::QueuedConnection);
}

void FakeNeighbourTable::answer(Ipv4 address, const MacAddress &mac)
{
    entries.removeIf([address](const NeighbourEntry &e) { return e.address == address; });
    NeighbourEntry e;
    e.address = address;
    e.state = NeighbourEntry::State::Reachable;
    e.mac = mac;
    e.confirmedAgoMs = 0;
    entries.append(e);
}

void FakeProbes::probe(Ipv4 address, int, QObject *receiver, Done done)
{
    probed.append(address);
    // Looked up at sending: changing answers later does not alter a probe already queued.
    const ProbeAnswer answer = answers.value(address);
    QMetaObject::invokeMethod(
        receiver,
        [this, address, done, answer] {
            // Runs before done, so done already sees whatever it changed.
            if (answering)
                answering(address);
            done(answer);
        },
        Qt::QueuedConnection);
}
