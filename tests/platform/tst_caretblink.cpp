// The caret of the focused box blinks while the user works and stays steady once the program is
// left alone: no caret timer wakes an idle program, and a key makes it blink again.
#include "platform/CaretBlink.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QStyleHints>
#include <QtTest>

namespace {
// Counts the timer events of the text boxes' caret.
class CaretTicks final : public QObject
{
public:
    CaretTicks() { qApp->installEventFilter(this); }
    ~CaretTicks() override { qApp->removeEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Timer && watched->inherits("QWidgetLineControl"))
            ++count;
        return false;
    }
};
} // namespace

class TestCaretBlink : public QObject
{
    Q_OBJECT
private slots:
    void stopsWhenIdleAndBlinksAgainOnAKey();
};

void TestCaretBlink::stopsWhenIdleAndBlinksAgainOnAKey()
{
    const int desktops = QGuiApplication::styleHints()->cursorFlashTime();
    if (desktops <= 0)
        QSKIP("this platform's caret does not blink at all");
    QLineEdit box;
    box.show();
    box.activateWindow();
    box.setFocus();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    CaretTicks ticks;
    {
        // Longer than half a blink, so that the caret is seen to blink before it rests.
        CaretBlink caret(desktops);
        QVERIFY(caret.blinking());
        QTRY_VERIFY_WITH_TIMEOUT(!caret.blinking(), 3 * desktops);
        ticks.count = 0;
        QTest::qWait(desktops + 200);
        QCOMPARE(ticks.count, 0); // the caret stays as it is: nothing wakes the program

        QTest::keyClick(&box, Qt::Key_A);
        QVERIFY(caret.blinking());
        QTRY_VERIFY_WITH_TIMEOUT(ticks.count > 0, desktops);
        QCOMPARE(box.text(), QStringLiteral("a"));
    }
    // Gone, it leaves the desktop's blinking as it found it.
    QCOMPARE(QGuiApplication::styleHints()->cursorFlashTime(), desktops);
}

QTEST_MAIN(TestCaretBlink)
#include "tst_caretblink.moc"
