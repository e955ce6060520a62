/*
 * Hands answers over through the receiver's event loop, so a callback never runs inside the call
 * that asked for it and is dropped if the receiver is destroyed first. The neighbour table has no
 * timer: a nudge only plans timed steps, and the next read applies those that are due. A probe on
 * the local link nudges the table before its answer is scheduled, while a routed one leaves the
 * table alone.
 */
#include "support/FakePresence.h"

#include <QMetaObject>
#include <QPointer>
#include <QTimer>

void FakeResolver::resolve(const QString &name, QObject *receiver, Done done)
{
    // Noted as given, but looked up trimmed; a name that is in neither silent nor names gets an
    // empty list.
    asked.append(name);
    if (silent.contains(name.trimmed()))
        return;
    const QList<Ipv4> found = names.value(name.trimmed());
    QMetaObject::invokeMethod(
        receiver, [done, found] { done(found); }, Qt::QueuedConnection);
}

void FakeNeighbourTable::set(Ipv4 address, NeighbourEntry::State state,
                             std::optional<MacAddress> mac, qint64 confirmedAgoMs)
{
    entries.removeIf([address](const NeighbourEntry &e) { return e.address == address; });
    // Planned steps go too, or a later read would overwrite the state set here.
    m_steps.removeIf([address](const Step &s) { return s.address == address; });
    NeighbourEntry e;
    e.address = address;
    e.state = state;
    e.mac = mac;
    e.confirmedAgoMs = confirmedAgoMs;
    entries.append(e);
}

void FakeNeighbourTable::answer(Ipv4 address, const MacAddress &mac)
{
    set(address, NeighbourEntry::State::Reachable, mac, 0);
}

void FakeNeighbourTable::nudge(Ipv4 address)
{
    using S = NeighbourEntry::State;
    nudged.append(address);
    // Steps leave the list only when neighbours() reads it, so a second nudge before that read is
    // noted but plans nothing, even with all delays at 0.
    for (const Step &s : m_steps) {
        if (s.address == address)
            return; // the kernel is at it already
    }
    const qint64 now = m_time.elapsed();
    const auto found =
        std::find_if(entries.begin(), entries.end(),
                     [address](const NeighbourEntry &e) { return e.address == address; });
    const S state = found == entries.end() ? S::Failed : found->state;
    const S end = cards.contains(address) ? S::Reachable : S::Failed;
    // Nudged at 100 with delayMs 50 and probeMs 30: Delay at 100, Probe at 150, the end at 180.
    if (state == S::Stale) {
        m_steps.append({address, now, S::Delay});
        m_steps.append({address, now + delayMs, S::Probe});
        m_steps.append({address, now + delayMs + probeMs, end});
    } else if (state == S::Failed) {
        m_steps.append({address, now, S::Incomplete});
        m_steps.append({address, now + resolveMs, end});
    }
}

void FakeNeighbourTable::apply(const Step &step)
{
    using S = NeighbourEntry::State;
    auto found = std::find_if(entries.begin(), entries.end(), [&step](const NeighbourEntry &e) {
        return e.address == step.address;
    });
    if (found == entries.end()) {
        NeighbourEntry e;
        e.address = step.address;
        found = entries.insert(entries.end(), e);
    }
    found->state = step.state;
    if (step.state == S::Reachable) {
        found->mac = cards.value(step.address);
        // The age counts from when the step was due, not from the read: due at 180 and read at 200
        // gives 20.
        found->confirmedAgoMs = m_time.elapsed() - step.atMs;
    } else if (step.state == S::Failed || step.state == S::Incomplete) {
        found->mac.reset();
    }
}

QList<NeighbourEntry> FakeNeighbourTable::neighbours()
{
    ++reads;
    const qint64 now = m_time.elapsed();
    // Every step that is due, in the order it was scheduled (an address's steps are in time
    // order; those of other addresses may stand between them).
    for (qsizetype i = 0; i < m_steps.size();) {
        // takeAt moves the next step to i, so i stays.
        if (m_steps[i].atMs <= now)
            apply(m_steps.takeAt(i));
        else
            ++i;
    }
    return entries;
}

void FakeProbes::probeRouted(Ipv4 address, int, QObject *receiver, Done done)
{
    probed.append(address);
    routed.append(address);
    answer(address, receiver, std::move(done));
}

void FakeProbes::probe(Ipv4 address, int, QObject *receiver, Done done)
{
    probed.append(address);
    nudge(address);
    answer(address, receiver, std::move(done));
}

void FakeProbes::answer(Ipv4 address, QObject *receiver, Done done)
{
    const ProbeAnswer answer = answers.value(address);
    // The answer was copied when the probe was sent, so later changes to answers do not reach it.
    // answering runs before done, so an entry it puts in the table is there for the caller's
    // callback.
    auto answered = [this, address, done = std::move(done), answer] {
        if (answering)
            answering(address);
        done(answer);
    };
    if (answerAfterMs > 0)
        QTimer::singleShot(answerAfterMs, receiver, std::move(answered));
    else
        QMetaObject::invokeMethod(receiver, std::move(answered), Qt::QueuedConnection);
}

void FakeProbes::nudge(Ipv4 address)
{
    if (table)
        table->nudge(address);
}
