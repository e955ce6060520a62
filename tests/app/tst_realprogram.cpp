// The built program itself: started from another folder, it stays in that folder (a relative
// path the user gives means what it says) and writes the defaults of a first start.
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

class TestRealProgram : public QObject
{
    Q_OBJECT
private slots:
    void keepsTheFolderItWasStartedIn();
};

void TestRealProgram::keepsTheFolderItWasStartedIn()
{
    const QString program = QStringLiteral(KIRODA_RUNTIME_DIR "/kiroda");
    QVERIFY2(QFileInfo::exists(program), qPrintable(program));
    QTemporaryDir config;
    QDir().mkpath(config.path() + QStringLiteral("/KIRODA"));
    const QString ini = config.path() + QStringLiteral("/KIRODA/KIRODA.ini");
    {
        QSettings seed(ini, QSettings::IniFormat);
        seed.setValue(QStringLiteral("Config/OptLogo"), QStringLiteral("0"));
    }

    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    QTemporaryDir runtime; // for the lock and socket of the one program per settings file
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(env);
    QTemporaryDir startedIn;
    process.setWorkingDirectory(startedIn.path());
    process.start(program, {});
    QVERIFY(process.waitForStarted());

    // The last key of the start-up reading is on disk once the main window is about to show.
    QTRY_VERIFY_WITH_TIMEOUT(
        QSettings(ini, QSettings::IniFormat).contains(QStringLiteral("Config/OptTime(5)")), 15000);
    const QString cwd =
        QFileInfo(QStringLiteral("/proc/%1/cwd").arg(process.processId())).symLinkTarget();
    QCOMPARE(QDir(cwd).canonicalPath(), QDir(startedIn.path()).canonicalPath());
    QCOMPARE(process.state(), QProcess::Running);

    process.terminate();
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(5000);
    }
    QSettings after(ini, QSettings::IniFormat);
    QCOMPARE(after.value(QStringLiteral("Position/F_Width")).toString(), QStringLiteral("10995"));
    QVERIFY(!after.contains(QStringLiteral("Computer_Name/OptCompName(0)")));
}

QTEST_GUILESS_MAIN(TestRealProgram)
#include "tst_realprogram.moc"
