// The manual page (cmake/debian/kiroda.1.in, as the build configures it) read by the tools that
// read it: mandoc's and groff's checks say nothing, and it tells what the program does: every
// exit status the program has, every option --help lists, the files it names are the real ones.
#include "CliRun.h"

#include <QtTest>

using namespace Qt::Literals::StringLiterals;

class TestManPage : public QObject
{
    Q_OBJECT
private slots:
    void linters_data();
    void linters();
    void tellsWhatTheProgramDoes();

private:
    static QString page() { return QStringLiteral(KIRODA_MAN_PAGE); }
};

void TestManPage::linters_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("mandoc -Tlint -Wall") << u"mandoc"_s << QStringList{u"-Tlint"_s, u"-Wall"_s};
    QTest::newRow("groff -man -ww -z") << u"groff"_s << QStringList{u"-man"_s, u"-ww"_s, u"-z"_s};
}

void TestManPage::linters()
{
    QFETCH(QString, tool);
    QFETCH(QStringList, arguments);
    if (QStandardPaths::findExecutable(tool).isEmpty())
        QSKIP(qPrintable(tool + u" is not installed (scripts/install-deps.sh installs it)"_s));
    QProcess run;
    run.start(tool, arguments + QStringList{page()});
    QVERIFY(run.waitForFinished(20000));
    QCOMPARE(QString::fromUtf8(run.readAllStandardOutput() + run.readAllStandardError()),
             QString());
    QCOMPARE(run.exitCode(), 0);
}

void TestManPage::tellsWhatTheProgramDoes()
{
    QFile file(page());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    QVERIFY2(QRegularExpression(u"^\\.TH KIRODA 1 \\d{4}-\\d\\d-\\d\\d "_s,
                                QRegularExpression::MultilineOption)
                 .match(text)
                 .hasMatch(),
             "a dated .TH");
    const qsizetype exits = text.indexOf(u".SH EXIT STATUS"_s);
    const QString exitPart = text.mid(exits, text.indexOf(u".SH "_s, exits + 1) - exits);
    for (int status = 0; status <= 5; ++status)
        QVERIFY2(exitPart.contains(u".B %1\n"_s.arg(status)), qPrintable(QString::number(status)));
    QVERIFY(!exitPart.contains(u".B 6\n"_s));

    // Every long option of --help is in the page (the page spells '-' as "\-").
    const CliResult help = CliFixture().run({u"--help"_s});
    QCOMPARE(help.exitCode, 0);
    const QString spelled = QString(text).replace(u"\\-"_s, u"-"_s);
    QRegularExpressionMatchIterator options =
        QRegularExpression(u"(?<![\\w-])--[a-z][a-z-]+"_s).globalMatch(help.out);
    int count = 0;
    while (options.hasNext()) {
        const QString option = options.next().captured();
        QVERIFY2(spelled.contains(option), qPrintable(option));
        ++count;
    }
    QVERIFY(count >= 10);
    QVERIFY(spelled.contains(u"KIRODA.ini.instance"_s) && spelled.contains(u"KIRODA.ini.lock"_s));
    QVERIFY(!spelled.contains(u"kiroda-*.lock"_s));
    // ASCII alone: the page reads the same under groff's default device and any locale.
    QVERIFY(std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; }));
}

QTEST_GUILESS_MAIN(TestManPage)
#include "tst_manpage.moc"
