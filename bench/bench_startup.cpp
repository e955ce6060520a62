// Start-up of the program against two yardsticks built in the same tree, each a small program of
// its own that links only Qt (bench/baselines/):
//   baseline-label  a window of the same size with one Japanese label in IPAGothic, the floor of
//                   any Japanese window (Qt, the platform and fontconfig are paid);
//   baseline-plain  the main window's controls built the plain way (210 line edits, 150 "-"
//                   labels, 30 check boxes, 3 frames, 4 menus, the SVG toolbar and window icon,
//                   the status bar).
// Every program is started the same way: forked by this benchmark with the first-paint probe
// preloaded (bench/probe/FirstPaintProbe.cpp), which reports the moment the main window's first
// repaint has been flushed (and, under X11, drawn by the server). The program is the real
// executable over a settings file with the sample roster; the baselines show the same texts.
//
// Cold start: from the fork to the first paint, offscreen and under an Xvfb of the benchmark's
// own; the programs take turns in every round (the first of the round rotating), and a ratio is
// the median of the rounds' ratios. Idle memory: the resident set 2 s after the first paint.
// Wake-ups: context switches and timer events of the idle programs (optional, it takes minutes).
// Warm: the start-up routine inside one process that has shown the window before.
//
//   bench_startup                  cold start, idle memory and warm start
//   bench_startup --wakeups [S]    also the wake-ups of the idle programs over S seconds (120;
//                                  KIRODA_BENCH_WAKEUPS=1 in the environment does the same)
//   bench_startup --runs N         rounds of the cold start (21)
//   bench_startup --only P         only offscreen or only xcb
//   bench_startup --program PATH   another build of the program measured alongside (repeatable)
//   bench_startup --callgrind DIR [N]  instructions of each start to its first paint (callgrind,
//                                  offscreen unless --only xcb), with the N costliest functions
//   bench_startup --grab FILE      saves a picture of the main window over the sample roster
//   bench_startup --warm-loop      starts the window 40 times in one process (for a profiler)
#include "ApplicationLook.h"
#include "main_window/KIRODA.h"
#include "ProgramStart.h"
#include "SampleRoster.h"
#include "settings/SettingsStore.h"
#include "settings/SettingsTable.h"
#include "startup/ColdStart.h"
#include "startup/Instructions.h"
#include "startup/OwnXServer.h"
#include "startup/Statistics.h"
#include "startup/Wakeups.h"
#include "support/TestContext.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

using namespace Bench;

