// Start-up of the program to its main window shown, against an empty QMainWindow shown by the
// same build in the same run; and the peak memory of the program idle with its window open.
//
// Cold: a fresh process each time, from its spawn to the window exposed (what a user waits
// for): the real start-up routine over a settings file with a full roster, or an empty window.
// Warm: the same inside one process that has both shown before, so only the work of the start
// itself counts (reading the settings, building and loading the window).
//
//   bench_startup              the figures (medians of repetitions, ratios, peak memory)
//   bench_startup --grab FILE  saves a picture of the main window over a sample roster
//   bench_startup --warm-loop  starts the window 40 times in one process (for a profiler)
//   (children) --cold-program, --cold-empty, --idle-program, --idle-empty
#include "main_window/KIRODA.h"
#include "ProgramStart.h"
#include "settings/SettingsStore.h"
#include "settings/SettingsTable.h"
#include "support/TestContext.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMainWindow>
#include <QPixmap>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
constexpr int ColdRepetitions = 11;
constexpr int WarmRepetitions = 21;

// A roster with every slot but the last of each group filled, as a long-used installation has.
void fillStore(SettingsStore &store)
{
    SettingsStore::Batch batch(store);
    store.Save(Section::Config, QStringLiteral("OptLogo"), QStringLiteral("0"));
    store.Save(Section::Position, QStringLiteral("OptCent"), QStringLiteral("1"));
    const QStringList groups{QStringLiteral(" 経理部 "), QStringLiteral(" 開発 Lab "),
                             QStringLiteral(" サーバー室 ")};
    for (int g = 0; g < 3; ++g)
        store.Save(Section::Computer_Name, Key::Of(&LoadedSettings::OptGroupName, g), groups[g]);
    store.Save(Section::Config, Key::Of(&LoadedSettings::OptTimer, 1), QStringLiteral("1"));
    for (int i = 0; i < 30; ++i) {
        const bool empty = i % 10 == 9;
        store.Save(Section::Computer_Name, Key::Of(&LoadedSettings::OptCompOn, i),
                   QString::number(i % 3 != 2 && !empty));
        store.Save(Section::Computer_Name, Key::Of(&LoadedSettings::OptCompName, i),
                   empty ? QString() : QStringLiteral("PC-%1").arg(i + 1, 2, 10, QLatin1Char('0')));
        for (int j = 0; j < 6; ++j) {
            const int octet = j == 0 ? 0 : (j * 37 + i * 11) % 256;
            store.Save(Section::MAC_Address, Key::Of(&LoadedSettings::OptMAC_Add, j, i),
                       empty ? QString()
                             : QStringLiteral("%1").arg(octet, 2, 16, QLatin1Char('0')).toUpper());
        }
    }
}

qint64 vmHwmKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QString text = QString::fromLatin1(status.readAll());
    const auto match = QRegularExpression(QStringLiteral("VmHWM:\\s*(\\d+)")).match(text);
    return match.hasMatch() ? match.captured(1).toLongLong() : -1;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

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

// --- children -----------------------------------------------------------------------------

// The real start-up over the settings file in $XDG_CONFIG_HOME; prints when the window shows.
int coldChild(bool program)
{
    QWidget *window = nullptr;
    if (program) {
        Program_Start();
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->objectName() == QLatin1String("KIRODA"))
                window = w;
        }
    } else {
        window = new QMainWindow;
        window->show();
    }
    untilExposed(window);
    std::printf("shown\n");
    std::fflush(stdout);
    std::_Exit(0);
}

int idleChild(bool program)
{
    QWidget *window = nullptr;
    if (program) {
        Program_Start();
        window = QApplication::topLevelWidgets().value(0);
    } else {
        window = new QMainWindow;
        window->show();
    }
    untilExposed(window);
    QTest::qWait(1000); // idle with the window open, its timer running
    std::printf("%lld\n", static_cast<long long>(vmHwmKb()));
    std::fflush(stdout);
    std::_Exit(0);
}

// --- parent ---------------------------------------------------------------------------------

QProcessEnvironment childEnvironment(const QString &configHome)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
    // The lock and socket of the one program per settings file go with the settings.
    const QString runtime = configHome + QStringLiteral("/run");
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    return env;
}

