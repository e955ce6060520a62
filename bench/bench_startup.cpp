// Start-up of the program to its main window shown, against an empty QMainWindow shown by the
// same build in the same run; and the peak memory of the program idle with its window open.
//
//   bench_startup              the figures (median of repetitions, ratio, peak memory)
//   bench_startup --idle       (child) starts the program, idles, prints its VmHWM in kB
//   bench_startup --idle-empty (child) the same with an empty QMainWindow
//   bench_startup --grab FILE  saves a picture of the main window with a sample roster
#include "app/ProgramStart.h"
#include "settings/SettingsKeys.h"
#include "settings/SettingsStore.h"
#include "support/TestContext.h"
#include "ui/main_window/KIRODA.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMainWindow>
#include <QPixmap>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
constexpr int Repetitions = 21;

// A roster with every slot filled, as a long-used installation has it.
void fillStore(SettingsStore &store)
{
    store.Save(Section::Config, QStringLiteral("OptLogo"), QStringLiteral("0"));
    store.Save(Section::Position, QStringLiteral("OptCent"), QStringLiteral("1"));
    const QStringList groups{QStringLiteral(" 経理部 "), QStringLiteral(" 開発 Lab "),
                             QStringLiteral(" サーバー室 ")};
    for (int g = 0; g < 3; ++g)
        store.Save(Section::Computer_Name, Key::OptGroupName(g), groups[g]);
    store.Save(Section::Config, Key::OptTimer(1), QStringLiteral("1"));
    for (int i = 0; i < 30; ++i) {
        store.Save(Section::Computer_Name, Key::OptCompOn(i), QString::number(i % 3 != 2));
        store.Save(Section::Computer_Name, Key::OptCompName(i),
                   i % 10 == 9 ? QString()
                               : QStringLiteral("PC-%1").arg(i + 1, 2, 10, QLatin1Char('0')));
        for (int j = 0; j < 6; ++j) {
            const int octet = j == 0 ? 0 : (j * 37 + i * 11) % 256;
            store.Save(Section::MAC_Address, Key::OptMAC_Add(j, i),
                       i % 10 == 9
                           ? QString()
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

double startProgramOnce(TestContext &test)
{
    test.temp.reopen();
    test.context.store = &test.temp.store();
    QElapsedTimer clock;
    clock.start();
    KIRODA *window = Program_Start(test.context);
    if (!QTest::qWaitForWindowExposed(window))
        std::fprintf(stderr, "main window not exposed\n");
    const double ms = clock.nsecsElapsed() / 1e6;
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return ms;
}

double showEmptyOnce()
{
    QElapsedTimer clock;
    clock.start();
    auto *window = new QMainWindow;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    if (!QTest::qWaitForWindowExposed(window))
        std::fprintf(stderr, "empty window not exposed\n");
    const double ms = clock.nsecsElapsed() / 1e6;
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return ms;
}

qint64 idleChild(const QString &mode)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {mode});
    child.waitForFinished(60000);
    return QString::fromLatin1(child.readAllStandardOutput()).trimmed().toLongLong();
}

int idle(bool program)
{
    TestContext test;
    fillStore(test.temp.store());
    QMainWindow *window = nullptr;
    if (program) {
        window = Program_Start(test.context);
    } else {
        window = new QMainWindow;
        window->show();
    }
    if (!QTest::qWaitForWindowExposed(window))
        std::fprintf(stderr, "window not exposed\n");
    QTest::qWait(1000); // idle with the window open
    std::printf("%lld\n", static_cast<long long>(vmHwmKb()));
    return 0;
}

int grab(const QString &file)
{
    TestContext test;
    fillStore(test.temp.store());
    KIRODA *window = Program_Start(test.context);
    window->activateWindow();
    if (!QTest::qWaitForWindowExposed(window))
        std::fprintf(stderr, "window not exposed\n");
    QTest::qWait(300);
    const bool saved = window->grab().save(file);
    std::printf("%s %s (%dx%d)\n", saved ? "saved" : "could not save", qPrintable(file),
                window->width(), window->height());
    return saved ? 0 : 1;
}
} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() > 2 && args[1] == QLatin1String("--grab"))
        return grab(args[2]);
    if (args.size() > 1 && args[1] == QLatin1String("--idle"))
        return idle(true);
    if (args.size() > 1 && args[1] == QLatin1String("--idle-empty"))
        return idle(false);

    TestContext test;
    fillStore(test.temp.store());
    startProgramOnce(test); // warm-up: fonts, style, pictures
    showEmptyOnce();
    std::vector<double> program;
    std::vector<double> empty;
    for (int n = 0; n < Repetitions; ++n) {
        program.push_back(startProgramOnce(test));
        empty.push_back(showEmptyOnce());
    }
    const double p = median(program);
    const double e = median(empty);
    std::printf("platform %s, %d repetitions (medians)\n",
                qPrintable(QGuiApplication::platformName()), Repetitions);
    std::printf("start-up to main window shown: %.2f ms\n", p);
    std::printf("empty QMainWindow shown:       %.2f ms\n", e);
    std::printf("ratio: %.2fx (target <= 1.5x)\n", p / e);
    const qint64 programKb = idleChild(QStringLiteral("--idle"));
    const qint64 emptyKb = idleChild(QStringLiteral("--idle-empty"));
    std::printf("peak memory idle, window open: %lld kB (empty QMainWindow: %lld kB)\n",
                static_cast<long long>(programKb), static_cast<long long>(emptyKb));
    return 0;
}
