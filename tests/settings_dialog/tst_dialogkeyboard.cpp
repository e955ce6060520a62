// The settings dialog's keyboard, with the dialog active: the access keys of the tab that is
// showing, Enter inside a group name and elsewhere, and the spinners' arrow keys with real focus.
#include "settings/SettingsTable.h"
#include "settings_dialog/DesignTabWidget.h"
#include "settings_dialog/SETTEI.h"
#include "settings_dialog/UpDownSpinner.h"
#include "support/FakeMainWindow.h"
#include "support/OpenWindows.h"
#include "support/TestContext.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QtTest>

namespace {
struct Fixture
{
    Fixture()
    {
        ctx.readSettings();
        main = std::make_unique<FakeMainWindow>(ctx.context, &ctx.roster);
        main->openers.Show_Settings_Dialog();
        dialog = main->findChild<SETTEI *>();
    }
    // The dialog active, so that its access keys reach it.
    bool activate(int tab)
    {
        dialog->SSTab1->setCurrentIndex(tab);
        dialog->activateWindow();
        return QTest::qWaitForWindowActive(dialog);
    }
    // A key as the user types it: to whatever has the focus.
    void type(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : dialog;
        QTest::keyClick(target, key, modifiers);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    TestContext ctx;
    std::unique_ptr<FakeMainWindow> main;
    QPointer<SETTEI> dialog;
};
} // namespace

class TestDialogKeyboard : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void accessKeysOfTheShowingTab();
    void enterInANameBoxStartsANewLine();
    void arrowKeysStepTheFocusedSpinner();
    void enterPressesOnlyAFocusedButton();
};

void TestDialogKeyboard::cleanup()
{
    QCOMPARE(Open_Windows(), QStringList());
}

void TestDialogKeyboard::accessKeysOfTheShowingTab()
{
    Fixture f;
    QVERIFY(f.activate(SETTEI::EnvironmentTab));
    QVERIFY(f.dialog->Check1[0]->isChecked());
    f.type(Qt::Key_L, Qt::AltModifier);
    QTRY_VERIFY(!f.dialog->Check1[0]->isChecked()); // an access key clicks after a short flash

    // On 初期設定, Alt+C is the link box (画面のセンタリング(&C) is on the hidden tab) and Alt+A is
    // Apply alone.
    QVERIFY(f.activate(SETTEI::InitialTab));
    const bool centring = f.dialog->Check1[2]->isChecked();
    f.type(Qt::Key_C, Qt::AltModifier);
    QTRY_VERIFY(!f.dialog->Check2->isChecked());
    QCOMPARE(f.dialog->Check1[2]->isChecked(), centring);
    f.type(Qt::Key_A, Qt::AltModifier);
    QTRY_COMPARE(f.ctx.settings.OptRel, QStringLiteral("0"));
    QVERIFY(f.dialog);
    QCOMPARE(f.ctx.temp.valueOnDisk(Section::Config, QStringLiteral("OptRel")),
             QStringLiteral("0"));
    QCOMPARE(f.ctx.settings.OptLogo, QStringLiteral("1")); // tab 0 was not applied
    f.dialog->close();
}

void TestDialogKeyboard::enterInANameBoxStartsANewLine()
{
    Fixture f;
    QVERIFY(f.activate(SETTEI::InitialTab));
    QPlainTextEdit *name = f.dialog->Text1[1];
    name->setFocus();
    name->moveCursor(QTextCursor::End);
    f.type(Qt::Key_Return);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("East"));
    QVERIFY(f.dialog); // Enter did not press OK
    QCOMPARE(name->toPlainText(), QStringLiteral("Workgroup 2\nEast"));
    f.type(Qt::Key_Tab); // Tab leaves the box instead of typing a tab
    QVERIFY(!name->hasFocus());
    QCOMPARE(name->toPlainText(), QStringLiteral("Workgroup 2\nEast"));
    f.dialog->close();
}

void TestDialogKeyboard::arrowKeysStepTheFocusedSpinner()
{
    Fixture f;
    QVERIFY(f.activate(SETTEI::InitialTab));
    f.dialog->UpDown2[1]->setFocus();
    QCOMPARE(QApplication::focusWidget(), f.dialog->UpDown2[1]);
    f.type(Qt::Key_Down);
    QCOMPARE(f.dialog->Label4[1]->text(), QStringLiteral("59"));
    QCOMPARE(f.dialog->Label4[0]->text(), QStringLiteral("23")); // linked by default
    f.type(Qt::Key_Up);
    QCOMPARE(f.dialog->Label4[1]->text(), QStringLiteral("00"));
    QCOMPARE(f.dialog->Label4[0]->text(), QStringLiteral("00"));
    f.dialog->close();
}

void TestDialogKeyboard::enterPressesOnlyAFocusedButton()
{
    Fixture f;
    QVERIFY(f.activate(SETTEI::EnvironmentTab));
    const QByteArray before = f.ctx.temp.readRaw();
    f.dialog->Check1[1]->setFocus();
    f.type(Qt::Key_Space);
    QVERIFY(f.dialog->Check1[1]->isChecked());
    f.type(Qt::Key_Return);
    QVERIFY(f.dialog);
    f.dialog->Option1[0]->setFocus();
    f.type(Qt::Key_Enter);
    QVERIFY(f.dialog); // still open, nothing saved
    QCOMPARE(f.ctx.temp.readRaw(), before);
    QCOMPARE(f.ctx.settings.OptDbl, QStringLiteral("0"));

    f.dialog->Command1[2]->setFocus();
    f.type(Qt::Key_Return);
    QVERIFY(f.dialog);
    QCOMPARE(f.ctx.settings.OptDbl, QStringLiteral("1"));
    f.dialog->Command1[0]->setFocus();
    f.type(Qt::Key_Return);
    QVERIFY(!f.dialog);
}

QTEST_MAIN(TestDialogKeyboard)
#include "tst_dialogkeyboard.moc"
