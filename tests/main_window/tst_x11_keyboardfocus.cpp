// Where the keys go on a real X server: the window opens with the focus in the first name box,
// and the focus that comes back to a name box after a real message box does not move the current
// row. Keys are given to the window, as the X server delivers them; it passes them on to its focus.
#include "MainWindowFixture.h"
#include "platform/QtMessageBoxes.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>

class TestX11KeyboardFocus : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void firstKeysLandInTheFirstNameBox();
    void currentRowAfterARealBox_data();
    void currentRowAfterARealBox();
};

namespace {
void typeIntoWindow(QWindow *window, const QByteArray &keys)
{
    for (char c : keys)
        QTest::keyClick(window, c);
}
} // namespace

void TestX11KeyboardFocus::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server");
}

void TestX11KeyboardFocus::cleanup()
{
    QCOMPARE(Open_Windows(), QStringList());
}

// Started from an empty store: the first keys typed are the first computer's name.
void TestX11KeyboardFocus::firstKeysLandInTheFirstNameBox()
{
    MainWindowFixture f;
    KIRODA &w = f.start();
    QVERIFY(f.showActive());
    QTRY_COMPARE(QApplication::focusWidget(), w.Text1[0]);
    QVERIFY(Shows_Focused(w.Text1[0]));
    QCOMPARE(w.T_Index(), qint16(0));
    typeIntoWindow(w.windowHandle(), "PC-01 ");
    QCOMPARE(w.Text1[0]->text(), QStringLiteral("PC-01 "));
    QCOMPARE(f.test.roster.Slot(0).name, QStringLiteral("PC-01 "));
    QVERIFY(!w.Check1[0]->isChecked()); // the blank went to the name, not to a check box
    w.close();
}

void TestX11KeyboardFocus::currentRowAfterARealBox_data()
{
    QTest::addColumn<QString>("mode"); // OptInfo_Del
    QTest::newRow("names and MACs") << "0";
    QTest::newRow("names") << "1";
}

// Rows 3 and 17 ticked, the focus in the name of row 5: delete all from the Edit menu, answered
// in the real box with Enter. When the window is active again, the focus is back in row 5, but
// the current row is 17, where delete all left it, and the paste goes there.
void TestX11KeyboardFocus::currentRowAfterARealBox()
{
    QFETCH(QString, mode);
    MainWindowFixture f;
    for (int i : {3, 17})
        f.saveSlot(i, true, QStringLiteral("PC-%1").arg(i));
    f.save(Section::Config, QStringLiteral("OptInfo_Del"), mode);
    QtMessageBoxes realBoxes;
    f.test.context.boxes = &realBoxes;
    KIRODA &w = f.start();
    QVERIFY(f.showActive());
    w.Text1[5]->setFocus(Qt::MouseFocusReason);
    QCOMPARE(w.T_Index(), qint16(5));

    QString question;
    bool boxWasActive = false;
    QTimer answer;
    answer.setInterval(50);
    connect(&answer, &QTimer::timeout, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isActiveWindow())
            return; // not up yet, or the X server has not given it the focus yet
        answer.stop();
        boxWasActive = true;
        question = box->text();
        QTest::keyClick(box->windowHandle(), Qt::Key_Return);
    });
    answer.start();
    QTest::keyClick(w.windowHandle(), Qt::Key_E, Qt::AltModifier);
    QTRY_COMPARE(QApplication::activePopupWidget(), w.actions().mnuEdit);
    QTest::keyClick(w.actions().mnuEdit->windowHandle(), Qt::Key_A); // 全削除(&A)..., the box runs
    QTRY_VERIFY(boxWasActive);
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QVERIFY(question.startsWith(QStringLiteral("全ての ")));
    QCOMPARE(w.T_Index(), qint16(17));

    // No window manager here to give the window the focus back: do what one does.
    QVERIFY(f.showActive());
    QTRY_COMPARE(QApplication::focusWidget(), w.Text1[5]);
    QVERIFY(Shows_Focused(w.Text1[5]));
    QCOMPARE(w.T_Index(), qint16(17));

    QGuiApplication::clipboard()->setText(QStringLiteral("PASTED"));
    QTest::keyClick(w.windowHandle(), Qt::Key_V, Qt::ControlModifier);
    QTRY_COMPARE(w.Text1[17]->text(), QStringLiteral("PASTED"));
    QCOMPARE(w.Text1[5]->text(), QString());
    // Hidden, not closed: closing would ask, in a real box, whether to save the changed roster.
    w.hide();
}

QTEST_MAIN(TestX11KeyboardFocus)
#include "tst_x11_keyboardfocus.moc"
