// The Caps Lock indicator on a real X server: the lock as the server holds it, right from the
// start and after it changed, seen at the next key or focus event of the window.
#include "MainWindowFixture.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QWindow>

// X11 defines macros (KeyPress, None, Bool...) that clash with Qt names: included last.
#include <X11/XKBlib.h>

namespace {
Display *display()
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->display() : nullptr;
}

void setCapsLock(bool on)
{
    XkbLockModifiers(display(), XkbUseCoreKbd, LockMask, on ? LockMask : 0);
    XSync(display(), False);
}
} // namespace

class TestX11CapsLock : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void lockedBeforeTheWindowOpens();
    void changedWhileOpen();
};

void TestX11CapsLock::initTestCase()
{
    if (!display())
        QSKIP("not running on an X server");
}

void TestX11CapsLock::cleanup()
{
    setCapsLock(false);
    QCOMPARE(Open_Windows(), QStringList());
}

void TestX11CapsLock::lockedBeforeTheWindowOpens()
{
    setCapsLock(true);
    MainWindowFixture f;
    KIRODA &w = f.start();
    QCOMPARE(w.StatusPanel(2)->text(), QStringLiteral("CAPS"));
}

void TestX11CapsLock::changedWhileOpen()
{
    MainWindowFixture f;
    KIRODA &w = f.start();
    QVERIFY(f.showActive());
    QCOMPARE(w.StatusPanel(2)->text(), QString());

    // Changed by another program (or a keyboard the window did not hear): the next key shows it.
    setCapsLock(true);
    w.Text1[0]->setFocus();
    QTest::keyClick(w.windowHandle(), Qt::Key_Shift);
    QCOMPARE(w.StatusPanel(2)->text(), QStringLiteral("CAPS"));

    // ... and so does the next focus change.
    setCapsLock(false);
    w.Text2[0]->setFocus();
    QTRY_COMPARE(w.StatusPanel(2)->text(), QString());
    // A Caps Lock key event that the server has not acted on changes nothing: the server decides.
    QTest::keyClick(w.windowHandle(), Qt::Key_CapsLock);
    QCOMPARE(w.StatusPanel(2)->text(), QString());
    w.close();
}

QTEST_MAIN(TestX11CapsLock)
#include "tst_x11_capslock.moc"
