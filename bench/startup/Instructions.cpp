/*
 * Runs the subjects under callgrind up to their first paint and prints where the instructions
 * went. For each, reportInstructions makes valgrind the program and the subject its argument,
 * waits for the probe's line and then for the exit, and only then reads the file callgrind leaves.
 * callgrindTotal takes the total from that file, while annotate runs callgrind_annotate on it
 * twice, for inclusive and for own costs. The closing table needs all totals, since it divides by
 * the last one.
 */
#include "startup/Instructions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <algorithm>
#include <cstdio>
#include <map>

namespace Bench {
namespace {
// The total of a callgrind output file ("summary:" or "totals:").
long long callgrindTotal(const QString &file)
{
    QFile out(file);
    if (!out.open(QIODevice::ReadOnly))
        return -1;
    // Stays -1 when no total line is found; if there are several, the last one counts. The text
    // after the colon must be a single number, or toLongLong gives 0.
    long long total = -1;
    while (!out.atEnd()) {
        const QByteArray line = out.readLine().trimmed();
        if (line.startsWith("summary:") || line.startsWith("totals:"))
            total = line.mid(line.indexOf(':') + 1).trimmed().toLongLong();
    }
    return total;
}

// callgrind_annotate's lines "N (P%)  file:function [object]" of a callgrind file.
struct CostLine
{
    long long instructions = 0;
    double percent = 0;
    QString function;
    QString object;
};

// Inclusive costs contain those of the called functions, so these lines overlap and must not be
// summed; own costs can be.
std::vector<CostLine> annotate(const QString &tool, const QString &file, bool inclusive)
{
    QProcess run;
    run.start(tool, {QStringLiteral("--inclusive=%1").arg(inclusive ? u"yes" : u"no"),
                     QStringLiteral("--threshold=100"), QStringLiteral("--auto=no"), file});
    // The result is not checked: after two minutes the output so far is parsed, and a tool that
    // did not start gives no lines.
    run.waitForFinished(120000);
    std::vector<CostLine> lines;
    // "1,234 (12.3%)  a.c:main [/lib/libx.so]" yields "1,234", "12.3", "a.c:main" and
    // "/lib/libx.so". The lazy third group leaves the bracket to the optional fourth, which is
    // empty when there is none.
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*([0-9,]+) \\(\\s*([0-9.]+)%\\)\\s+(.*?)(?: \\[(.*)\\])?$"));
    for (const QString &text : QString::fromLocal8Bit(run.readAllStandardOutput()).split(u'\n')) {
        const auto match = pattern.match(text);
        // The totals line has the same shape and would count everything twice in the sums by
        // library.
        if (!match.hasMatch() || match.captured(3).contains(QLatin1String("PROGRAM TOTALS")))
            continue;
        lines.push_back({match.captured(1).remove(u',').toLongLong(), match.captured(2).toDouble(),
                         match.captured(3), match.captured(4)});
    }
    return lines;
}
} // namespace

bool reportInstructions(const Subjects &list, const Platform &platform, const QString &folder,
                        int top)
{
    const QString valgrind = QStandardPaths::findExecutable(QStringLiteral("valgrind"));
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("callgrind_annotate"));
    if (valgrind.isEmpty() || tool.isEmpty() || !QDir().mkpath(folder)) {
        std::printf("callgrind: needs valgrind and a folder for its files\n");
        return false;
    }
    std::vector<std::pair<std::string, long long>> totals;
    for (const Subject &subject : list) {
        const QString file = QDir(folder).absoluteFilePath(QString::fromStdString(subject.name) +
                                                           QStringLiteral(".callgrind"));
        {
            // Once without the profiler: a first start writes the settings it misses.
            ProbedProcess settle(on(platform, subject.launch), KIRODA_PROBE_LIBRARY);
            settle.firstPaintMs();
        }
        Launch launch = on(platform, subject.launch);
        // The process ends itself at the first paint, so the count stops there and callgrind
        // writes its file.
        launch.environment["KIRODA_PROBE_EXIT"] = "1";
        // The program's path must go into the arguments before the next statement replaces it with
        // valgrind's.
        launch.arguments = {"--tool=callgrind", "--callgrind-out-file=" + file.toStdString(),
                            launch.program};
        launch.program = valgrind.toStdString();
        ProbedProcess process(launch, KIRODA_PROBE_LIBRARY);
        if (!process.firstPaintMs(600000) || !process.waitForExit(60000)) {
            std::printf("callgrind: %s did not paint\n", subject.name.c_str());
            return false;
        }
        totals.emplace_back(subject.name, callgrindTotal(file));
        std::printf("== %s: %.1f M instructions from exec to first paint (%s)\n",
                    subject.name.c_str(), totals.back().second / 1e6, qPrintable(file));
        int shown = 0;
        for (const CostLine &line : annotate(tool, file, true)) {
            // Leaves out impossible shares, functions known only by address, and the names with an
            // apostrophe that callgrind gives to recursion levels.
            if (line.percent > 100 || line.function.contains(QLatin1String("???:0x")) ||
                line.function.contains(QLatin1String("'")))
                continue;
            std::printf("  %7.2f M %5.1f%%  %s\n", line.instructions / 1e6, line.percent,
                        qPrintable(line.function));
            // Only printed lines count towards `top`; with 0 or less the loop never stops early.
            if (++shown == top)
                break;
        }
        std::map<QString, long long> byObject;
        // Libraries are keyed by file name alone, so equal names from different folders share one
        // sum.
        for (const CostLine &line : annotate(tool, file, false))
            byObject[line.object.isEmpty() ? QStringLiteral("(object not named)")
                                           : QFileInfo(line.object).fileName()] +=
                line.instructions;
        std::vector<std::pair<long long, QString>> objects;
        for (const auto &[object, instructions] : byObject)
            objects.emplace_back(instructions, object);
        // Sorting through reverse iterators puts the largest count first.
        std::sort(objects.rbegin(), objects.rend());
        std::printf("  by library (own instructions):\n");
        for (size_t n = 0; n < objects.size() && n < 14; ++n)
            std::printf("  %7.2f M  %s\n", objects[n].first / 1e6, qPrintable(objects[n].second));
        std::fflush(stdout);
    }
    std::printf("instructions, exec to first paint (%s):\n", platform.name.c_str());
    // The divisor is the last subject, which therefore has to be the plain baseline; its own row
    // shows 1.000x.
    for (const auto &[name, total] : totals)
        std::printf("  %-30s %6.1f M  (%.3fx baseline-plain)\n", name.c_str(), total / 1e6,
                    double(total) / double(totals.back().second));
    return true;
}
} // namespace Bench
