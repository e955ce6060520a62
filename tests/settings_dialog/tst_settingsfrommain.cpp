// The settings dialog opened from the real main window: the options menu command opens the one
// instance, saved group names relabel the main window, the centring option moves it, and the
// dialog goes with the main window when that closes.
#include "main_window/KIRODA.h"
#include "settings_dialog/DesignTabWidget.h"
#include "settings_dialog/SETTEI.h"
#include "support/OpenWindows.h"
#include "support/TestContext.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QtTest>

namespace {
struct Fixture
{
    Fixture()
    {
        ctx.readSettings();
        window = new KIRODA(ctx.context);
        // Closing the window then deletes it, which dialogClosesWithTheMainWindow needs.
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
    }
    // The QPointer turns null when the window has already deleted itself, and deleting null does
    // nothing. The context is still alive here, since members are destroyed after this body.
    ~Fixture() { delete window; }
    // Triggers the menu command itself. Null means that the command is missing or disabled, or
    // that no dialog came up, so callers check the result first.
    SETTEI *openSettings()
    {
        QAction *command = window->actions().mnuOptSettei;
        if (!command || !command->isEnabled())
            return nullptr;
        command->trigger();
        return window->findChild<SETTEI *>(QStringLiteral("SETTEI"));
    }
    void click(QPushButton *button)
    {
        QTest::mouseClick(button, Qt::LeftButton);
        // Lets a dialog closed by the button be deleted at once, as no event loop runs here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    TestContext ctx;
    QPointer<KIRODA> window;
};
} // namespace

class TestSettingsFromMain : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void menuCommandOpensOneInstance();
    void savedNamesRelabelTheMainWindow();
    void centringMovesTheMainWindow();
    void dialogClosesWithTheMainWindow();
};

void TestSettingsFromMain::cleanup()
{
    QCOMPARE(Open_Windows(), QStringList());
}

void TestSettingsFromMain::menuCommandOpensOneInstance()
{
    Fixture f;
    SETTEI *first = f.openSettings();
    QVERIFY(first);
    QVERIFY(first->isVisible());
    QVERIFY(f.window->isEnabled()); // modeless: the main window stays usable
    // Triggering the command again must bring back the same dialog, not a second one.
    QCOMPARE(f.openSettings(), first);
    QCOMPARE(f.window->findChildren<SETTEI *>().size(), 1);
    f.click(first->Command1[1]);
}

void TestSettingsFromMain::savedNamesRelabelTheMainWindow()
{
    Fixture f;
    SETTEI *d = f.openSettings();
    QVERIFY(d);
    d->SSTab1->setCurrentIndex(SETTEI::InitialTab);
    // With everything selected, the first key typed replaces the old name.
    d->Text1[0]->selectAll();
    QTest::keyClicks(d->Text1[0], QStringLiteral("Office A"));
    f.click(d->Command1[0]);
    QVERIFY(!f.window->findChild<SETTEI *>());
    QCOMPARE(f.window->Frame1[0]->title(), QStringLiteral(" Office A "));
    QCOMPARE(f.window->Frame1[0]->toolTip(), QStringLiteral(" Office A "));
    // The menu title is the stored name, blanks included, followed by its access key: " Office A "
    // and "(&1)".
    QCOMPARE(f.window->actions().mnuFileGroup[0]->title(), QStringLiteral(" Office A (&1)"));
    QCOMPARE(f.window->Frame1[1]->title(), QStringLiteral(" Workgroup 2 "));
}

void TestSettingsFromMain::centringMovesTheMainWindow()
{
    Fixture f;
    SETTEI *d = f.openSettings();
    QVERIFY(d);
    // Moves the window well away from the centre, so that it cannot pass by already being there.
    f.window->move(5, 7);
    QVERIFY(!d->Check1[2]->isChecked());
    d->Check1[2]->click();
    f.click(d->Command1[2]);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // The outer frame is measured, and one pixel of rounding is allowed each way.
    const QPoint offCentre = f.window->frameGeometry().center() - screen.center();
    QVERIFY2(qAbs(offCentre.x()) <= 1 && qAbs(offCentre.y()) <= 1,
             qPrintable(QStringLiteral("%1,%2").arg(offCentre.x()).arg(offCentre.y())));
    QCOMPARE(f.ctx.settings.OptCent, QStringLiteral("1"));
    f.click(d->Command1[1]);
}

void TestSettingsFromMain::dialogClosesWithTheMainWindow()
{
    Fixture f;
    // A QPointer, because a plain pointer could not tell that the dialog has been destroyed.
    QPointer<SETTEI> d = f.openSettings();
    QVERIFY(d);
    f.window->close();
    // Closing only schedules the deletion; this carries it out before the checks.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!f.window);
    QVERIFY(!d); // no dialog left whose saves would reach a window that is gone
}

QTEST_MAIN(TestSettingsFromMain)
#include "tst_settingsfrommain.moc"
