// Two programs saving to one file at the same moment (two runtime folders on a shared home): each
// saves a key of its own 200 times while the other does the same, and afterwards the file holds
// the last text of both. Each save waits for the other's under the write lock and starts from the
// file as the other left it, so no save undoes one of the other's. The second writer is this test
// program started again as a child.
#include "settings/SettingsStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdlib>

namespace {
constexpr char WriterVariable[] = "KIRODA_SECOND_WRITER_STORE";
constexpr int Saves = 200;
const QString Config = QStringLiteral("Config");

// Each writer's saves: its key, a text per save, and a key it saves only once, first.
int saveRounds(const QString &path, const QString &key)
{
    SettingsStore store(path);
    if (!store.Save(Config, key + QStringLiteral("_first"), QStringLiteral("kept")))
        return 3;
    for (int n = 0; n < Saves; ++n) {
        if (!store.Save(Config, key, QString::number(n)))
            return 4;
    }
    return 0;
}
} // namespace

class TestTwoWriters : public QObject
{
    Q_OBJECT
private slots:
    void eachFindsItsOwnKeys();
};

void TestTwoWriters::eachFindsItsOwnKeys()
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/KIRODA/KIRODA.ini");
    QVERIFY(QDir().mkpath(dir.path() + QStringLiteral("/KIRODA")));
    QProcess other;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(WriterVariable), path);
    other.setProcessEnvironment(env);
    other.setProcessChannelMode(QProcess::ForwardedChannels);
    other.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(other.waitForStarted());
    QCOMPARE(saveRounds(path, QStringLiteral("Mine")), 0);
    QVERIFY(other.waitForFinished(60000));
    QCOMPARE(other.exitStatus(), QProcess::NormalExit);
    QCOMPARE(other.exitCode(), 0);

    SettingsStore after(path);
    const QString last = QString::number(Saves - 1);
    QCOMPARE(after.Get(Config, QStringLiteral("Mine")), last);
    QCOMPARE(after.Get(Config, QStringLiteral("Theirs")), last);
    QCOMPARE(after.Get(Config, QStringLiteral("Mine_first")), QStringLiteral("kept"));
    QCOMPARE(after.Get(Config, QStringLiteral("Theirs_first")), QStringLiteral("kept"));
}

int main(int argc, char **argv)
{
    if (const char *store = std::getenv(WriterVariable)) {
        QCoreApplication app(argc, argv);
        return saveRounds(QString::fromLocal8Bit(store), QStringLiteral("Theirs"));
    }
    QCoreApplication app(argc, argv);
    TestTwoWriters test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_twowriters.moc"
