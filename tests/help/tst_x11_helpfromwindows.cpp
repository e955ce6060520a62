// The help as the program's windows open it, on a real X server: F1 and the help menu of the
// main window, its toolbar button, the settings dialog's help for each tab, the network
// information window's help and the calendar's help while the calendar runs.
#include "HelpWindow.h"
#include "main_window/KIRODA.h"
#include "netinfo_window/NET_INFO.h"
#include "QtHelpViewer.h"
#include "settings_dialog/CALEND.h"
#include "settings_dialog/DesignTabWidget.h"
#include "settings_dialog/SETTEI.h"
#include "support/FixedAdapterSource.h"
#include "support/OpenWindows.h"
#include "support/TestContext.h"

#include <QHelpContentModel>
#include <QHelpContentWidget>
#include <QHelpEngine>
#include <QHelpIndexModel>
#include <QHelpIndexWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>
#include <QtTest>

namespace {
// A main window wired to a real help viewer over a test context. The declaration order is a rule:
// viewer is built from ctx.boxes and cache.path(), so cache and ctx must stand before it. Members
// are destroyed in reverse, and the window is deleted before any of them go.
struct Fixture
{
    Fixture() : viewer(&ctx.boxes, QStringLiteral(KIRODA_RUNTIME_DIR), cache.path())
    {
        // The window receives the context in its constructor, so help, adapters and the settings
        // reading come first.
        ctx.context.help = &viewer;
        ctx.context.adapters = &adapters;
        ctx.readSettings();
        window = new KIRODA(ctx.context);
        // A closed window deletes itself. The QPointer then turns null, and the delete in the
        // destructor does nothing instead of freeing the window twice.
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
        window->activateWindow();
    }
    ~Fixture() { delete window; }

    HelpWindow *help() const { return viewer.window(); }
    QTextBrowser *browser() const
    {
        return help() ? help()->findChild<QTextBrowser *>(QStringLiteral("helpBrowser")) : nullptr;
    }
    // Empty while no help window is open, so a title comparison fails cleanly instead of crashing.
    QString pageTitle() const { return browser() ? browser()->documentTitle() : QString(); }
    // Unlike browser(), this does not test for null: check help() with QVERIFY first.
    int helpTab() const
    {
        return help()->findChild<QTabWidget *>(QStringLiteral("helpTabs"))->currentIndex();
    }
    // Relies on trigger() returning while the dialog is still open. The result is null if no child
    // named SETTEI exists by then, so callers check it.
    SETTEI *openSettings()
    {
        window->actions().mnuOptSettei->trigger();
        return window->findChild<SETTEI *>(QStringLiteral("SETTEI"));
    }

    QTemporaryDir cache;
    TestContext ctx;
    FixedAdapterSource adapters;
    QtHelpViewer viewer;
    QPointer<KIRODA> window;
};
} // namespace

class TestHelpFromWindows : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void f1OpensTheIndexReadyForAKeyword();
    void contentsMenuItemAndToolbarButtonOpenTheContents();
    void settingsDialogHelpShowsTheTabsTopic_data();
    void settingsDialogHelpShowsTheTabsTopic();
    void networkInformationHelpShowsItsTopic();
    void calendarHelpAnswersWhileTheCalendarRuns();
};

// Runs after each test function and each data row, once the local Fixture is gone, so a window
// left behind fails the test that left it.
void TestHelpFromWindows::cleanup()
{
    QCOMPARE(Open_Windows(), QStringList());
}

