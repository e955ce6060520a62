// A program killed with SIGKILL at any point of a save: the file is always whole (every name of
// one save, never half of two), and nothing is left that refuses or delays the next save (a lock,
// a half-written new file). The saver is this test program started again as a child that saves
// the roster over and over until it is killed at a random moment.
#include "roster/HostRoster.h"
#include "settings/IniDocument.h"
#include "settings/SettingsStore.h"
#include "settings/SettingsTable.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {
constexpr char SaverVariable[] = "KIRODA_SAVER_STORE";

// The child: every slot named after the round, saved again and again.
[[noreturn]] void saveForEver(const QString &path)
{
    SettingsStore store(path);
    HostRoster roster;
    for (int round = 0;; ++round) {
        for (int i = 0; i < SlotCount; ++i)
            roster.SetName(i, QStringLiteral("PC-%1-%2").arg(round).arg(i));
        if (!roster.Save_Roster(store))
            std::_Exit(3);
        if (round == 0) {
            std::puts("saving");
            std::fflush(stdout);
        }
    }
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

class TestStoreKills : public QObject
{
    Q_OBJECT
private slots:
    void killedSaveLeavesNothingInTheWay();
};

void TestStoreKills::killedSaveLeavesNothingInTheWay()
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/KIRODA");
    const QString path = folder + QStringLiteral("/KIRODA.ini");
    QRandomGenerator random(QRandomGenerator::global()->generate());
    constexpr int Kills = 120;
    for (int kill = 0; kill < Kills; ++kill) {
        QProcess saver;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(SaverVariable), path);
        saver.setProcessEnvironment(env);
        saver.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(saver.waitForReadyRead(10000));
        // Somewhere in one of the next saves (one takes a millisecond or two).
        std::this_thread::sleep_for(std::chrono::microseconds(random.bounded(6000)));
        ::kill(pid_t(saver.processId()), SIGKILL);
        QVERIFY(saver.waitForFinished(10000));
        QCOMPARE(saver.exitStatus(), QProcess::CrashExit);

        // Whole: all 30 names of one save.
        const IniValues values = IniDocument(fileBytes(path)).values();
        const QString first =
            values.value({Section::Computer_Name, Key::Of(&LoadedSettings::OptCompName, 0)});
        QVERIFY2(first.startsWith(u"PC-"), qPrintable(first));
        const QString round = first.section(u'-', 1, 1);
        for (int i = 0; i < SlotCount; ++i) {
            QCOMPARE(
                values.value({Section::Computer_Name, Key::Of(&LoadedSettings::OptCompName, i)}),
                QStringLiteral("PC-%1-%2").arg(round).arg(i));
        }
        // The next save goes through at once and leaves the store and its lock file only.
        SettingsStore next(path);
        QCOMPARE(next.fileCondition(), FileCondition::Readable);
        bool busy = false;
        next.setWriteFailureHandler(
            [&busy](WriteFailure failure, SaveOrigin) { busy = failure == WriteFailure::Busy; });
        QVERIFY2(next.Save(Section::Config, QStringLiteral("OptDbl"), QString::number(kill)),
                 busy ? "busy" : "unwritable");
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{QStringLiteral("KIRODA.ini"), QStringLiteral("KIRODA.ini.lock")}));
    }
}

int main(int argc, char **argv)
{
    if (const char *store = std::getenv(SaverVariable)) {
        QCoreApplication app(argc, argv);
        saveForEver(QString::fromLocal8Bit(store));
    }
    QCoreApplication app(argc, argv);
    TestStoreKills test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_storekills.moc"
