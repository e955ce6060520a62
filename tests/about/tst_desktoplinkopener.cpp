// Finding the desktop's mail program and browser, over a desktop set up in a temporary folder:
// through xdg-mime, and through the mimeapps.list files where xdg-mime is missing or hangs.
#include "about/DesktopLinkOpener.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Every row gets a new temporary home from init(), adds its files or variables and then asks a
// DesktopLinkOpener made for that row. The environment belongs to the whole process, so init()
// sets it afresh each time.
class TestDesktopLinkOpener : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void findsDefaultHandlers_data();
    void findsDefaultHandlers();
    void browserNamedInEnvironment_data();
    void browserNamedInEnvironment();
    void hangingXdgMimeIsCutShort();

private:
    void write(const QString &relativePath, const QByteArray &content);

    std::unique_ptr<QTemporaryDir> m_home;
};

using Files = QMap<QString, QByteArray>;

namespace {
// A name no installed program should bear: looking it up fails, and the opener has to read the
// files itself.
const QString NoXdgMime = QStringLiteral("kiroda-test-no-such-xdg-mime");
// Cleared before every row, since they could lead the lookup to the real desktop. BROWSER is among
// them because browserNamedInEnvironment() sets it, and it would otherwise reach later rows.
const char *const Variables[] = {"HOME",
                                 "XDG_CONFIG_HOME",
                                 "XDG_CONFIG_DIRS",
                                 "XDG_DATA_HOME",
                                 "XDG_DATA_DIRS",
                                 "XDG_CURRENT_DESKTOP",
                                 "BROWSER",
                                 "DE",
                                 "KDE_FULL_SESSION",
                                 "GNOME_DESKTOP_SESSION_ID",
                                 "DESKTOP_SESSION"};

// A desktop file; with types, the program says it opens them.
QByteArray desktopEntry(const QByteArray &types = {})
{
    // The command "true" does nothing and succeeds, so the entry names a program that exists on
    // the system.
    QByteArray entry = "[Desktop Entry]\nType=Application\nName=Test\nExec=true %u\n";
    if (!types.isEmpty())
        entry += "MimeType=" + types + ";\n";
    return entry;
}
} // namespace

// The path is relative to the temporary home, and missing folders are made on the way. The file is
// closed when the function returns, so the content is on disk before an opener reads it.
void TestDesktopLinkOpener::write(const QString &relativePath, const QByteArray &content)
{
    const QString path = m_home->filePath(relativePath);
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// A desktop of our own: nothing of the machine's configuration is seen.
void TestDesktopLinkOpener::init()
{
    m_home = std::make_unique<QTemporaryDir>();
    QVERIFY(m_home->isValid());
    for (const char *name : Variables)
        qunsetenv(name);
    qputenv("HOME", QFile::encodeName(m_home->path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home->filePath(QStringLiteral("config"))));
    qputenv("XDG_CONFIG_DIRS", QFile::encodeName(m_home->filePath(QStringLiteral("etc-xdg"))));
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_home->filePath(QStringLiteral("data"))));
    qputenv("XDG_DATA_DIRS", QFile::encodeName(m_home->filePath(QStringLiteral("usr-share"))));
    // Installed, but the handler of nothing until a row says so.
    write(QStringLiteral("data/applications/mail.desktop"), desktopEntry());
    // One entry lies in the user's data folder and the other in the system's, so the rows cover
    // both places.
    write(QStringLiteral("usr-share/applications/web.desktop"), desktopEntry());
}

// Deletes the folder with everything the row wrote.
void TestDesktopLinkOpener::cleanup()
{
    m_home.reset();
}

