// The program ends when its last window closes, help window or not, and the help window goes
// before the application object does.
#include "HelpWindow.h"
#include "QtHelpViewer.h"
#include "support/ScriptedMessageBoxes.h"

#include <QApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

class TestHelpQuit : public QObject
{
    Q_OBJECT
private slots:
    void closingTheLastProgramWindowEndsTheProgramDespiteTheHelp();
};

void TestHelpQuit::closingTheLastProgramWindowEndsTheProgramDespiteTheHelp()
{
    QTemporaryDir cache;
    ScriptedMessageBoxes boxes;
    QtHelpViewer viewer(&boxes, QStringLiteral(KIRODA_RUNTIME_DIR), cache.path());
    QWidget mainWindow; // stands for the main window: an ordinary window of the program
    mainWindow.show();
    viewer.Show_Contents(&mainWindow);
    QPointer<HelpWindow> help = viewer.window();
    QVERIFY(help && help->isVisible());

    bool timedOut = false;
    QTimer::singleShot(0, &mainWindow, [&] { mainWindow.close(); });
    QTimer::singleShot(10000, qApp, [&] {
        timedOut = true;
        QCoreApplication::exit(1);
    });
    QSignalSpy aboutToQuit(qApp, &QCoreApplication::aboutToQuit);
    const int result = QApplication::exec();

    QVERIFY2(!timedOut, "the open help window kept the program running");
    QCOMPARE(result, 0);
    QCOMPARE(aboutToQuit.size(), 1);
    QVERIFY(!help); // gone with the program, not left for after the application object
}

QTEST_MAIN(TestHelpQuit)
#include "tst_helpquit.moc"
