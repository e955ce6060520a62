// kiroda-screenshots <folder>: starts the program's real code on a sample roster (a settings
// file in a temporary folder, a fixed clock, two sample network adapters, a sample office
// network behind the presence doubles, the help file of the build) and saves a picture of each
// window into the folder: the main window, both tabs of the settings dialog, the calendar, the
// network information window, the power state window and its dialog 送信先の設定, the about box,
// the help window and the splash window; and what is drawn in the program's own font rather than a
// window's: the menus of the main window, a tooltip and a message box. Windows are opened the way a
// user opens them (menu items and buttons found by their names); one that cannot be found is
// skipped and named.
#include "SampleData.h"

#include "ApplicationIdentity.h"
#include "ApplicationLook.h"

#include "main_window/KIRODA.h"
#include "platform/QtMessageBoxes.h"
#include "ProgramStart.h"
#include "QtHelpViewer.h"
#include "splash/INITDISP.h"
#include "support/FakeLinkOpener.h"
#include "support/FixedAdapterSource.h"
#include "support/TestContext.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>

#include <cstdio>
#include <functional>

namespace {

class Shooter
{
public:
    explicit Shooter(QString folder) : m_folder(std::move(folder)) {}

    // A window that is brought to the front first; a tooltip is taken as it stands (it goes
    // when another window is activated).
    enum class Settle
    {
        Front,
        AsShown
    };

    bool save(QWidget *window, const QString &name, Settle how = Settle::Front)
    {
        if (!window) {
            skip(name, QStringLiteral("no window"));
            return false;
        }
        if (how == Settle::Front)
            settle(window);
        const QString file = QDir(m_folder).filePath(name + QStringLiteral(".png"));
        if (!window->grab().save(file)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
            ++m_failures;
            return false;
        }
        std::printf("saved   %s (%dx%d)\n", qPrintable(file), window->width(), window->height());
        ++m_saved;
        return true;
    }

    // Runs what opens a modal window; the picture is taken from inside its event loop.
    void saveModal(const QString &name, const std::function<void()> &open)
    {
        bool taken = false;
        QTimer poll;
        poll.setInterval(100);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal || taken)
                return;
            taken = true;
            save(modal, name);
            modal->close();
        });
        poll.start();
        open();
        if (!taken)
            skip(name, QStringLiteral("no modal window opened"));
    }

    void skip(const QString &name, const QString &why)
    {
        std::printf("skipped %s: %s\n", qPrintable(name), qPrintable(why));
        ++m_skipped;
    }

    int failures() const { return m_failures; }
    int saved() const { return m_saved; }
    int skipped() const { return m_skipped; }

private:
    static void settle(QWidget *window)
    {
        window->activateWindow();
        window->raise();
        (void)QTest::qWaitForWindowExposed(window, 2000);
        QTest::qWait(300); // late layouts, pictures loaded after the first paint
    }

    QString m_folder;
    int m_failures = 0;
    int m_saved = 0;
    int m_skipped = 0;
};

QAction *action(QWidget *window, const char *name)
{
    return window->findChild<QAction *>(QString::fromLatin1(name));
}

QWidget *topLevel(const char *objectName)
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *w : windows) {
        if (w->isVisible() && w->objectName() == QLatin1String(objectName))
            return w;
    }
    return nullptr;
}

// The newest visible top-level window that is none of the known ones.
QWidget *newTopLevel(const QList<QWidget *> &known)
{
    QWidget *found = nullptr;
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *w : windows) {
        if (w->isVisible() && !known.contains(w) && w->isWindow() && !w->inherits("QMenu") &&
            !w->inherits("QTipLabel"))
            found = w;
    }
    return found;
}

bool trigger(Shooter &shooter, QWidget *main, const char *name, const QString &shot)
{
    QAction *a = action(main, name);
    if (!a || !a->isEnabled()) {
        shooter.skip(shot, QStringLiteral("no menu item %1").arg(QLatin1String(name)));
        return false;
    }
    a->trigger();
    return true;
}

