// How long a wake-up of 30 computers with reaches of their own takes (directed broadcasts,
// unicast with ports 9 and 7, host names looked up through the system's resolver, IPv6 all-nodes
// and link-local, passwords) against today's wake-up of 30 computers with nothing set, in turns
// in the same run, through the program's endpoint and sender, in namespaces of its own (a
// router between this computer and the far network, an IPv6-only link; names from a hosts file
// of its own). Apart from it: three sends each, their 100 ms waits left out (the work of the
// repeats), and the start of ssh for a computer over there (with a stand-in that ends at once:
// what a 経由 costs here before the network).
#include "roster/HostRoster.h"
#include "startup/Statistics.h"
#include "support/PrivateNetwork.h"
#include "support/RoutedNetwork.h"
#include "support/ScriptedMessageBoxes.h"
#include "wake/SshRunner.h"
#include "wake/UdpDatagramEndpoint.h"
#include "wake/WakeSender.h"
#include "wake/WakeTimer.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <vector>

namespace {
using Bench::median;

// Fires every wait at once: the work of the repeats without their waits.
class AtOnceTimer final : public WakeTimer
{
public:
    void after(int, QObject *receiver, std::function<void()> fire) override
    {
        QMetaObject::invokeMethod(receiver, std::move(fire), Qt::QueuedConnection);
    }
};

void fillSlot(HostRoster &roster, int i, const ReachTexts &reach)
{
    roster.SetCheck(i, true);
    for (int j = 0; j < OctetCount; ++j)
        roster.SetOctet(i, j, QStringLiteral("%1").arg(16 * j + i % 16, 2, 16, QLatin1Char('0')));
    roster.SetReach(i, reach);
}

// The mixed roster: every kind of reach, each several times.
void fillMixed(HostRoster &roster)
{
    const QList<ReachTexts> kinds{
        {},
        {QStringLiteral("10.2.0.15/24")},
        {QStringLiteral("10.2.0.60"), QStringLiteral("9")},
        {QStringLiteral("nas%1.bench")},
        {QStringLiteral("ff02::1%kv6"), QStringLiteral("7")},
        {QStringLiteral("10.2.0.61"), QStringLiteral("7"), QString(),
         QStringLiteral("01-23-45-67-89-AB")},
        {QStringLiteral("fe80::2%kv6")},
        {QString(), QStringLiteral("9"), QString(), QStringLiteral("01-02-03-04-05-06")},
    };
    for (int i = 0; i < SlotCount; ++i) {
        ReachTexts reach = kinds[i % kinds.size()];
        if (reach.address.contains(QLatin1String("%1")))
            reach.address = reach.address.arg(i);
        fillSlot(roster, i, reach);
    }
}

struct Figures
{
    std::vector<double> ours, base, ratios;
};

void report(const char *what, const Figures &f, const char *target)
{
    std::printf("%s: median %.1f us against %.1f us, ratio median %.2fx%s\n", what,
                median(f.ours) / 1000, median(f.base) / 1000, median(f.ratios), target);
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    RoutedNetwork::Topology net;
    QString why = net.enter();
    if (why.isEmpty())
        why = net.addFarHost(60, QStringLiteral("02:00:00:02:00:3c"), false, false);
    if (why.isEmpty())
        why = net.addIpv6Link();
    if (why.isEmpty())
        why = net.routerNeighbour(QStringLiteral("10.2.0.60"), QStringLiteral("02:00:00:02:00:3c"));
    PrivateNetwork::Networks names; // only for its hosts file
    QStringList hosts;
    for (int i = 0; i < SlotCount; ++i)
        hosts.append(QStringLiteral("10.2.0.%1 nas%2.bench").arg(100 + i).arg(i));
    if (why.isEmpty())
        why = names.useHostsFile(hosts);
    if (!why.isEmpty()) {
        std::printf("reach: skipped, %s\n", qPrintable(why));
        return 0;
    }

    HostRoster plain;
    for (int i = 0; i < SlotCount; ++i)
        fillSlot(plain, i, {});
    HostRoster mixed;
    fillMixed(mixed);
    HostRoster repeated;
    for (int i = 0; i < SlotCount; ++i)
        fillSlot(repeated, i, {QString(), QString(), QStringLiteral("3")});

    UdpDatagramEndpoint endpoint;
    ScriptedMessageBoxes boxes;
    AtOnceTimer atOnce;
    WakeSender today(plain, endpoint, boxes, nullptr);
    WakeSender reaches(mixed, endpoint, boxes, nullptr);
    WakeSender thrice(repeated, endpoint, boxes, nullptr, {.timer = &atOnce});

    constexpr int Rounds = 400;
    Figures mixedFigures, repeatFigures;
    QElapsedTimer clock;
    for (int r = 0; r < Rounds; ++r) {
        clock.start();
        today.Send_Range(0, 29);
        const double base = double(clock.nsecsElapsed());
        clock.start();
        reaches.Send_Range(0, 29);
        const double ours = double(clock.nsecsElapsed());
        clock.start();
        thrice.Send_Range(0, 29);
        const double three = double(clock.nsecsElapsed());
        mixedFigures.ours.push_back(ours);
        mixedFigures.base.push_back(base);
        mixedFigures.ratios.push_back(ours / base);
        repeatFigures.ours.push_back(three);
        repeatFigures.base.push_back(3 * base);
        repeatFigures.ratios.push_back(three / (3 * base));
    }
    if (!boxes.shown().isEmpty())
        std::printf("reach: a wake-up showed \"%s\"; the figures are not of a good run\n",
                    qPrintable(boxes.texts().first()));
    std::printf("wake-up of 30 computers, %d turns each\n", Rounds);
    report("mixed reaches (4 names looked up) against 30 with nothing set", mixedFigures,
           " (target <= 1.5x)");
    report("3 sends each, waits left out, against 3 wake-ups with nothing set", repeatFigures, "");

    // ssh apart: a stand-in that ends at once, so that the figure is what starting it costs.
    HostRoster via;
    fillSlot(via, 0, {QString(), QString(), QString(), QString(), QStringLiteral("gw")});
    OpenSshRunner standIn({}, QStringLiteral("/bin/true"));
    WakeSender relayed(via, endpoint, boxes, nullptr, {.ssh = &standIn});
    std::vector<double> sshTimes;
    for (int r = 0; r < 50; ++r) {
        clock.start();
        relayed.Send_Range(0, 0);
        sshTimes.push_back(double(clock.nsecsElapsed()));
    }
    std::printf("経由, ssh started (a stand-in that ends at once), median of 50: %.2f ms\n",
                median(sshTimes) / 1e6);
    return 0;
}
