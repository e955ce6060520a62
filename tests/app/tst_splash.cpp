// The splash window stays for its full time: only its timer closes it.
#include "splash/INITDISP.h"

#include <QElapsedTimer>
#include <QtTest>

class TestSplash : public QObject
{
    Q_OBJECT
private slots:
    void staysFullTimeWhateverTheUserDoes();
    void designIsThatOfTheSplash();
    void timerFiringWhileShownStillEndsTheWait();
};

void TestSplash::staysFullTimeWhateverTheUserDoes()
{
    INITDISP splash; // the production time, 5000 ms
    QCOMPARE(splash.Timer1.interval(), 5000);
    QList<bool> stillOpen;
    // While it shows, try everything a user or the window manager could do to close it.
    QTimer::singleShot(300, &splash, [&] {
        QTest::keyClick(&splash, Qt::Key_Escape);
        QTest::keyClick(&splash, Qt::Key_Return);
        QTest::keyClick(&splash, Qt::Key_F4, Qt::AltModifier);
        QTest::mouseClick(&splash, Qt::LeftButton);
        splash.close();
        splash.reject();
        splash.accept();
        stillOpen.append(splash.isVisible());
    });
    QTimer::singleShot(4700, &splash, [&] { stillOpen.append(splash.isVisible()); });
    QElapsedTimer elapsed;
    elapsed.start();
    splash.exec();
    QVERIFY2(elapsed.elapsed() >= 4990, qPrintable(QString::number(elapsed.elapsed())));
    QCOMPARE(stillOpen, (QList<bool>{true, true}));
    QVERIFY(!splash.isVisible());
}

void TestSplash::designIsThatOfTheSplash()
{
    INITDISP splash(nullptr, 10);
    QVERIFY(splash.windowFlags() & Qt::SplashScreen); // no title buttons, not in the task bar
    QCOMPARE(splash.cursor().shape(), Qt::WaitCursor);
    QCOMPARE(splash.palette().color(QPalette::Window), QColor(128, 128, 128));
    QCOMPARE(splash.size(), QSize(531, 245)); // 7965 x 3675 twips at 96 dpi
    splash.exec();
}

// On a busy machine the timer may come due while the window is still being shown.
class FireOnShow : public QObject
{
public:
    explicit FireOnShow(INITDISP &splash) : m_splash(splash) {}
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Show && !m_fired) {
            m_fired = true;
            QMetaObject::invokeMethod(&m_splash.Timer1, "timeout", Qt::DirectConnection);
        }
        return false;
    }

private:
    INITDISP &m_splash;
    bool m_fired = false;
};

void TestSplash::timerFiringWhileShownStillEndsTheWait()
{
    INITDISP splash;
    FireOnShow fire(splash);
    splash.installEventFilter(&fire);
    QTimer watchdog; // ends a wait that would otherwise never end, and tells
    bool stuck = false;
    watchdog.setSingleShot(true);
    connect(&watchdog, &QTimer::timeout, &splash, [&] {
        stuck = true;
        QApplication::exit();
    });
    watchdog.start(2000);
    splash.exec();
    QVERIFY(!stuck);
    QVERIFY(!splash.isVisible());
}

QTEST_MAIN(TestSplash)
#include "tst_splash.moc"
