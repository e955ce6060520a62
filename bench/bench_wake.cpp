// How long the wake-up command takes for 30 ticked computers on a computer with two networks
// (30 datagrams out of each, through the program's UDP endpoint), against a bare loop of the same
// 60 sendto() calls, and how long the save command's one write of 240 keys takes. Sends happen
// only inside network namespaces made here for the purpose.
#include "roster/HostRoster.h"
#include "startup/Statistics.h"
#include "support/PrivateNetwork.h"
#include "support/ScriptedMessageBoxes.h"
#include "support/TempStore.h"
#include "wake/UdpDatagramEndpoint.h"
#include "wake/WakeSender.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
using Bench::median;

void fillRoster(HostRoster &roster)
{
    for (int i = 0; i < SlotCount; ++i) {
        roster.SetCheck(i, true);
        roster.SetName(i, QStringLiteral("PC-%1").arg(i));
        for (int j = 0; j < OctetCount; ++j)
            roster.SetOctet(i, j,
                            QStringLiteral("%1").arg(16 * j + i % 16, 2, 16, QLatin1Char('0')));
    }
}

void benchSend()
{
    // The computer with two networks, the default route on the first.
    PrivateNetwork::Networks networks;
    QString why = networks.enter();
    if (why.isEmpty())
        why = networks.add(0, PrivateNetwork::Route::Default);
    if (why.isEmpty())
        why = networks.add(1);
    if (!why.isEmpty()) {
        std::printf("send: skipped, %s\n", qPrintable(why));
        return;
    }
    HostRoster roster;
    fillRoster(roster);
    UdpDatagramEndpoint endpoint;
    QList<BroadcastInterface> listed;
    endpoint.ListInterfaces(listed);
    if (listed.size() != 2)
        std::printf("send: the endpoint lists %d networks, not 2; the figures are not of two\n",
                    int(listed.size()));
    ScriptedMessageBoxes boxes;
    WakeSender sender(roster, endpoint, boxes, nullptr);

    const int raw = ::socket(AF_INET, SOCK_DGRAM, 0);
    const int on = 1;
    ::setsockopt(raw, SOL_SOCKET, SO_BROADCAST, &on, sizeof on);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(9001);
    to.sin_addr.s_addr = htonl(INADDR_BROADCAST);
    char packet[102] = {};

    constexpr int Repetitions = 2000;
    std::vector<double> ours, bare, ratios;
    QElapsedTimer timer;
    for (int r = 0; r < Repetitions; ++r) {
        timer.start();
        sender.Send_Range(0, 29);
        const double a = double(timer.nsecsElapsed());
        // The bare loop: as many datagrams, by the routing table (it cannot choose a network).
        timer.start();
        for (int i = 0; i < 2 * SlotCount; ++i) {
            packet[101] = char(i);
            ::sendto(raw, packet, sizeof packet, 0, reinterpret_cast<sockaddr *>(&to), sizeof to);
        }
        const double b = double(timer.nsecsElapsed());
        ours.push_back(a);
        bare.push_back(b);
        ratios.push_back(a / b);
    }
    ::close(raw);
    if (!boxes.shown().isEmpty())
        std::printf("send: the command showed \"%s\"; the figures are not of a good run\n",
                    qPrintable(boxes.texts().first()));
    std::printf("send of 30 ticked slots over two networks, median of %d runs: Send_Range %.1f us "
                "(60 datagrams), bare loop of 60 sendto %.1f us\n",
                Repetitions, median(ours) / 1000, median(bare) / 1000);
    std::printf("send ratio Send_Range / sendto: median %.2fx (target <= 1.5x)\n", median(ratios));
}

void benchSave()
{
    TempStore temp;
    HostRoster roster;
    fillRoster(roster);
    constexpr int Repetitions = 200;
    std::vector<double> times;
    QElapsedTimer timer;
    for (int r = 0; r < Repetitions; ++r) {
        roster.SetName(0, QStringLiteral("PC-%1").arg(r)); // a change to write each time
        timer.start();
        roster.Save_Roster(temp.store());
        times.push_back(double(timer.nsecsElapsed()));
    }
    std::printf("Save_Roster of 240 keys (one file write), median of %d: %.2f ms\n", Repetitions,
                median(times) / 1e6);
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchSave();
    benchSend(); // last: it moves the process into its own network namespace
    return 0;
}
