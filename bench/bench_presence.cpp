// What the presence check costs, inside network namespaces made here (nothing reaches the
// machine's network):
//   - a probe round over 30 slots when every host answers (30 addresses of one far end whose
//     closed ports refuse at once), cold (the addresses not yet resolved) and warm, the slots
//     named by their addresses and by names of a hosts file, against the 1 s it may take and
//     against a bare loop of the same 30 TCP connects in the same run;
//   - the CPU time of the confirmation of 30 hosts that never wake (every one probed each round
//     until its limit: the worst case), in real time: a round of an address nobody has lasts as
//     long as the kernel's own requests for it (three, a second apart), which no scaling of the
//     board's intervals shortens. ConfirmSeconds of it are run, and the figure is given for the
//     whole three minutes; it is set against as many rounds of bare probe sockets and neighbour
//     table reads as the board made.
#include "presence/NeighbourTable.h"
#include "presence/PresenceBoard.h"
#include "presence/PresenceServices.h"
#include "startup/Statistics.h"
#include "support/PrivateNetwork.h"
#include "support/WaitUntil.h"
#include "system/Clock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
using Bench::median;

constexpr int Hosts = 30;
constexpr int ConfirmSeconds = 15;

double cpuMs()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage); // every thread: the resolver's too
    const auto ms = [](const timeval &t) {
        return t.tv_sec * 1000.0 + t.tv_usec / 1000.0;
    };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

QString addressOf(int n, int k)
{
    return QStringLiteral("10.99.%1.%2").arg(n).arg(k + 2);
}

// Host k of network n: 10.99.n.(k + 2), named by its address (no lookup at all) or by the name
// "pc<n>-<k>" of the hosts file (a lookup on a thread for each).
QList<SlotQuery> slotsOf(int n, bool named = false)
{
    QList<SlotQuery> queries;
    for (int k = 0; k < Hosts; ++k)
        queries.append(
            {k, named ? QStringLiteral("pc%1-%2").arg(n).arg(k) : addressOf(n, k), std::nullopt});
    return queries;
}

// 30 non-blocking connects to port 445, waited for together: what the round does at least.
double bareConnectsMs(int n)
{
    QElapsedTimer t;
    t.start();
    std::vector<pollfd> fds;
    for (int k = 0; k < Hosts; ++k) {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(445);
        to.sin_addr.s_addr = htonl((10u << 24) | (99u << 16) | (unsigned(n) << 8) | (k + 2u));
        ::connect(fd, reinterpret_cast<sockaddr *>(&to), sizeof to);
        fds.push_back({fd, POLLOUT, 0});
    }
    size_t left = fds.size();
    while (left > 0 && t.elapsed() < 1000) {
        ::poll(fds.data(), fds.size(), 100);
        for (pollfd &p : fds) {
            if (p.fd >= 0 && p.revents) {
                ::close(p.fd);
                p.fd = -1;
                --left;
            }
        }
    }
    for (const pollfd &p : fds)
        if (p.fd >= 0)
            ::close(p.fd);
    return double(t.nsecsElapsed()) / 1e6;
}

// The sockets one round of 30 sleeping hosts opens, without the board: a nudge and five
// connects each, all closed again.
void bareRound(int n)
{
    for (int k = 0; k < Hosts; ++k) {
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_addr.s_addr = htonl((10u << 24) | (99u << 16) | (unsigned(n) << 8) | (k + 2u));
        const int udp = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        to.sin_port = htons(9);
        ::sendto(udp, "", 0, 0, reinterpret_cast<sockaddr *>(&to), sizeof to);
        ::close(udp);
        for (quint16 port : NetworkProbes::ServicePorts) {
            const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
            to.sin_port = htons(port);
            ::connect(fd, reinterpret_cast<sockaddr *>(&to), sizeof to);
            ::close(fd);
        }
    }
}

