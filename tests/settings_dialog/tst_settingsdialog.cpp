// The settings dialog as the user meets it: opening and loading, the four buttons, the two save
// routines against a real INI file, the main window's relabelling and centring, and the single
// instance.
#include "help/HelpViewer.h"
#include "settings/SettingsKeys.h"
#include "support/FakeMainWindowLink.h"
#include "support/TestContext.h"
#include "ui/settings_dialog/SETTEI.h"
#include "ui/WindowOpeners.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

namespace {
class RecordingHelp final : public HelpViewer
{
public:
    void Show_Index(QWidget *) override {}
    void Show_Contents(QWidget *) override {}
    void Show_Topic(QWidget *owner, int topicId) override { topics.append({owner, topicId}); }
    QList<QPair<QWidget *, int>> topics;
};

// A context over a fresh INI file after the start-up reading, a fake main window and a way to
// open and drive the dialog.
struct Fixture
{
    Fixture()
    {
        ctx.readSettings(QSize(12000, 9000));
        ctx.context.help = &help;
    }
    SETTEI *open()
    {
        Show_Settings_Dialog(main, ctx.context);
        return dialog();
    }
    SETTEI *dialog() { return main.window.findChild<SETTEI *>(QStringLiteral("SETTEI")); }
    template <class T> T *control(const QString &name)
    {
        T *found = dialog() ? dialog()->findChild<T *>(name) : nullptr;
        if (!found)
            qWarning("no control %s", qPrintable(name));
        return found;
    }
    void click(const QString &button)
    {
        QPushButton *b = control<QPushButton>(button);
        QVERIFY(b && b->isVisible() && b->isEnabled());
        QTest::mouseClick(b, Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void showTab(int index)
    {
        QTabBar *bar = control<QTabWidget>(QStringLiteral("SSTab1"))->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
        QCOMPARE(control<QTabWidget>(QStringLiteral("SSTab1"))->currentIndex(), index);
    }
    void typeName(int g, const QString &text)
    {
        QPlainTextEdit *edit = control<QPlainTextEdit>(QStringLiteral("Text1(%1)").arg(g));
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }
    QString onDisk(const QString &section, const QString &key)
    {
        return ctx.temp.valueOnDisk(section, key);
    }

    TestContext ctx;
    RecordingHelp help;
    FakeMainWindowLink main{&ctx.roster};
};
} // namespace

class TestSettingsDialog : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void opensLoadedFromSettings();
    void okSavesBothTabsAndCloses();
};

void TestSettingsDialog::cleanup()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (QWidget *w : QApplication::topLevelWidgets())
        QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));
}

void TestSettingsDialog::opensLoadedFromSettings()
{
    Fixture f;
    SETTEI *d = f.open();
    QVERIFY(d);
    QVERIFY(d->isVisible());
    QCOMPARE(d->windowTitle(), QStringLiteral("各種設定"));
    QCOMPARE(f.control<QPlainTextEdit>(QStringLiteral("Text1(0)"))->toPlainText(),
             QStringLiteral("Workgroup 1"));
    QCOMPARE(f.control<QLabel>(QStringLiteral("Label2(2)"))->text(), QStringLiteral("2007/03/13"));
    QCOMPARE(f.control<QLabel>(QStringLiteral("Label5(1)"))->text(), QStringLiteral("00"));
}

void TestSettingsDialog::okSavesBothTabsAndCloses()
{
    Fixture f;
    f.open();
    f.control<QCheckBox>(QStringLiteral("Check1(0)"))->click();
    f.typeName(1, QStringLiteral("Office A"));
    f.click(QStringLiteral("Command1(0)"));
    QVERIFY(!f.dialog());
    QCOMPARE(f.onDisk(Section::Config, QStringLiteral("OptLogo")), QStringLiteral("0"));
    QCOMPARE(f.onDisk(Section::Computer_Name, Key::OptGroupName(1)), QStringLiteral(" Office A "));
}

QTEST_MAIN(TestSettingsDialog)
#include "tst_settingsdialog.moc"