void settingsDialog(Shooter &shooter, QWidget *main)
{
    if (!trigger(shooter, main, "mnuOptSettei", QStringLiteral("settings_tab0")))
        return;
    QWidget *dialog = topLevel("SETTEI");
    auto *tabs = dialog ? dialog->findChild<QTabWidget *>(QStringLiteral("SSTab1")) : nullptr;
    if (!tabs) {
        shooter.save(dialog, QStringLiteral("settings"));
        shooter.skip(QStringLiteral("calendar"), QStringLiteral("no tabs in the settings dialog"));
    } else {
        for (int tab = 0; tab < tabs->count(); ++tab) {
            tabs->setCurrentIndex(tab);
            shooter.save(dialog, QStringLiteral("settings_tab%1").arg(tab));
        }
        // The calendar opens from the date button of group 1.
        QPushButton *dateButton = nullptr;
        for (int tab = 0; tab < tabs->count() && !dateButton; ++tab) {
            tabs->setCurrentIndex(tab);
            dateButton = dialog->findChild<QPushButton *>(QStringLiteral("Command2(0)"));
            if (dateButton && !dateButton->isVisible())
                dateButton = nullptr;
        }
        if (dateButton)
            shooter.saveModal(QStringLiteral("calendar"), [&] { dateButton->click(); });
        else
            shooter.skip(QStringLiteral("calendar"), QStringLiteral("no date button"));
    }
    if (dialog)
        dialog->close();
}

void networkInfo(Shooter &shooter, QWidget *main)
{
    const QList<QWidget *> before = QApplication::topLevelWidgets();
    if (!trigger(shooter, main, "mnuOptMAC_Address", QStringLiteral("netinfo")))
        return;
    QWidget *window = topLevel("NET_INFO");
    if (!window)
        window = newTopLevel(before);
    if (shooter.save(window, QStringLiteral("netinfo")))
        window->close();
}

// 送信先の設定 for the sample's computer on another network, opened by a double-click on its row.
void destination(Shooter &shooter, QWidget *powerState)
{
    auto *grid = powerState->findChild<QTableWidget *>(QStringLiteral("Grid1"));
    int row = -1;
    for (int r = 0; grid && r < grid->rowCount() && row < 0; ++r) {
        const QTableWidgetItem *name = grid->item(r, 1);
        if (name && name->text() == Sample_Names().value(Sample_Routed_Slot))
            row = r;
    }
    if (row < 0) {
        shooter.skip(QStringLiteral("destination"), QStringLiteral("no row of the sample's"));
        return;
    }
    const QRect cell = grid->visualRect(grid->model()->index(row, 1));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QWidget *dialog = topLevel("DEST_SET");
    if (shooter.save(dialog, QStringLiteral("destination")))
        dialog->close();
}

// The power state window over the sample network, once its round has an answer for every row.
void powerState(Shooter &shooter, QWidget *main)
{
    const QList<QWidget *> before = QApplication::topLevelWidgets();
    if (!trigger(shooter, main, "mnuOptPowerState", QStringLiteral("power_state")))
        return;
    QWidget *window = topLevel("POWER_STATE");
    if (!window)
        window = newTopLevel(before);
    auto *status = window ? window->findChild<QLabel *>(QStringLiteral("lblStatus")) : nullptr;
    if (status)
        (void)QTest::qWaitFor([status] { return status->text().isEmpty(); });
    if (!shooter.save(window, QStringLiteral("power_state")))
        return;
    destination(shooter, window);
    window->close();
}

// Each menu of the menu bar, opened as a click on its title opens it.
void menus(Shooter &shooter, KIRODA *main)
{
    QMenuBar *bar = main->menuBar();
    const QList<QAction *> titles = bar->actions();
    for (QAction *title : titles) {
        QMenu *menu = title->menu();
        if (!menu)
            continue;
        bar->setActiveAction(title);
        shooter.save(menu, QStringLiteral("menu_") + menu->objectName());
        menu->hide();
    }
}

