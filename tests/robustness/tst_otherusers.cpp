// A second user of the computer against the settings file. In a settings folder that user can
// write to (a shared, sticky one), they plant a link to a file of ours, a link that leads nowhere,
// a link at the one-program lock, a link to a device, a new file or a lock file: the start (the
// one-program lock and the store) changes no file outside the folder, makes nothing beside a
// link's target, and says why it does not use the file. A lock file an older version made for
// everyone to open is made the user's alone, so that no other user can hold every save.
//
// The other user is nobody (65534), in a child of the test that gives up root; the test is skipped
// where it does not run as root.
#include "settings/SettingsStore.h"
#include "settings/SettingsTable.h"
#include "SingleInstance.h"
#include "StoreNotices.h"
#include "support/AsNobody.h"
#include "support/ScriptedMessageBoxes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString &path, const QByteArray &bytes, mode_t mode)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size() && file.flush() &&
           ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}
} // namespace

class TestOtherUsers : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void plantedInASharedFolder_data();
    void plantedInASharedFolder();
    void oldLockFileIsMadeTheUsersAlone();
    void anotherUsersNewFileIsLeftAlone();

private:
    QTemporaryDir m_runtime;
};

void TestOtherUsers::initTestCase()
{
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
}

void TestOtherUsers::init()
{
    if (::geteuid() != 0)
        QSKIP("the other user is made by root (nobody, 65534)");
}

void TestOtherUsers::plantedInASharedFolder_data()
{
    QTest::addColumn<QString>("planted");    // what nobody puts at which name
    QTest::addColumn<QString>("reason");     // the box's reason, %1 the path it names
    QTest::addColumn<bool>("reasonOnStore"); // the reason names the store itself, else the folder

    const QString link = u"「%1」は他のユーザーのシンボリックリンクです。　"_s;
    const QString folder = u"フォルダ「%1」は他のユーザーも書き換えられます。　"_s;
    QTest::newRow("a link to a file of the user's") << u"link to file"_s << link << true;
    QTest::newRow("a link that leads nowhere") << u"dangling link"_s << link << true;
    QTest::newRow("a link to a device") << u"link to device"_s << link << true;
    QTest::newRow("a link at the one-program lock") << u"instance link"_s << folder << false;
    QTest::newRow("a new file") << u"new file"_s << folder << false;
    QTest::newRow("a lock file") << u"lock file"_s << folder << false;
}