void benchRound(PresenceBoard &board, bool named)
{
    const QList<SlotQuery> queries = slotsOf(0, named);
    std::vector<double> warm, bare, ratios;
    double cold = 0;
    int running = 0;
    for (int r = 0; r < 12; ++r) {
        QEventLoop loop; // ends with the round: its time is the round's own
        QObject::connect(&board, &PresenceBoard::roundFinished, &loop, &QEventLoop::quit);
        QTimer::singleShot(5000, &loop, &QEventLoop::quit);
        QElapsedTimer t;
        t.start();
        board.Probe(queries);
        loop.exec();
        const double ms = double(t.nsecsElapsed()) / 1e6;
        if (r == 0) {
            cold = ms;
            for (const SlotQuery &q : queries)
                running += board.state(q.slot).report.verdict == Verdict::Running;
            continue;
        }
        const double b = bareConnectsMs(0);
        warm.push_back(ms);
        bare.push_back(b);
        ratios.push_back(ms / b);
    }
    std::printf("round over %d answering hosts %s: %d of %d 起動中; cold %.1f ms, warm median "
                "%.1f ms of 11 (budget 1000 ms: %.3f of it, cold %.3f)\n",
                Hosts, named ? "by name (hosts file)" : "by address", running, Hosts, cold,
                median(warm), median(warm) / 1000, cold / 1000);
    std::printf("round / bare 30 connects (median %.2f ms): median %.2fx\n", median(bare),
                median(ratios));
}

void benchConfirmation(PresenceBoard &board)
{
    board.confirmLimitMs = ConfirmSeconds * 1000;
    SystemClock clock;
    QList<WokenSlot> woken;
    for (const SlotQuery &q : slotsOf(1))
        woken.append({q, clock.now()});
    int ended = 0;
    int answered = 0;
    int changes = 0;
    QObject::connect(&board, &PresenceBoard::confirmationEnded, [&](int, bool a) {
        ++ended;
        answered += a;
    });
    QObject::connect(&board, &PresenceBoard::changed, [&changes](int) { ++changes; });
    const double cpuBefore = cpuMs();
    QElapsedTimer wall;
    wall.start();
    board.Confirm(woken);
    Wait_Until([&] { return ended == Hosts; }, ConfirmSeconds * 1000 + 15000);
    const double cpu = cpuMs() - cpuBefore;
    const double wallMs = double(wall.nsecsElapsed()) / 1e6;
    // Each slot's report of a round is one change; its start and its end are two more.
    const int rounds = std::max(1, (changes - 2 * Hosts) / Hosts);

    const double bareBefore = cpuMs();
    for (int r = 0; r < rounds; ++r) {
        bareRound(1);
        // The table reads of a round that waits for the kernel: one every 100 ms for 3 s.
        for (int read = 0; read < 30; ++read)
            (void)System_Presence_Services().neighbours->neighbours();
    }
    const double bareCpu = cpuMs() - bareBefore;
    const double toThreeMinutes = 180.0 / ConfirmSeconds;
    std::printf("confirmation of %d sleeping hosts, %d s of it (%.1f s wall, %d of %d ended, %d "
                "answered, %d rounds): CPU %.0f ms, %.2f ms a round; over three minutes %.0f ms, "
                "%.3f%% of one core\n",
                Hosts, ConfirmSeconds, wallMs / 1000, ended, Hosts, answered, rounds, cpu,
                cpu / rounds, cpu * toThreeMinutes, 100.0 * cpu / (ConfirmSeconds * 1000.0));
    std::printf("confirmation CPU / bare sockets and table reads of %d rounds (%.0f ms): %.2fx\n",
                rounds, bareCpu, cpu / bareCpu);
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    PrivateNetwork::Networks networks;
    QString why = networks.enter();
    if (why.isEmpty())
        why = networks.addHost(0, {QStringLiteral("02:00:00:00:00:01"), true});
    // 30 answering addresses on the first far end, none on the second.
    for (int k = 1; k < Hosts && why.isEmpty(); ++k)
        why = networks.ipInFar(0, QStringLiteral("addr add 10.99.0.%1/24 dev %2")
                                      .arg(k + 2)
                                      .arg(PrivateNetwork::Networks::farDevice(0)));
    if (why.isEmpty())
        why = networks.addHost(1, {QStringLiteral("02:00:00:00:01:01"), false});
    if (!why.isEmpty()) {
        std::printf("presence: skipped, %s\n", qPrintable(why));
        return 0;
    }
    QStringList hosts;
    for (int k = 0; k < Hosts; ++k)
        hosts.append(QStringLiteral("%1 pc0-%2").arg(addressOf(0, k)).arg(k));
    const QString noNames = networks.useHostsFile(hosts);
    SystemClock clock;
    PresenceBoard board(System_Presence_Services(), clock);
    benchRound(board, false);
    if (noNames.isEmpty())
        benchRound(board, true);
    else
        std::printf("round by name: skipped, %s\n", qPrintable(noNames));
    benchConfirmation(board);
    return 0;
}