double coldOnce(const QString &mode, const QString &configHome)
{
    QProcess child;
    child.setProcessEnvironment(childEnvironment(configHome));
    QElapsedTimer clock;
    clock.start();
    child.start(QCoreApplication::applicationFilePath(), {mode});
    while (!child.canReadLine() && child.state() != QProcess::NotRunning)
        child.waitForReadyRead(10000);
    const double ms = clock.nsecsElapsed() / 1e6;
    child.waitForFinished(10000);
    return ms;
}

qint64 idleOnce(const QString &mode, const QString &configHome)
{
    QProcess child;
    child.setProcessEnvironment(childEnvironment(configHome));
    child.start(QCoreApplication::applicationFilePath(), {mode});
    child.waitForFinished(60000);
    return QString::fromLatin1(child.readAllStandardOutput()).trimmed().toLongLong();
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

double warmEmptyOnce()
{
    QElapsedTimer clock;
    clock.start();
    auto *window = new QMainWindow;
    window->show();
    untilExposed(window);
    const double ms = clock.nsecsElapsed() / 1e6;
    delete window;
    return ms;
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

int measure()
{
    QTemporaryDir configHome;
    {
        SettingsStore store(configHome.path() + QStringLiteral("/KIRODA/KIRODA.ini"));
        fillStore(store);
    }
    const QString home = configHome.path();

    coldOnce(QStringLiteral("--cold-program"), home); // warms the disk cache
    coldOnce(QStringLiteral("--cold-empty"), home);
    std::vector<double> coldProgram;
    std::vector<double> coldEmpty;
    for (int n = 0; n < ColdRepetitions; ++n) {
        coldProgram.push_back(coldOnce(QStringLiteral("--cold-program"), home));
        coldEmpty.push_back(coldOnce(QStringLiteral("--cold-empty"), home));
    }

    TestContext test;
    fillStore(test.temp.store());
    warmProgramOnce(test); // fonts, style and pictures loaded once
    warmEmptyOnce();
    std::vector<double> warmProgram;
    std::vector<double> warmEmpty;
    for (int n = 0; n < WarmRepetitions; ++n) {
        warmProgram.push_back(warmProgramOnce(test));
        warmEmpty.push_back(warmEmptyOnce());
    }

    const double cp = median(coldProgram);
    const double ce = median(coldEmpty);
    const double wp = median(warmProgram);
    const double we = median(warmEmpty);
    std::printf("platform %s\n", qPrintable(QGuiApplication::platformName()));
    std::printf("cold start, process spawn to window shown (median of %d):\n", ColdRepetitions);
    std::printf("  program, full roster:  %7.2f ms\n", cp);
    std::printf("  empty QMainWindow:     %7.2f ms\n", ce);
    std::printf("  ratio:                 %7.2fx (target <= 1.5x)\n", cp / ce);
    std::printf("warm, within one process (median of %d):\n", WarmRepetitions);
    std::printf("  program, full roster:  %7.2f ms\n", wp);
    std::printf("  empty QMainWindow:     %7.2f ms\n", we);
    std::printf("  ratio:                 %7.2fx\n", wp / we);
    std::printf("peak memory (VmHWM), idle with the window open:\n");
    std::printf("  program:               %7lld kB\n",
                static_cast<long long>(idleOnce(QStringLiteral("--idle-program"), home)));
    std::printf("  empty QMainWindow:     %7lld kB\n",
                static_cast<long long>(idleOnce(QStringLiteral("--idle-empty"), home)));
    return 0;
}
} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KIRODA"));
    const QStringList args = QCoreApplication::arguments();
    const QString mode = args.value(1);
    if (mode == QLatin1String("--grab") && args.size() > 2)
        return grab(args[2]);
    if (mode == QLatin1String("--cold-program") || mode == QLatin1String("--cold-empty"))
        return coldChild(mode == QLatin1String("--cold-program"));
    if (mode == QLatin1String("--idle-program") || mode == QLatin1String("--idle-empty"))
        return idleChild(mode == QLatin1String("--idle-program"));
    if (mode == QLatin1String("--warm-loop")) {
        TestContext test;
        fillStore(test.temp.store());
        for (int n = 0; n < 40; ++n)
            warmProgramOnce(test);
        return 0;
    }
    return measure();
}