// The tooltip of the first toolbar button, shown as a pause of the pointer over it shows it.
void tooltip(Shooter &shooter, QWidget *main)
{
    QToolButton *button = nullptr;
    const QList<QToolButton *> buttons = main->findChildren<QToolButton *>();
    for (QToolButton *b : buttons) {
        if (!button && b->isVisible() && !b->toolTip().isEmpty())
            button = b;
    }
    if (!button) {
        shooter.skip(QStringLiteral("tooltip"), QStringLiteral("no button with a tooltip"));
        return;
    }
    const QPoint at = button->rect().center();
    QHelpEvent pause(QEvent::ToolTip, at, button->mapToGlobal(at));
    QApplication::sendEvent(button, &pause);
    QWidget *tip = nullptr;
    (void)QTest::qWaitFor([&] {
        const QWidgetList windows = QApplication::topLevelWidgets();
        for (QWidget *w : windows) {
            if (w->isVisible() && w->inherits("QTipLabel"))
                tip = w;
        }
        return tip != nullptr;
    });
    shooter.save(tip, QStringLiteral("tooltip"), Shooter::Settle::AsShown);
    QToolTip::hideText();
}

// The exit question, asked of the sample's message boxes and shown by the program's real ones.
void messageBox(Shooter &shooter, QWidget *main, ScriptedMessageBoxes &boxes)
{
    boxes.setNextAnswer(BoxAnswer::Cancel);
    if (!trigger(shooter, main, "mnuFileEnd", QStringLiteral("message_box")) ||
        boxes.shown().isEmpty())
        return;
    const BoxRequest asked = boxes.shown().last().request;
    boxes.clear(); // asked by the tool, not by the sample
    QtMessageBoxes real;
    shooter.saveModal(QStringLiteral("message_box"), [&] { real.show(main, asked); });
}

void help(Shooter &shooter, QWidget *main)
{
    const QList<QWidget *> before = QApplication::topLevelWidgets();
    if (!trigger(shooter, main, "mnuHelpContents_KeyWord_1", QStringLiteral("help")))
        return;
    QWidget *window = newTopLevel(before);
    if (shooter.save(window, QStringLiteral("help")))
        window->close();
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    setApplicationIdentity(); // as the program sets itself up before its first window
    setApplicationLook();
    const QStringList args = QApplication::arguments();
    const QString folder = args.size() > 1 ? args.at(1) : QStringLiteral("docs/screenshots");
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "cannot make %s\n", qPrintable(folder));
        return 1;
    }
    Shooter shooter(folder);

    TestContext t;
    Write_Sample_Settings(t.temp.store());
    t.context.store = &t.temp.reopen();
    t.clock.set(QDateTime(QDate(2007, 3, 13), QTime(9, 30, 0)));
    FixedAdapterSource adapters(Sample_Adapters());
    FakeLinkOpener links;
    QTemporaryDir helpCache;
    QtHelpViewer helpViewer(&t.boxes, QStringLiteral(KIRODA_RUNTIME_DIR), helpCache.path());
    t.context.adapters = &adapters;
    t.context.links = &links;
    t.context.help = &helpViewer;
    // Files beside the program (drag cursors, help) are looked up in the current folder.
    QDir::setCurrent(QStringLiteral(KIRODA_RUNTIME_DIR));

    KIRODA *main = Program_Start(t.context);
    shooter.save(main, QStringLiteral("main_window"));
    menus(shooter, main);
    tooltip(shooter, main);
    messageBox(shooter, main, t.boxes);
    settingsDialog(shooter, main);
    networkInfo(shooter, main);
    Set_Sample_Presence(t.presence);
    powerState(shooter, main);
    if (action(main, "mnuHelpAbout"))
        shooter.saveModal(QStringLiteral("about"),
                          [&] { action(main, "mnuHelpAbout")->trigger(); });
    else
        shooter.skip(QStringLiteral("about"), QStringLiteral("no menu item mnuHelpAbout"));
    help(shooter, main);
    main->close();

    {
        INITDISP splash(nullptr, 60 * 1000);
        splash.show();
        shooter.save(&splash, QStringLiteral("splash"));
        splash.close();
    }

    // Message boxes the windows would have shown (the sample must not cause any).
    for (const QString &text : t.boxes.texts())
        std::printf("message box: %s\n", qPrintable(text));
    std::printf("%d saved, %d skipped\n", shooter.saved(), shooter.skipped());
    return shooter.failures() == 0 ? 0 : 1;
}
