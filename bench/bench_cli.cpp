// How long `kiroda --wake <MAC>` takes from exec to exit, against Debian's wakeonlan sending the
// same address and against the floor of any Qt Core program (one that exits at once), in the
// same run; how much memory each needs (its own peak resident set); and, where valgrind is
// installed, the instructions of the command and of the floor, which stay the same on a busy
// machine. All run in turns inside a network namespace made here, a computer with one network
// whose far end listens, so that nothing reaches the machine's own network; the settings file
// is a full roster, as the command reads it on every run. Each ratio is the median of the
// ratios of the runs taken side by side. Targets: at most 0.5x wakeonlan's time, within 1.15x
// of the floor.
#include "SampleRoster.h"
#include "startup/Statistics.h"
#include "support/PrivateNetwork.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

namespace {
// A run lasts some 3 ms, and a median of 41 ratios still moved by 0.06 between runs on a busy
// machine: more rounds cost a second and make the figure one to compare with the target.
constexpr int Rounds = 101;
constexpr double Target = 0.5;
constexpr double FloorTarget = 1.15;
const char *const Mac = "00:1a:2b:3c:4d:5e";

struct Run
{
    double ms = 0;
    double peakKiB = 0;
    int status = -1;
};

// Started by child-peak, which forks, execs the program at once and reports the time from the
// fork to the exit and the child's own peak resident set (wait4's ru_maxrss).
Run timed(const QStringList &argv, const QProcessEnvironment &env)
{
    QProcess starter;
    starter.setProcessEnvironment(env);
    starter.start(QStringLiteral(KIRODA_CHILD_PEAK), argv);
    Run run;
    if (!starter.waitForFinished(30000))
        return run;
    const QList<QByteArray> fields = starter.readAllStandardOutput().trimmed().split(' ');
    if (fields.size() == 3) {
        run.ms = fields[0].toDouble();
        run.peakKiB = fields[1].toDouble();
        run.status = fields[2].toInt();
    }
    return run;
}

// The instructions valgrind counts for one run; -1 where it cannot.
long long instructions(const QStringList &argv, const QProcessEnvironment &env)
{
    const QString valgrind = QStandardPaths::findExecutable(QStringLiteral("valgrind"));
    if (valgrind.isEmpty())
        return -1;
    QProcess run;
    run.setProcessEnvironment(env);
    run.setStandardOutputFile(QProcess::nullDevice());
    run.start(valgrind, QStringList{QStringLiteral("--tool=callgrind"),
                                    QStringLiteral("--callgrind-out-file=/dev/null")} +
                            argv);
    if (!run.waitForFinished(120000))
        return -1;
    const QRegularExpression collected(QStringLiteral("Collected : (\\d+)"));
    const QRegularExpressionMatch match =
        collected.match(QString::fromLocal8Bit(run.readAllStandardError()));
    return match.hasMatch() ? match.captured(1).toLongLong() : -1;
}

QByteArray sampleIni()
{
    QByteArray names = "[Computer_Name]\n";
    QByteArray macs = "[MAC_Address]\n";
    for (int g = 0; g < 3; ++g)
        names += "OptGroupName(" + QByteArray::number(g) +
                 ")=" + SampleRoster::groupName(g).toUtf8() + "\n";
    for (int i = 0; i < SampleRoster::Slots; ++i) {
        names += "OptCompOn(" + QByteArray::number(i) +
                 ")=" + (SampleRoster::ticked(i) ? "1" : "0") + "\nOptCompName(" +
                 QByteArray::number(i) + ")=" + SampleRoster::name(i).toUtf8() + "\n";
        for (int j = 0; j < 6; ++j)
            macs += "OptMAC_Add(" + QByteArray::number(j) + "," + QByteArray::number(i) +
                    ")=" + SampleRoster::octet(i, j).toUtf8() + "\n";
    }
    return names + macs;
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QString wakeonlan = QStandardPaths::findExecutable(QStringLiteral("wakeonlan"));
    if (wakeonlan.isEmpty()) {
        std::printf("command-line wake: skipped, wakeonlan is not installed "
                    "(make bench installs it: scripts/install-deps.sh wakeonlan)\n");
        return 0;
    }
    PrivateNetwork::Networks networks;
    QString why = networks.enter();
    if (why.isEmpty())
        why = networks.add(0, PrivateNetwork::Route::Default);
    if (!why.isEmpty()) {
        std::printf("command-line wake: skipped, %s\n", qPrintable(why));
        return 0;
    }

    QTemporaryDir config;
    QDir().mkpath(config.path() + QStringLiteral("/KIRODA"));
    QFile ini(config.path() + QStringLiteral("/KIRODA/KIRODA.ini"));
    if (!ini.open(QIODevice::WriteOnly) || ini.write(sampleIni()) < 0)
        return 1;
    ini.close();
    // As from an ssh session: no display.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name :
         {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_CONFIG_HOME", "LD_PRELOAD"})
        env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());

    const QStringList ours{QStringLiteral(KIRODA_PROGRAM), QStringLiteral("--wake"),
                           QString::fromLatin1(Mac)};
    const QStringList theirs{wakeonlan,
                             QStringLiteral("-i"),
                             QStringLiteral("255.255.255.255"),
                             QStringLiteral("-p"),
                             QStringLiteral("9001"),
                             QString::fromLatin1(Mac)};
    const QStringList floor{QStringLiteral(KIRODA_BASELINE_CORE_EXIT)};
    const std::vector<QStringList> subjects{ours, theirs, floor};
    // One of each first, unmeasured: the files are in the page cache for all.
    for (const QStringList &subject : subjects)
        timed(subject, env);
    networks.listener(0).receiveAll(100);

    std::vector<std::vector<Run>> runs(subjects.size());
    int failures = 0;
    for (int r = 0; r < Rounds; ++r) {
        // In turns, the order rotated every round: none gains from its place.
        for (size_t k = 0; k < subjects.size(); ++k) {
            const size_t s = (size_t(r) + k) % subjects.size();
            const Run run = timed(subjects[s], env);
            failures += run.status != 0;
            runs[s].push_back(run);
        }
    }
    const qsizetype arrived = networks.listener(0).receiveAll(300).size();

    using Bench::median;
    using Bench::quantile;
    const auto of = [&](size_t s, double Run::*field) {
        std::vector<double> values;
        for (const Run &run : runs[s])
            values.push_back(run.*field);
        return values;
    };
    // The ratio of each round's two runs, then their median: a busy moment of the machine
    // weighs on both runs of its round alike.
    const auto pairRatio = [&](size_t a, size_t b, double Run::*field) {
        std::vector<double> ratios;
        for (int r = 0; r < Rounds; ++r)
            ratios.push_back(runs[a][size_t(r)].*field / runs[b][size_t(r)].*field);
        return median(ratios);
    };
    std::printf("command-line wake of one MAC address, fork to exit (%d rounds in turns, one "
                "network, a private namespace):\n",
                Rounds);
    const char *const names[] = {"kiroda --wake", "wakeonlan", "floor (Qt Core, exits)"};
    for (size_t s = 0; s < subjects.size(); ++s) {
        const std::vector<double> ms = of(s, &Run::ms);
        std::printf("  %-24s %7.2f ms median  (quartiles %.2f to %.2f)  peak memory %6.0f KiB\n",
                    names[s], median(ms), quantile(ms, 0.25), quantile(ms, 0.75),
                    median(of(s, &Run::peakKiB)));
    }
    const double toTheirs = pairRatio(0, 1, &Run::ms);
    const double toFloor = pairRatio(0, 2, &Run::ms);
    std::printf("  time: %.2fx wakeonlan's (target at most %.1fx: %s), %.2fx the floor's (target "
                "at most %.2fx: %s)\n",
                toTheirs, Target, toTheirs <= Target ? "met" : "NOT met", toFloor, FloorTarget,
                toFloor <= FloorTarget ? "met" : "NOT met");
    std::printf("  peak memory: %.2fx wakeonlan's, %.2fx the floor's\n",
                pairRatio(0, 1, &Run::peakKiB), pairRatio(0, 2, &Run::peakKiB));
    const long long oursCount = instructions(ours, env);
    const long long floorCount = instructions(floor, env);
    if (oursCount > 0 && floorCount > 0) {
        const double ratio = double(oursCount) / double(floorCount);
        std::printf("  instructions (valgrind): %.2f M against the floor's %.2f M, %.2fx (target "
                    "at most %.2fx: %s)\n",
                    double(oursCount) / 1e6, double(floorCount) / 1e6, ratio, FloorTarget,
                    ratio <= FloorTarget ? "met" : "NOT met");
    } else {
        std::printf("  instructions: not counted (valgrind is not installed: make "
                    "bench-callgrind installs it)\n");
    }
    std::printf("  datagrams at the far end: %lld of %d; runs that failed: %d\n",
                static_cast<long long>(arrived), 2 * Rounds, failures);
    return 0;
}