namespace {
constexpr int DefaultRuns = 21;
constexpr int WarmRepetitions = 21;

void fillStore(SettingsStore &store)
{
    SettingsStore::Batch batch(store);
    store.Save(Section::Config, QStringLiteral("OptLogo"), QStringLiteral("0"));
    store.Save(Section::Position, QStringLiteral("OptCent"), QStringLiteral("1"));
    for (int g = 0; g < 3; ++g)
        store.Save(Section::Computer_Name, Key::Of(&LoadedSettings::OptGroupName, g),
                   SampleRoster::groupName(g));
    store.Save(Section::Config, Key::Of(&LoadedSettings::OptTimer, 1), QStringLiteral("1"));
    for (int i = 0; i < SampleRoster::Slots; ++i) {
        store.Save(Section::Computer_Name, Key::Of(&LoadedSettings::OptCompOn, i),
                   QString::number(SampleRoster::ticked(i)));
        store.Save(Section::Computer_Name, Key::Of(&LoadedSettings::OptCompName, i),
                   SampleRoster::name(i));
        for (int j = 0; j < 6; ++j)
            store.Save(Section::MAC_Address, Key::Of(&LoadedSettings::OptMAC_Add, j, i),
                       SampleRoster::octet(i, j));
    }
}

// --- what is started ------------------------------------------------------------------------

struct Options
{
    int runs = DefaultRuns;
    int wakeupSeconds = 0;
    QString callgrindFolder;
    int callgrindTop = 40;
    std::vector<std::string> platforms{"offscreen", "xcb"};
    std::vector<std::string> extraPrograms;
};

// The program first, then any other builds of it, the two baselines last.
Subjects subjects(const Options &options, const std::string &configHome)
{
    const auto program = [&](const std::string &name, const std::string &path) {
        Subject s{name, {}};
        s.launch.program = path;
        s.launch.environment["XDG_CONFIG_HOME"] = configHome;
        // The program's lock and socket (one program per settings file) go with the settings.
        s.launch.environment["XDG_RUNTIME_DIR"] = configHome + "/run";
        return s;
    };
    Subjects list{program("kiroda", KIRODA_PROGRAM)};
    for (size_t n = 0; n < options.extraPrograms.size(); ++n)
        list.push_back(program("program " + std::to_string(n + 2), options.extraPrograms[n]));
    list.push_back(program("baseline-label", KIRODA_BASELINE_LABEL));
    list.push_back(program("baseline-plain", KIRODA_BASELINE_PLAIN));
    return list;
}

// --- warm start and the picture -------------------------------------------------------------

// Spins the event loop (without the 10 ms naps of QTest's waits) until the window is exposed.
void untilExposed(QWidget *window)
{
    QElapsedTimer limit;
    limit.start();
    while (!(window->windowHandle() && window->windowHandle()->isExposed())) {
        QCoreApplication::processEvents();
        if (limit.elapsed() > 10000) {
            std::fprintf(stderr, "window not exposed\n");
            return;
        }
    }
    QCoreApplication::processEvents(); // its first paint
}

double warmProgramOnce(TestContext &test)
{
    test.temp.reopen(); // the file is read afresh, as at a start
    test.context.store = &test.temp.store();
    QElapsedTimer clock;
    clock.start();
    KIRODA *window = Program_Start(test.context);
    untilExposed(window);
    const double ms = clock.nsecsElapsed() / 1e6;
    window->endProcess = [] {
    };
    delete window; // not closed: closing would write the position
    return ms;
}

void reportWarmStart()
{
    TestContext test;
    fillStore(test.temp.store());
    warmProgramOnce(test); // fonts, style and pictures loaded once
    std::vector<double> warm;
    for (int n = 0; n < WarmRepetitions; ++n)
        warm.push_back(warmProgramOnce(test));
    std::printf("warm start under %s, the start-up routine to the window shown in a process that "
                "has shown it before (median of %d): %.2f ms\n",
                qPrintable(QGuiApplication::platformName()), WarmRepetitions, median(warm));
}

int grab(const QString &file)
{
    TestContext test;
    fillStore(test.temp.store());
    KIRODA *window = Program_Start(test.context);
    window->activateWindow();
    untilExposed(window);
    QTest::qWait(300);
    const bool saved = window->grab().save(file);
    std::printf("%s %s (%dx%d)\n", saved ? "saved" : "could not save", qPrintable(file),
                window->width(), window->height());
    return saved ? 0 : 1;
}

// --- the whole run --------------------------------------------------------------------------

int measure(const Options &options)
{
    QTemporaryDir configHome;
    {
        SettingsStore store(configHome.path() + QStringLiteral("/KIRODA/KIRODA.ini"));
        fillStore(store);
    }
    const QString runtime = configHome.path() + QStringLiteral("/run");
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const Subjects list = subjects(options, configHome.path().toStdString());
    for (const Subject &subject : list)
        std::printf("%-16s %s\n", subject.name.c_str(), subject.launch.program.c_str());

    std::unique_ptr<OwnXServer> x;
    std::vector<Platform> platforms;
    std::vector<std::string> names = options.platforms;
    if (!options.callgrindFolder.isEmpty())
        names.resize(1); // one platform, the first given
    for (const std::string &name : names) {
        if (name != "xcb") {
            platforms.push_back({name, {}});
            continue;
        }
        x = std::make_unique<OwnXServer>();
        if (x->display().empty())
            std::printf("xcb: skipped, %s\n", x->why().c_str());
        else
            platforms.push_back({name, x->display()});
    }
    if (!options.callgrindFolder.isEmpty()) {
        const bool done =
            !platforms.empty() && reportInstructions(list, platforms.front(),
                                                     options.callgrindFolder, options.callgrindTop);
        return done ? 0 : 1;
    }
    for (const Platform &platform : platforms) {
        reportColdStart(list, platform, options.runs);
        reportIdleMemory(list, platform);
    }
    if (options.wakeupSeconds > 0)
        reportWakeups(list, platforms, options.wakeupSeconds);
    else
        std::printf("wake-ups of the idle programs: not measured (make bench WAKEUPS=1, or "
                    "bench_startup --wakeups)\n");
    reportWarmStart();
    return 0;
}

Options parse(const QStringList &args, bool &ok)
{
    Options options;
    ok = true;
    const QByteArray wakeups = qgetenv("KIRODA_BENCH_WAKEUPS");
    if (!wakeups.isEmpty() && wakeups != "0")
        options.wakeupSeconds = 120;
    for (qsizetype n = 1; n < args.size(); ++n) {
        const QString &arg = args[n];
        const bool hasValue = n + 1 < args.size() && !args[n + 1].startsWith(QLatin1Char('-'));
        if (arg == QLatin1String("--runs") && hasValue) {
            options.runs = std::max(1, args[++n].toInt());
        } else if (arg == QLatin1String("--wakeups")) {
            options.wakeupSeconds = hasValue ? std::max(1, args[++n].toInt()) : 120;
        } else if (arg == QLatin1String("--only") && hasValue) {
            options.platforms = {args[++n].toStdString()};
        } else if (arg == QLatin1String("--callgrind") && hasValue) {
            options.callgrindFolder = args[++n];
            if (n + 1 < args.size() && !args[n + 1].startsWith(QLatin1Char('-')))
                options.callgrindTop = std::max(1, args[++n].toInt());
        } else if (arg == QLatin1String("--program") && hasValue) {
            options.extraPrograms.push_back(args[++n].toStdString());
        } else {
            std::fprintf(stderr, "bench_startup: unknown argument %s\n", qPrintable(arg));
            ok = false;
        }
    }
    return options;
}
} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KIRODA"));
    setApplicationLook(); // the warm start and the picture as the program shows its window
    const QStringList args = QCoreApplication::arguments();
    const QString mode = args.value(1);
    if (mode == QLatin1String("--grab") && args.size() > 2)
        return grab(args[2]);
    if (mode == QLatin1String("--warm-loop")) {
        TestContext test;
        fillStore(test.temp.store());
        for (int n = 0; n < 40; ++n)
            warmProgramOnce(test);
        return 0;
    }
    bool ok = false;
    const Options options = parse(args, ok);
    return ok ? measure(options) : 2;
}
