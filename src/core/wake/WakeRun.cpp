#include "wake/WakeRun.h"

#include "feedback/MessageBoxes.h"
#include "presence/HostResolver.h"
#include "presence/PresenceTypes.h"
#include "wake/CommandNetworks.h"
#include "wake/DatagramEndpoint.h"
#include "wake/SshRelay.h"
#include "wake/WakeErrors.h"
#include "wake/WakeReachText.h"
#include "wake/WakeTimer.h"

#include <algorithm>
#include <utility>

namespace {
const QString BroadcastHost = QStringLiteral("255.255.255.255");
} // namespace

// The local networks of this run, listed when its first broadcast is due.
struct WakeRun::Networks
{
    QList<BroadcastInterface> list;
    QList<bool> refused; // per network: left out for the rest of the run
    qsizetype working = 0;
};

WakeRun::WakeRun(DatagramEndpoint &endpoint, MessageBoxes &boxes, QObject *owner,
                 const WakeServices &services, QObject *parent)
    : QObject(parent), m_endpoint(endpoint), m_boxes(boxes), m_owner(owner), m_services(services)
{}

WakeRun::~WakeRun() = default;

void WakeRun::start(const QList<WakeJob> &jobs, std::function<void()> finished)
{
    m_jobs = jobs;
    m_failed = QList<bool>(jobs.size(), false);
    m_reached = QList<bool>(jobs.size(), false);
    m_answers.resize(jobs.size());
    m_onFinished = std::move(finished);
    lookUpNames();
    walk();
    m_walked = true;
    finishIfDone();
}

void WakeRun::walk()
{
    for (qsizetype j = 0; j < m_jobs.size(); ++j) {
        const WakeJob &job = m_jobs[j];
        if (!job.mac) {
            m_endError = WakeError::OctetNotHex;
            return;
        }
        m_reached[j] = true;
        // A reach that could not be read is not guessed at: the computer is not woken.
        if (job.reachInvalid) {
            fail(j, WakeError::ReachInvalid);
            continue;
        }
        const WakeReach &reach = job.reach;
        if (reach.via) {
            relay(j);
            continue;
        }
        switch (reach.destination.kind) {
        case WakeDestination::Kind::LocalBroadcast:
            if (!broadcastRound(j, Round::First))
                return;
            repeatLater(j, reach.repeat - 1, QString());
            break;
        case WakeDestination::Kind::HostName:
            if (m_answers[j])
                resolved(j, *std::exchange(m_answers[j], std::nullopt));
            break;
        default: {
            const QString host = Destination_Host(reach.destination);
            const int error = directRound(j, host);
            if (error != WakeError::None)
                fail(j, error);
            else
                repeatLater(j, reach.repeat - 1, host);
            break;
        }
        }
    }
}

bool WakeRun::broadcastRound(qsizetype j, Round round)
{
    const WakeJob &job = m_jobs[j];
    const auto failed = [&](int error) {
        if (round == Round::First)
            m_endError = error;
        else
            fail(j, error);
        return false;
    };
    // The networks once per run (or per command), when the first datagram is due.
    if (!m_networks) {
        auto networks = std::make_unique<Networks>();
        const int error = m_services.networks
                              ? m_services.networks->list(m_endpoint, networks->list)
                              : m_endpoint.ListInterfaces(networks->list);
        if (error != WakeError::None)
            return failed(error);
        // No broadcast network at all: the routing table decides, as on a computer with
        // only loopback (which then fails with its number).
        if (networks->list.isEmpty())
            networks->list.append(BroadcastInterface{});
        networks->refused = QList<bool>(networks->list.size(), false);
        networks->working = networks->list.size();
        m_networks = std::move(networks);
    }
    Networks &n = *m_networks;
    m_packet.Fill(*job.mac, job.reach.password);
    const QString port = QString::number(job.reach.port);
    for (qsizetype k = 0; k < n.list.size(); ++k) {
        if (n.refused[k])
            continue;
        // Host and port again before every send: a nested run may have used the endpoint.
        int error = m_endpoint.SetRemoteHost(BroadcastHost);
        if (error == WakeError::None)
            error = m_endpoint.SetRemotePort(port);
        if (error == WakeError::None)
            error = m_endpoint.SendData(m_packet.data(), n.list[k]);
        if (error == WakeError::None)
            continue;
        // A network that refuses (a firewall rule on that interface) does not stop the
        // others: it is left out, and told once the run is over. The last one left ends the
        // walk at once, as a single network does.
        if (error == WakeError::SendRefused) {
            m_result.refused.append(n.list[k].name);
            if (--n.working > 0) {
                n.refused[k] = true;
                m_refused = error;
                continue;
            }
        }
        return failed(error);
    }
    return true;
}