void TestDesktopLinkOpener::findsDefaultHandlers_data()
{
    QTest::addColumn<QString>("xdgMime");
    QTest::addColumn<Files>("files"); // written under the temporary home
    QTest::addColumn<bool>("mail");
    QTest::addColumn<bool>("web");

    const QString user = QStringLiteral("config/mimeapps.list");
    const QByteArray defaults = "[Default Applications]\n";
    // mail and web are the answers expected. web is true with a handler for either http or https.
    const struct
    {
        const char *name;
        Files files;
        bool mail, web;
        bool filesOnly = false; // xdg-mime (and so xdg-open) reads only a list's first entry
    } rows[] = {
        {"nothing set up", {}, false, false},
        {"mail program only",
         {{user, defaults + "x-scheme-handler/mailto=mail.desktop\n"}},
         true,
         false},
        {"browser for https",
         {{user, defaults + "x-scheme-handler/https=web.desktop\n"}},
         false,
         true},
        {"browser for http only",
         {{user, defaults + "x-scheme-handler/http=web.desktop\n"}},
         false,
         true},
        {"both",
         {{user, defaults +
                     "x-scheme-handler/mailto=mail.desktop\nx-scheme-handler/https=web.desktop\n"}},
         true,
         true},
        {"named program not installed",
         {{user, defaults + "x-scheme-handler/mailto=gone.desktop\n"}},
         false,
         false},
        {"second of a list installed",
         {{user, defaults + "x-scheme-handler/mailto=gone.desktop;mail.desktop;\n"}},
         true,
         false,
         true},
        {"only an added association",
         {{user, "[Added Associations]\nx-scheme-handler/mailto=mail.desktop\n"}},
         false,
         false},
        {"mail type under another section",
         {{user, "[Added Associations]\nx-scheme-handler/mailto=mail.desktop\n" + defaults +
                     "x-scheme-handler/https=web.desktop\n"}},
         false,
         true},
        {"system-wide configuration",
         {{QStringLiteral("etc-xdg/mimeapps.list"),
           defaults + "x-scheme-handler/mailto=mail.desktop\n"}},
         true,
         false},
        {"in the data folder",
         {{QStringLiteral("usr-share/applications/mimeapps.list"),
           defaults + "x-scheme-handler/https=web.desktop\n"}},
         false,
         true},
        {"mimeinfo.cache",
         {{QStringLiteral("usr-share/applications/mimeinfo.cache"),
           "[MIME Cache]\nx-scheme-handler/mailto=mail.desktop;\n"}},
         true,
         false},
        {"a program declaring the type",
         {{QStringLiteral("usr-share/applications/browser.desktop"),
           desktopEntry("text/html;x-scheme-handler/https")}},
         false,
         true},
    };
    // The same rows run through both ways of looking, which must agree on the answer.
    for (const QString &xdgMime : {QStringLiteral("xdg-mime"), NoXdgMime}) {
        if (xdgMime == QLatin1String("xdg-mime") &&
            QStandardPaths::findExecutable(xdgMime).isEmpty())
            continue; // rows through xdg-mime need it installed (xdg-utils)
        for (const auto &row : rows) {
            if (row.filesOnly && xdgMime != NoXdgMime)
                continue;
            // Gives names such as "both, without xdg-mime", so that a failure tells which way went
            // wrong.
            QTest::addRow("%s, %s", row.name,
                          xdgMime == NoXdgMime ? "without xdg-mime" : "through xdg-mime")
                << xdgMime << row.files << row.mail << row.web;
        }
    }
}

void TestDesktopLinkOpener::findsDefaultHandlers()
{
    QFETCH(QString, xdgMime);
    QFETCH(Files, files);
    QFETCH(bool, mail);
    QFETCH(bool, web);

    // The files must be there before the opener is asked.
    for (auto it = files.cbegin(); it != files.cend(); ++it)
        write(it.key(), it.value());
    DesktopLinkOpener links(xdgMime);
    QCOMPARE(links.hasMailProgram(), mail);
    QCOMPARE(links.hasWebBrowser(), web);
}

// BROWSER holds commands separated by colons, each of which may take the address as %s. "sh"
// serves as a program that is sure to be installed; in "sh %s" only the first word names it.
void TestDesktopLinkOpener::browserNamedInEnvironment_data()
{
    QTest::addColumn<QByteArray>("browser");
    QTest::addColumn<bool>("web");

    QTest::newRow("installed program") << QByteArray("sh") << true;
    QTest::newRow("installed program with argument") << QByteArray("sh %s") << true;
    QTest::newRow("list, first installed") << QByteArray("sh:kiroda-test-no-browser") << true;
    QTest::newRow("program not installed") << QByteArray("kiroda-test-no-browser") << false;
}

void TestDesktopLinkOpener::browserNamedInEnvironment()
{
    QFETCH(QByteArray, browser);
    QFETCH(bool, web);

    qputenv("BROWSER", browser);
    // No list file is written and the two installed entries declare no types, so a browser can be
    // found only through the variable.
    DesktopLinkOpener links(NoXdgMime);
    QCOMPARE(links.hasWebBrowser(), web);
    QVERIFY(!links.hasMailProgram()); // $BROWSER says nothing about mail
}

// An xdg-mime that never answers must not freeze the about box: it is given up, and the
// mimeapps.list files answer instead.
void TestDesktopLinkOpener::hangingXdgMimeIsCutShort()
{
    // With exec the sleep takes the place of the shell, so ending the process ends the sleep too
    // and leaves no child behind.
    write(QStringLiteral("bin/xdg-mime"), "#!/bin/sh\nexec sleep 30\n");
    const QString script = m_home->filePath(QStringLiteral("bin/xdg-mime"));
    // A written file is not executable. Without this the script could not start, and the test
    // would cover a missing xdg-mime instead of a hanging one.
    QVERIFY(QFile::setPermissions(script, QFile::permissions(script) | QFile::ExeOwner));
    write(QStringLiteral("config/mimeapps.list"),
          "[Default Applications]\nx-scheme-handler/mailto=mail.desktop\n");

    DesktopLinkOpener links(script);
    QElapsedTimer elapsed;
    elapsed.start();
    // The script prints nothing, so the answer can come only from the mimeapps.list above.
    QVERIFY(links.hasMailProgram());
    // The limit of 10 seconds leaves room for a slow machine but is well below the 30 the script
    // sleeps, so waiting for its end would fail.
    QVERIFY2(elapsed.elapsed() < 10000, qPrintable(QString::number(elapsed.elapsed())));
}

// Needs an application object but no windows, so it runs without a display.
QTEST_GUILESS_MAIN(TestDesktopLinkOpener)
#include "tst_desktoplinkopener.moc"
