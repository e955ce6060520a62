// How long `kiroda --wake <MAC>` takes from exec to exit, against Debian's wakeonlan sending the
// same address in the same run, and how much memory each needs (its peak resident set). Both
// run in turns inside a network namespace made here, a computer with one network whose far end
// listens, so that nothing reaches the machine's own network; the settings file is a full
// roster, as the command reads it on every run. Target: at most 0.5x wakeonlan's time.
#include "SampleRoster.h"
#include "startup/Statistics.h"
#include "support/PrivateNetwork.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

extern char **environ;

namespace {
constexpr int Rounds = 41;
constexpr double Target = 0.5;
const char *const Mac = "00:1a:2b:3c:4d:5e";

struct Run
{
    double ms = 0;
    double peakKiB = 0;
    int status = -1;
};

// exec to exit: spawned with the given environment, waited for; the peak resident set from the
// child's own resource usage.
Run timed(const std::vector<std::string> &argv, const std::vector<std::string> &env)
{
    std::vector<char *> args;
    for (const std::string &a : argv)
        args.push_back(const_cast<char *>(a.c_str()));
    args.push_back(nullptr);
    std::vector<char *> envp;
    for (const std::string &e : env)
        envp.push_back(const_cast<char *>(e.c_str()));
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    Run run;
    QElapsedTimer timer;
    timer.start();
    pid_t pid = 0;
    if (posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envp.data()) != 0) {
        posix_spawn_file_actions_destroy(&actions);
        return run;
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    run.ms = double(timer.nsecsElapsed()) / 1e6;
    posix_spawn_file_actions_destroy(&actions);
    run.peakKiB = double(usage.ru_maxrss);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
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
    const auto dropped = [](const std::string &entry) {
        for (const char *name : {"DISPLAY=", "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM=",
                                 "XDG_CONFIG_HOME=", "LD_PRELOAD="}) {
            if (entry.rfind(name, 0) == 0)
                return true;
        }
        return false;
    };
    std::vector<std::string> env;
    for (char **e = environ; *e; ++e) {
        if (!dropped(*e))
            env.emplace_back(*e);
    }
    env.push_back("XDG_CONFIG_HOME=" + config.path().toStdString());

    const std::vector<std::string> ours{KIRODA_PROGRAM, "--wake", Mac};
    const std::vector<std::string> theirs{
        wakeonlan.toStdString(), "-i", "255.255.255.255", "-p", "9001", Mac};
    // One of each first, unmeasured: the files are in the page cache for both.
    timed(ours, env);
    timed(theirs, env);
    networks.listener(0).receiveAll(100);

    std::vector<double> oursMs, theirsMs, oursKiB, theirsKiB;
    int failures = 0;
    for (int r = 0; r < Rounds; ++r) {
        // In turns, the order swapped every round: neither gains from coming second.
        for (int k = 0; k < 2; ++k) {
            const bool mine = (r + k) % 2 == 0;
            const Run run = timed(mine ? ours : theirs, env);
            failures += run.status != 0;
            (mine ? oursMs : theirsMs).push_back(run.ms);
            (mine ? oursKiB : theirsKiB).push_back(run.peakKiB);
        }
    }
    const qsizetype arrived = networks.listener(0).receiveAll(300).size();

    using Bench::median;
    using Bench::quantile;
    const double ratio = median(oursMs) / median(theirsMs);
    std::printf("command-line wake of one MAC address, exec to exit (%d rounds in turns, one "
                "network, a private namespace):\n",
                Rounds);
    std::printf("  %-22s %7.2f ms median  (quartiles %.2f to %.2f)  peak memory %6.0f KiB\n",
                "kiroda --wake", median(oursMs), quantile(oursMs, 0.25), quantile(oursMs, 0.75),
                median(oursKiB));
    std::printf("  %-22s %7.2f ms median  (quartiles %.2f to %.2f)  peak memory %6.0f KiB\n",
                "wakeonlan", median(theirsMs), quantile(theirsMs, 0.25), quantile(theirsMs, 0.75),
                median(theirsKiB));
    std::printf("  ratio %.2fx wakeonlan's time (target at most %.1fx: %s); memory %.2fx\n", ratio,
                Target, ratio <= Target ? "met" : "NOT met", median(oursKiB) / median(theirsKiB));
    std::printf("  datagrams at the far end: %lld of %d; runs that failed: %d\n",
                static_cast<long long>(arrived), 2 * Rounds, failures);
    return 0;
}