int WakeRun::directRound(qsizetype j, const QString &host)
{
    const WakeJob &job = m_jobs[j];
    m_packet.Fill(*job.mac, job.reach.password);
    int error = m_endpoint.SetRemoteHost(host);
    if (error == WakeError::None)
        error = m_endpoint.SetRemotePort(QString::number(job.reach.port));
    if (error == WakeError::None)
        error = m_endpoint.SendData(m_packet.data(), BroadcastInterface{});
    // Routed, the one address is what has no route.
    return error == WakeError::NoRoute ? WakeError::NoRouteToAddress : error;
}

void WakeRun::lookUpNames()
{
    for (qsizetype j = 0; j < m_jobs.size(); ++j) {
        const WakeJob &job = m_jobs[j];
        if (!job.mac)
            return; // the walk ends there
        if (job.reachInvalid || job.reach.via ||
            job.reach.destination.kind != WakeDestination::Kind::HostName)
            continue;
        ++m_awaited;
        Resolver_Of(m_services)
            .resolve(job.reach.destination.name, this, [this, j](const QList<Ipv4> &addresses) {
                if (m_reached[j])
                    resolved(j, addresses);
                else if (!m_walked)
                    m_answers[j] = addresses;
                // else the walk ended before it: not woken
                settled();
            });
    }
}

void WakeRun::resolved(qsizetype j, const QList<quint32> &addresses)
{
    if (addresses.isEmpty()) {
        fail(j, WakeError::NameUnresolved);
        return;
    }
    const QString host = Ipv4_Text(addresses.first());
    const int error = directRound(j, host);
    if (error != WakeError::None)
        fail(j, error);
    else
        repeatLater(j, m_jobs[j].reach.repeat - 1, host);
}

void WakeRun::relay(qsizetype j)
{
    const WakeJob &job = m_jobs[j];
    ++m_awaited;
    const QString via = Via_Text(job.reach.via);
    Ssh_Of(m_services)
        .run(
            SshRelay::Ssh_Call(*job.mac, job.reach), this,
            [this, slot = job.slot, via](const QString &line) {
                if (m_services.relay)
                    m_services.relay(slot, via, line);
            },
            [this, j](const SshOutcome &outcome) {
                const int error = SshRelay::Outcome_Error(outcome);
                if (error != WakeError::None) {
                    fail(j, error);
                } else {
                    // Sent over there: the packet counts as this command's, for whoever
                    // watches what it sent.
                    m_packet.Fill(*m_jobs[j].mac, m_jobs[j].reach.password);
                    m_endpoint.Relayed(m_packet.data());
                }
                settled();
            });
}

void WakeRun::repeatLater(qsizetype j, int sendsLeft, const QString &host)
{
    if (sendsLeft <= 0 || m_failed[j])
        return;
    ++m_awaited;
    Timer_Of(m_services).after(WakeReach::RepeatGapMs, this, [this, j, sendsLeft, host] {
        bool sent = false;
        if (host.isEmpty()) {
            sent = broadcastRound(j, Round::Repeat);
        } else {
            const int error = directRound(j, host);
            if (error != WakeError::None)
                fail(j, error);
            sent = error == WakeError::None;
        }
        if (sent)
            repeatLater(j, sendsLeft - 1, host);
        settled();
    });
}

void WakeRun::fail(qsizetype j, int error)
{
    if (m_failed[j])
        return;
    m_failed[j] = true;
    m_result.failures.append({m_jobs[j].slot, error});
}

void WakeRun::settled()
{
    --m_awaited;
    finishIfDone();
}

void WakeRun::finishIfDone()
{
    if (!m_walked || m_awaited > 0 || m_finished)
        return;
    m_finished = true;
    std::stable_sort(
        m_result.failures.begin(), m_result.failures.end(),
        [](const WakeResult::Failure &a, const WakeResult::Failure &b) { return a.slot < b.slot; });
    // The design's box first: the failure that ended the walk, else a network's refusal. Then
    // one box for each other number the computers with a reach of their own failed with.
    QList<int> shown;
    if (m_endError != WakeError::None)
        shown.append(m_endError);
    else if (m_refused != WakeError::None)
        shown.append(m_refused);
    for (const WakeResult::Failure &f : m_result.failures) {
        if (!shown.contains(f.error))
            shown.append(f.error);
    }
    if (!shown.isEmpty()) {
        m_result.box = WakeResult::Box::Error;
        m_result.error = shown.first();
    }
    for (int number : shown)
        m_boxes.inform(m_owner, QStringLiteral("エラー") + QString::number(number),
                       QStringLiteral("ｴﾗｰ確認"), BoxIcon::Stop);
    if (m_onFinished)
        m_onFinished();
}
