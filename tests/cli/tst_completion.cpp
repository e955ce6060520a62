// The bash completion (resources/completion/kiroda) run by bash over the built program: the
// options, and after --list and --wake the names the roster holds, quoted as the shell needs.
#include "CliRun.h"

#include <QtTest>

using namespace Qt::Literals::StringLiterals;

class TestCompletion : public QObject
{
    Q_OBJECT
private slots:
    void completes_data();
    void completes();
};

void TestCompletion::completes_data()
{
    QTest::addColumn<QStringList>("words"); // after the program's name; the last is completed
    QTest::addColumn<QStringList>("offered");

    QTest::newRow("an option") << QStringList{u"--w"_s} << QStringList{u"--wake"_s, u"--wait"_s};
    QTest::newRow("--status") << QStringList{u"--st"_s} << QStringList{u"--status"_s};
    QTest::newRow("the options of --list")
        << QStringList{u"--list"_s, u"-"_s} << QStringList{u"--header"_s, u"--all"_s};
    QTest::newRow("groups for --list: numbers and names, every group")
        << QStringList{u"-l"_s, QString()}
        << QStringList{
               u"1"_s, u"2"_s, u"3"_s, u"Office\\ A"_s, u"Workgroup\\ 2"_s, u"Workgroup\\ 3"_s};
    QTest::newRow("computers for --wake, quoted, never expanded")
        << QStringList{u"--wake"_s, u"P"_s} << QStringList{u"PC\\ 1"_s, u"Pc\\$x"_s};
    QTest::newRow("the options of --wake")
        << QStringList{u"--wake"_s, u"--"_s}
        << QStringList{u"--ticked"_s, u"--quiet"_s, u"--dry-run"_s, u"--wait"_s};
    QTest::newRow("computers and groups for --status")
        << QStringList{u"--status"_s, u"P"_s} << QStringList{u"PC\\ 1"_s, u"Pc\\$x"_s};
    QTest::newRow("a group name for --wake")
        << QStringList{u"--ticked"_s, u"-w"_s, u"Of"_s} << QStringList{u"Office\\ A"_s};
}

void TestCompletion::completes()
{
    QFETCH(QStringList, words);
    QFETCH(QStringList, offered);
    CliFixture fixture;
    fixture.writeIni("[Computer_Name]\nOptGroupName(0)= Office A \nOptCompName(0)=PC 1\n"
                     "OptCompName(1)=Pc$x\n[MAC_Address]\nOptMAC_Add(0,1)=00\n");
    const auto before = fixture.folderContents();

    QStringList quoted{CliFixture::program()};
    for (const QString &word : words)
        quoted.append(u"'"_s + word + u"'"_s);
    const QString script =
        u"source '%1'; COMP_WORDS=(%2); COMP_CWORD=%3; _kiroda; printf '%s\\n' \"${COMPREPLY[@]}\""_s
            .arg(QStringLiteral(KIRODA_TEST_DATA_DIR "/../../resources/completion/kiroda"),
                 quoted.join(u' '))
            .arg(words.size());
    QProcess bash;
    // As the user the settings file belongs to: another user's file is not read.
    CliFixture::prepare(bash, fixture.environment());
    bash.start(u"bash"_s, {u"--norc"_s, u"-c"_s, script});
    QVERIFY(bash.waitForFinished(20000));
    QCOMPARE(QString::fromUtf8(bash.readAllStandardError()), QString());
    QCOMPARE(QString::fromUtf8(bash.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts),
             offered);
    QCOMPARE(fixture.folderContents(), before);
}

QTEST_GUILESS_MAIN(TestCompletion)
#include "tst_completion.moc"
