// What the settings file costs.
//
// The save command's one write of 240 keys (HostRoster::Save_Roster on a store that a start has
// filled), against writing the very bytes it leaves with QSaveFile alone and then syncing the
// folder as the save does, in the same folder and the same run. The roster changes before every
// save, so that each one writes.
//
// A file at the size limit (IniFile::MaxFileSize), of the kinds that cost most per byte: short
// keys of their own, short lines that are no keys, a few long texts of the roster's keys. Each is
// read by `kiroda --list` and by a start (the store and the start-up reading, which writes the
// missing defaults back), each in a process of its own, against the same on a store of a real
// size in the same run: the time and the peak memory above that yardstick, as a multiple of the
// file's size (targets: at most 1 s and 10x).
#include "roster/HostRoster.h"
#include "settings/IniFile.h"
#include "settings/StartupReading.h"
#include "startup/Statistics.h"
#include "support/TempStore.h"

#include "SampleRoster.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/resource.h>
#include <sys/statfs.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {
using Bench::median;

void fillRoster(HostRoster &roster)
{
    for (int i = 0; i < SampleRoster::Slots; ++i) {
        roster.SetCheck(i, SampleRoster::ticked(i));
        roster.SetName(i, SampleRoster::name(i));
        for (int j = 0; j < OctetCount; ++j)
            roster.SetOctet(i, j, SampleRoster::octet(i, j));
    }
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size() && file.flush();
}

// QSaveFile syncs the file it renames into place; the folder's entry as the save syncs it.
bool saveFileAlone(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return false;
    const int folder = ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(),
                              O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return false;
    ::fsync(folder);
    ::close(folder);
    return true;
}

const char *fileSystemName(const QString &path)
{
    struct statfs fs = {};
    if (::statfs(QFile::encodeName(path).constData(), &fs) != 0)
        return "unknown";
    switch (static_cast<unsigned long>(fs.f_type)) {
    case EXT4_SUPER_MAGIC:
        return "ext2/3/4";
    case TMPFS_MAGIC:
        return "tmpfs";
    case BTRFS_SUPER_MAGIC:
        return "btrfs";
    case XFS_SUPER_MAGIC:
        return "xfs";
    case OVERLAYFS_SUPER_MAGIC:
        return "overlay";
    case NFS_SUPER_MAGIC:
        return "nfs";
    default:
        return "another file system";
    }
}

void saveCommand()
{
    TempStore temp;
    LoadedSettings settings;
    Read_Logo_Setting(temp.store(), settings);
    Read_Remaining_Settings(temp.store(), settings, QSize(19200, 14400), QDate(2007, 3, 13));
    HostRoster roster;
    fillRoster(roster);
    const QString baselinePath = temp.dirPath() + QStringLiteral("/KIRODA/baseline.ini");

    constexpr int Repetitions = 300;
    std::vector<double> ours, alone, ratios;
    QElapsedTimer timer;
    bool failed = false;
    for (int r = 0; r < Repetitions; ++r) {
        roster.SetName(0, QStringLiteral("PC-%1").arg(r)); // a change to write each time
        timer.start();
        failed |= !roster.Save_Roster(temp.store());
        const double a = double(timer.nsecsElapsed());
        const QByteArray bytes = fileBytes(temp.path());
        timer.start();
        failed |= !saveFileAlone(baselinePath, bytes);
        const double b = double(timer.nsecsElapsed());
        ours.push_back(a);
        alone.push_back(b);
        ratios.push_back(a / b);
    }
    if (failed)
        std::printf("a write failed; the figures are not of a good run\n");
    std::printf("file system of the store's folder: %s\n", fileSystemName(temp.dirPath()));
    std::printf("Save_Roster of 240 keys into a file of %lld bytes, median of %d: %.3f ms; "
                "QSaveFile of the same bytes and a folder sync: %.3f ms\n",
                static_cast<long long>(fileBytes(temp.path()).size()), Repetitions,
                median(ours) / 1e6, median(alone) / 1e6);
    std::printf("save ratio Save_Roster / QSaveFile: median %.2fx (target <= 2x)\n",
                median(ratios));
}

// What one reading of the file took in a process of its own: wall time and the peak memory.
struct Cost
{
    double seconds = 0;
    double peakBytes = 0;
    bool ok = false;
};