void TestOtherUsers::plantedInASharedFolder()
{
    QFETCH(QString, planted);
    QFETCH(QString, reason);
    QFETCH(bool, reasonOnStore);

    QTemporaryDir dir;
    QCOMPARE(::chmod(QFile::encodeName(dir.path()).constData(), 0711), 0);
    const QString shared = dir.path() + u"/shared"_s; // like /tmp: anyone writes, sticky
    QVERIFY(QDir().mkdir(shared));
    QCOMPARE(::chmod(QFile::encodeName(shared).constData(), 01777), 0);
    const QString own = dir.path() + u"/own"_s; // the user's files elsewhere
    QVERIFY(QDir().mkdir(own));
    const QString important = own + u"/important"_s;
    const QByteArray importantBytes = "the user's own, 0600\n";
    QVERIFY(writeFile(important, importantBytes, 0600));
    const QString store = shared + u"/KIRODA.ini"_s;
    const QString nowhere = own + u"/nowhere/KIRODA.ini"_s;

    const AsNobody::Outcome outcome = AsNobody::run([&](const AsNobody::AskParent &) {
        const QByteArray at = QFile::encodeName(store);
        int made = -1;
        if (planted == u"link to file")
            made = ::symlink(QFile::encodeName(important).constData(), at.constData());
        else if (planted == u"dangling link")
            made = ::symlink(QFile::encodeName(nowhere).constData(), at.constData());
        else if (planted == u"link to device")
            made = ::symlink("/dev/zero", at.constData());
        else if (planted == u"instance link")
            made =
                ::symlink(QFile::encodeName(important).constData(), (at + ".instance").constData());
        else if (planted == u"new file" || planted == u"lock file") {
            const QByteArray name = at + (planted == u"new file" ? ".new" : ".lock");
            made = ::open(name.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
            if (made >= 0)
                ::close(made);
        }
        return QStringList{made >= 0 ? u"planted"_s : u"not planted"_s};
    });
    if (!outcome.skipped.isEmpty())
        QSKIP(qPrintable(outcome.skipped));
    QVERIFY2(outcome.failure.isEmpty(), qPrintable(outcome.failure));
    QCOMPARE(outcome.result, QStringList{u"planted"_s});
    const QStringList plantedEntries = entries(shared);

    // The start: the one-program lock, the store and what it says.
    SingleInstance instance(store);
    QCOMPARE(instance.claim(), SingleInstance::Claim::Ours);
    SettingsStore settings(store);
    ScriptedMessageBoxes boxes;
    Tell_Store_Conditions(settings, boxes);
    QCOMPARE(settings.fileCondition(), FileCondition::Unreadable);
    const QString named = QDir::toNativeSeparators(reasonOnStore ? store : shared);
    QCOMPARE(boxes.texts(),
             QStringList{u"設定ファイルを読み込めませんでした。　\n"_s + reason.arg(named) +
                         u"\n既定の設定で起動します。設定は保存されません。　"_s});
    // A save the user asks for is told, and writes nothing.
    boxes.clear();
    {
        SettingsStore::Batch asked(settings, SaveOrigin::User);
        settings.Save(Section::Config, u"OptLogo"_s, u"1"_s);
        QVERIFY(!asked.close());
    }
    QCOMPARE(boxes.texts().size(), 1);
    instance.release();

    QCOMPARE(fileBytes(important), importantBytes);
    QCOMPARE(entries(own), QStringList{u"important"_s});
    QCOMPARE(entries(shared), plantedEntries);
    QVERIFY(!QFileInfo::exists(u"/dev/zero.instance"_s));
    QVERIFY(!QFileInfo::exists(u"/dev/zero.lock"_s));
}

// A lock file that others may open (as an older version made it, 0644) would let them hold every
// save by holding its lock: the next save makes it the user's alone, and from then on nobody else
// can open it. A lock held meanwhile is told as busy, not waited for silently.
void TestOtherUsers::oldLockFileIsMadeTheUsersAlone()
{
    QTemporaryDir dir;
    QCOMPARE(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    const QString store = dir.path() + u"/KIRODA.ini"_s;
    const QString lock = store + u".lock"_s;
    QVERIFY(writeFile(store, "[Config]\nOptLogo=0\n", 0644));
    QVERIFY(writeFile(lock, "", 0644));
    SettingsStore settings(store);
    QVERIFY(settings.Save(Section::Config, u"OptDbl"_s, u"1"_s));
    struct stat st = {};
    QCOMPARE(::stat(QFile::encodeName(lock).constData(), &st), 0);
    QCOMPARE(st.st_mode & 0777, 0600u);

    const AsNobody::Outcome outcome = AsNobody::run([&](const AsNobody::AskParent &) {
        const int fd = ::open(QFile::encodeName(lock).constData(), O_RDONLY | O_CLOEXEC);
        const bool opened = fd >= 0;
        if (opened)
            ::close(fd);
        return QStringList{opened ? u"opened"_s : u"refused"_s};
    });
    if (!outcome.skipped.isEmpty())
        QSKIP(qPrintable(outcome.skipped));
    QVERIFY2(outcome.failure.isEmpty(), qPrintable(outcome.failure));
    QCOMPARE(outcome.result, QStringList{u"refused"_s});
}

// A KIRODA.ini.new of another user's beside the file (left from when the folder was shared): a
// save removes only a new file of the user's own; this one stays, and the save is told as failed.
void TestOtherUsers::anotherUsersNewFileIsLeftAlone()
{
    QTemporaryDir dir;
    const QString store = dir.path() + u"/KIRODA.ini"_s;
    QVERIFY(writeFile(store, "[Config]\nOptLogo=0\n", 0600));
    QVERIFY(writeFile(store + u".new"_s, "theirs", 0644));
    QCOMPARE(::chown(QFile::encodeName(store + u".new"_s).constData(), 65534, 65534), 0);
    SettingsStore settings(store);
    int told = 0;
    settings.setWriteFailureHandler([&told](WriteFailure, SaveOrigin) { ++told; });
    QVERIFY(!settings.Save(Section::Config, u"OptDbl"_s, u"1"_s));
    QCOMPARE(told, 1);
    QCOMPARE(fileBytes(store + u".new"_s), QByteArray("theirs"));
    QCOMPARE(fileBytes(store), QByteArray("[Config]\nOptLogo=0\n"));
}

QTEST_MAIN(TestOtherUsers)
#include "tst_otherusers.moc"
