// What the save command's one write of 240 keys costs (HostRoster::Save_Roster on a store that a
// start has filled), against writing the very bytes it leaves with QSaveFile alone, in the same
// folder and the same run. The roster changes before every save, so that each one writes.
#include "roster/HostRoster.h"
#include "settings/StartupReading.h"
#include "startup/Statistics.h"
#include "support/TempStore.h"

#include "SampleRoster.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <cstdio>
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

bool saveFileAlone(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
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
    std::printf("Save_Roster of 240 keys into a file of %lld bytes, median of %d: %.3f ms; "
                "QSaveFile of the same bytes: %.3f ms\n",
                static_cast<long long>(fileBytes(temp.path()).size()), Repetitions,
                median(ours) / 1e6, median(alone) / 1e6);
    std::printf("save ratio Save_Roster / QSaveFile: median %.2fx (target <= 2x)\n",
                median(ratios));
    return 0;
}