void TestHelpFromWindows::f1OpensTheIndexReadyForAKeyword()
{
    Fixture f;
    // The menu's F1 shortcut answers only in an active window, so the key must wait for
    // activation.
    QVERIFY(QTest::qWaitForWindowActive(f.window));

    QTest::keyClick(f.window, Qt::Key_F1);

    QVERIFY(f.help());
    QCOMPARE(f.helpTab(), int(HelpWindow::IndexTab));
    QVERIFY(QTest::qWaitForWindowActive(f.help()));
    auto *keyword = f.help()->findChild<QLineEdit *>(QStringLiteral("helpKeyword"));
    QCOMPARE(keyword->text(), QString());
    // Focus follows the activation event, which may arrive later; the key clicks below go to
    // whichever widget has it.
    QTRY_VERIFY(keyword->hasFocus());
    // What the user types goes straight into the field and finds its page.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("firewall"));
    QCOMPARE(keyword->text(), QStringLiteral("firewall"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_COMPARE(f.pageTitle(), QStringLiteral("困ったときは"));
    // The title proves the page and the fragment proves the place in it: the keyword leads to the
    // anchor "firewall", not just to the top of the page.
    QCOMPARE(f.browser()->source().fragment(), QStringLiteral("firewall"));
}

void TestHelpFromWindows::contentsMenuItemAndToolbarButtonOpenTheContents()
{
    Fixture f;
    QVERIFY(QTest::qWaitForWindowActive(f.window));
    f.window->actions().mnuHelpContents_KeyWord[1]->trigger();
    QVERIFY(f.help());
    QCOMPARE(f.helpTab(), int(HelpWindow::ContentsTab));
    QCOMPARE(f.pageTitle(), QStringLiteral("Kiroda ヘルプ"));

    // The index now, then the toolbar's help button: back on the contents, same window.
    HelpWindow *first = f.help();
    f.window->actions().mnuHelpContents_KeyWord[0]->trigger();
    QCOMPARE(f.helpTab(), int(HelpWindow::IndexTab));
    auto *button = f.window->findChild<QWidget *>(QStringLiteral("Toolbar1_23"));
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(f.help(), first);
    QCOMPARE(f.helpTab(), int(HelpWindow::ContentsTab));
}

void TestHelpFromWindows::settingsDialogHelpShowsTheTabsTopic_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("title");
    QTest::newRow("tab 環境設定: topic 10027") << 0 << QStringLiteral("「環境設定」タブ");
    QTest::newRow("tab 初期設定: topic 10028") << 1 << QStringLiteral("「初期設定」タブ");
}

// The same help button is clicked in both rows; only the tab selected beforehand differs, so the
// title shows that the topic follows the current tab.
void TestHelpFromWindows::settingsDialogHelpShowsTheTabsTopic()
{
    QFETCH(int, tab);
    QFETCH(QString, title);

    Fixture f;
    SETTEI *settings = f.openSettings();
    QVERIFY(settings);
    settings->SSTab1->setCurrentIndex(tab);
    QTest::mouseClick(settings->Command1[3], Qt::LeftButton);

    QVERIFY(f.help());
    QCOMPARE(f.pageTitle(), title);
    QVERIFY(settings->isVisible()); // the dialog stays open beside the help
    QTest::mouseClick(settings->Command1[1], Qt::LeftButton);
}

void TestHelpFromWindows::networkInformationHelpShowsItsTopic()
{
    Fixture f;
    f.window->actions().mnuOptMAC_Address->trigger();
    auto *info = f.window->findChild<NET_INFO *>(QStringLiteral("NET_INFO"));
    QVERIFY(info);
    QTest::mouseClick(info->Command1[1], Qt::LeftButton);

    QVERIFY(f.help());
    QCOMPARE(f.pageTitle(), QStringLiteral("ネットワーク情報確認"));
    QTest::mouseClick(info->Command1[0], Qt::LeftButton);
}

void TestHelpFromWindows::calendarHelpAnswersWhileTheCalendarRuns()
{
    Fixture f;
    SETTEI *settings = f.openSettings();
    QVERIFY(settings);
    settings->SSTab1->setCurrentIndex(1);

    QString titleAfterClick;
    bool helpShown = false;
    // Queued before the click that opens the calendar, because that click does not return while
    // the modal calendar runs. The calendar's own event loop fires the timer, so the lambda works
    // inside it. If no calendar is active the lambda returns, helpShown stays false and the test
    // fails below.
    QTimer::singleShot(0, settings, [&] {
        auto *calendar = qobject_cast<CALEND *>(QApplication::activeModalWidget());
        if (!calendar)
            return;
        QTest::mouseClick(calendar->Command1[2], Qt::LeftButton);
        HelpWindow *help = f.help();
        // Results go to outer variables. A QVERIFY here would only leave the lambda, skipping the
        // click that closes the calendar, and the modal loop would go on.
        helpShown = help && help->isVisible();
        if (help) {
            QHelpContentModel *model = help->engine()->contentModel();
            // The help engine fills its contents model in the background. The wait, at most ten
            // seconds, is entered only if the model is still filling or empty, since a signal
            // already sent would not come again.
            if (model->isCreatingContents() || model->rowCount() == 0)
                QSignalSpy(model, &QHelpContentModel::contentsCreated).wait(10000);
            QHelpContentWidget *contents = help->engine()->contentWidget();
            // Without the recursive flag, match() looks only at the top-level entries, starting
            // from the first, and stops at one hit.
            const QModelIndexList found =
                contents->model()->match(contents->model()->index(0, 0), Qt::DisplayRole,
                                         QStringLiteral("困ったときは"), 1, Qt::MatchExactly);
            if (!found.isEmpty()) {
                // An entry outside the viewport would give a point where no click can reach it.
                contents->scrollTo(found.first());
                // Through the window system, as the user's click comes: a window that the
                // modal calendar blocks would never see it.
                const QPoint point =
                    contents->viewport()->mapTo(help, contents->visualRect(found.first()).center());
                QTest::mouseClick(help->windowHandle(), Qt::LeftButton, {}, point);
                titleAfterClick = f.pageTitle();
            }
        }
        // Stands outside the help branch, so the calendar is closed even when no help came up.
        QTest::mouseClick(calendar->Command1[1], Qt::LeftButton);
    });
    // Returns only after the lambda has closed the calendar, so the checks below see the final
    // values.
    QTest::mouseClick(settings->Command2[0], Qt::LeftButton);

    QVERIFY(helpShown);
    QCOMPARE(titleAfterClick, QStringLiteral("困ったときは"));
    QVERIFY(f.help() && f.help()->isVisible()); // the help outlives the calendar
    QTest::mouseClick(settings->Command1[1], Qt::LeftButton);
}

QTEST_MAIN(TestHelpFromWindows)
#include "tst_x11_helpfromwindows.moc"