// `kiroda --list --all` on the store of config, its output thrown away.
Cost listCost(const QString &config)
{
    QElapsedTimer timer;
    timer.start();
    const pid_t child = ::fork();
    if (child == 0) {
        ::setenv("XDG_CONFIG_HOME", QFile::encodeName(config).constData(), 1);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::dup2(null, 2);
        ::execl(KIRODA_PROGRAM, KIRODA_PROGRAM, "--list", "--all", static_cast<char *>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    rusage usage = {};
    ::wait4(child, &status, 0, &usage);
    Cost cost;
    cost.seconds = double(timer.nsecsElapsed()) / 1e9;
    cost.peakBytes = double(usage.ru_maxrss) * 1024;
    cost.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return cost;
}

// The resident memory of this process now, or at its peak.
double residentBytes(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(int(std::strlen(field))).trimmed().split(' ').first().toDouble() * 1024;
    }
    return 0;
}

// A start's reading (the store, then the start-up reading with its write of the defaults), in a
// child process: the growth of its resident memory from before the reading to the peak.
Cost startCost(const QString &path)
{
    int pipe[2];
    if (::pipe(pipe) != 0)
        return {};
    QElapsedTimer timer;
    timer.start();
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe[0]);
        const double before = residentBytes("VmRSS:");
        bool ok = false;
        {
            SettingsStore store(path);
            LoadedSettings settings;
            Read_Logo_Setting(store, settings);
            Read_Remaining_Settings(store, settings, QSize(19200, 14400), QDate(2007, 3, 13));
            HostRoster roster;
            roster.Load(settings);
            ok = store.fileCondition() == FileCondition::Readable && store.writable();
        }
        const double grown = residentBytes("VmHWM:") - before;
        const double sent[2] = {grown, ok ? 1.0 : 0.0};
        static_cast<void>(::write(pipe[1], sent, sizeof sent));
        ::_exit(0);
    }
    ::close(pipe[1]);
    double got[2] = {0, 0};
    const bool read = ::read(pipe[0], got, sizeof got) == ssize_t(sizeof got);
    ::close(pipe[0]);
    ::waitpid(child, nullptr, 0);
    Cost cost;
    cost.seconds = double(timer.nsecsElapsed()) / 1e9;
    cost.peakBytes = got[0];
    cost.ok = read && got[1] == 1.0;
    return cost;
}

// Files of size bytes that cost most per byte.
QByteArray shortKeys(qint64 size)
{
    QByteArray bytes = "[Computer_Name]\n";
    bytes.reserve(size);
    for (qint64 n = 0;; ++n) {
        const QByteArray line = 'k' + QByteArray::number(n, 36) + "=\n";
        if (bytes.size() + line.size() > size)
            break;
        bytes += line;
    }
    return bytes;
}

QByteArray shortLines(qint64 size)
{
    QByteArray bytes = "[Config]\nOptLogo=0\n";
    const QByteArray lines[] = {"\n", ";\n", "x\n", "[\n"};
    bytes.reserve(size);
    for (qint64 n = 0;; ++n) {
        const QByteArray &line = lines[n % 4];
        if (bytes.size() + line.size() > size)
            break;
        bytes += line;
    }
    return bytes;
}

QByteArray longTexts(qint64 size)
{
    QByteArray bytes = "[Config]\nOptLogo=0\n[Computer_Name]\n";
    const qint64 each = (size - 64 * 30) / 30;
    const QByteArray name = QByteArray("ｺﾝﾋﾟｭｰﾀ名").repeated(int(each / 27 + 1)).left(each);
    for (int i = 0; i < 30; ++i) {
        const QByteArray line = "OptCompName(" + QByteArray::number(i) + ")=" + name + '\n';
        if (bytes.size() + line.size() > size)
            break;
        bytes += line;
    }
    return bytes;
}

void fileAtTheLimit(qint64 size)
{
    // The yardstick: a store of a real size (a start's defaults and a roster).
    TempStore sample;
    {
        LoadedSettings settings;
        Read_Logo_Setting(sample.store(), settings);
        Read_Remaining_Settings(sample.store(), settings, QSize(19200, 14400), QDate(2007, 3, 13));
        HostRoster roster;
        fillRoster(roster);
        roster.Save_Roster(sample.store());
    }
    const QByteArray sampleBytes = sample.readRaw();
    const auto costs = [&](const QByteArray &bytes, Cost &list, Cost &start) {
        TempStore temp;
        temp.writeRaw(bytes);
        list = listCost(temp.dirPath());
        writeBytes(temp.path(), bytes); // the start below writes its defaults
        start = startCost(temp.path());
    };
    Cost sampleList, sampleStart;
    costs(sampleBytes, sampleList, sampleStart);
    std::printf("yardstick: a store of %lld bytes: --list %.3f s, %.1f MB; a start %.3f s, "
                "+%.1f MB\n",
                static_cast<long long>(sampleBytes.size()), sampleList.seconds,
                sampleList.peakBytes / 1e6, sampleStart.seconds, sampleStart.peakBytes / 1e6);
    const std::pair<const char *, QByteArray (*)(qint64)> kinds[] = {
        {"short keys of their own", shortKeys},
        {"short lines that are no keys", shortLines},
        {"30 long names", longTexts},
    };
    for (const auto &[label, make] : kinds) {
        // Room for the defaults a start writes back.
        const QByteArray bytes = make(size - 16 * 1024);
        Cost list, start;
        costs(bytes, list, start);
        const double mb = double(bytes.size());
        std::printf("a file of %lld bytes, %s:%s\n", static_cast<long long>(bytes.size()), label,
                    list.ok && start.ok ? "" : " (a reading FAILED)");
        std::printf("  --list: %.3f s, %.1fx its size above the yardstick (%.1f MB)\n",
                    list.seconds - sampleList.seconds, (list.peakBytes - sampleList.peakBytes) / mb,
                    list.peakBytes / 1e6);
        std::printf("  a start: %.3f s, %.1fx its size above the yardstick\n",
                    start.seconds - sampleStart.seconds,
                    (start.peakBytes - sampleStart.peakBytes) / mb);
    }
    std::printf("targets: at most 1 s and 10x the size\n");
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    saveCommand();
    qint64 size = IniFile::MaxFileSize;
    if (argc > 1)
        size = QByteArray(argv[1]).toLongLong(); // a smaller file, to compare
    fileAtTheLimit(size);
    return 0;
}
