// The splash window stays for its full time: only its timer closes it.
#include "app/INITDISP.h"

#include <QElapsedTimer>
#include <QtTest>

class TestSplash : public QObject
{
    Q_OBJECT
private slots:
    void staysFullTimeWhateverTheUserDoes();
    void designIsThatOfTheSplash();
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

QTEST_MAIN(TestSplash)
#include "tst_splash.moc"
