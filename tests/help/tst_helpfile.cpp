// The compiled help file as the build produced it: topic numbers, keywords, contents and links.
#include "help/HelpFileNames.h"
#include "help/HelpViewer.h"
#include "HelpCollection.h"

#include <QDir>
#include <QHelpContentItem>
#include <QHelpContentModel>
#include <QHelpEngine>
#include <QHelpIndexModel>
#include <QHelpLink>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Gives an empty string for a page the help file does not hold, so callers take empty text as a
// missing page.
QString pageText(const QHelpEngineCore &engine, const QUrl &url)
{
    return QString::fromUtf8(engine.fileData(url));
}

// The title is taken from the raw HTML: the capture runs up to the next "<", so
// "<title>削除</title>" gives "削除". Entities are not decoded, and a page without the element gives
// an empty string.
QString pageTitle(const QString &html)
{
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("<title>([^<]*)</title>")).match(html);
    return match.hasMatch() ? match.captured(1) : QString();
}

// A plain text search, not a parse: the attribute must be written in double quotes and in exactly
// this form. For the fragment "timer" it looks for id="timer" or name="timer", on whatever element
// carries it.
bool pageHasAnchor(const QString &html, const QString &fragment)
{
    return html.contains(QStringLiteral("id=\"%1\"").arg(fragment)) ||
           html.contains(QStringLiteral("name=\"%1\"").arg(fragment));
}
} // namespace

class TestHelpFile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void topicNumberFindsItsPage_data();
    void topicNumberFindsItsPage();
    void unknownTopicNumberFindsNothing();
    void keywordFindsItsPage_data();
    void keywordFindsItsPage();
    void indexHasManyKeywords();
    void contentsPagesExist();
    void everyPageIsInTheContents();
    void linksOfEveryPageResolve();
    void keywordTargetsExist();

private:
    QTemporaryDir m_cache;
    // Null until initTestCase() has succeeded. The tests use it unchecked, since Qt Test runs none
    // of them after a failed initTestCase().
    QHelpEngine *m_engine = nullptr;
    QList<QPair<QString, QUrl>> m_contents; // title and page of every contents entry
};

// Opens the help file once for all tests and flattens its contents tree into m_contents, which the
// contents tests then only read.
void TestHelpFile::initTestCase()
{
    const HelpCollection::Opened opened =
        HelpCollection::open(QStringLiteral(KIRODA_RUNTIME_DIR), m_cache.path(), this);
    QVERIFY2(opened.engine, "the build puts kiroda.qch beside the program");
    m_engine = opened.engine;

    QHelpContentModel *model = m_engine->contentModel();
    // The contents are built in the background. Waiting without this check would time out when
    // they are already complete, as contentsCreated would have been emitted before the spy
    // existed.
    if (model->isCreatingContents() || model->rowCount() == 0) {
        QSignalSpy created(model, &QHelpContentModel::contentsCreated);
        QVERIFY(created.wait(10000));
    }
    // A std::function rather than auto, because the lambda has to call itself by name. Each entry
    // is appended before its children, so the list is in the order of the printed contents.
    std::function<void(const QModelIndex &)> walk = [&](const QModelIndex &parent) {
        for (int row = 0; row < model->rowCount(parent); ++row) {
            const QModelIndex index = model->index(row, 0, parent);
            const QHelpContentItem *item = model->contentItemAt(index);
            m_contents.append({item->title(), item->url()});
            walk(index);
        }
    };
    walk(QModelIndex());
    // Keeps contentsPagesExist() from passing on an empty list.
    QVERIFY(m_contents.size() > 10);
}

// The number in a row's name is only a label; the lookup uses the HelpViewer constant, so a
// constant that drifts from the help file's numbers fails here. The content column must stand in
// the page's HTML character for character: half-width ﾘｰｽ does not match full-width リース.
void TestHelpFile::topicNumberFindsItsPage_data()
{
    QTest::addColumn<int>("topic");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("content");

    QTest::newRow("10027 settings dialog, tab 環境設定")
        << HelpViewer::TopicEnvironmentTab << QStringLiteral("settings-environment.html")
        << QStringLiteral("「環境設定」タブ") << QStringLiteral("ロゴの表示");
    QTest::newRow("10028 settings dialog, tab 初期設定")
        << HelpViewer::TopicInitialTab << QStringLiteral("settings-initial.html")
        << QStringLiteral("「初期設定」タブ") << QStringLiteral("時と分の関連付け");
    QTest::newRow("10040 network information window")
        << HelpViewer::TopicNetworkInfo << QStringLiteral("network-info.html")
        << QStringLiteral("ネットワーク情報確認") << QStringLiteral("ﾘｰｽ 有効期限");
    QTest::newRow("10041 power state window")
        << HelpViewer::TopicPowerState << QStringLiteral("power-state.html")
        << QStringLiteral("電源状態確認") << QStringLiteral("MACｱﾄﾞﾚｽ取得");
    QTest::newRow("10042 a computer's reach")
        << HelpViewer::TopicDestination << QStringLiteral("destination.html")
        << QStringLiteral("送信先の設定") << QStringLiteral("SecureOn パスワード");
}

void TestHelpFile::topicNumberFindsItsPage()
{
    QFETCH(int, topic);
    QFETCH(QString, page);
    QFETCH(QString, title);
    QFETCH(QString, content);

    // Topic numbers are stored in the help file as text identifiers, hence the conversion. The
    // size check must come before first(), which may not be called on an empty list; a failing
    // QCOMPARE leaves the function.
    const QList<QHelpLink> links = m_engine->documentsForIdentifier(QString::number(topic));
    QCOMPARE(links.size(), 1);
    QCOMPARE(links.first().url.fileName(), page);
    const QString html = pageText(*m_engine, links.first().url);
    QCOMPARE(pageTitle(html), title);
    QVERIFY2(html.contains(content), qPrintable(content));
}

// 10029 directly follows a number in use, so a lookup that settled for a near match would show up
// here.
void TestHelpFile::unknownTopicNumberFindsNothing()
{
    QVERIFY(m_engine->documentsForIdentifier(QStringLiteral("10029")).isEmpty());
    QVERIFY(m_engine->documentsForIdentifier(QStringLiteral("0")).isEmpty());
}

// Japanese and English words for one subject lead to the same page: "MAC アドレス" and "MAC address"
// both give field-entry.html.
void TestHelpFile::keywordFindsItsPage_data()
{
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QString>("page");

    QTest::newRow("Japanese: MAC アドレス") << QStringLiteral("MAC アドレス") << "field-entry.html";
    QTest::newRow("English: MAC address") << QStringLiteral("MAC address") << "field-entry.html";
    QTest::newRow("Japanese: タイマー電源 ON")
        << QStringLiteral("タイマー電源 ON") << "timer-power-on.html";
    QTest::newRow("English: timer power-on")
        << QStringLiteral("timer power-on") << "timer-power-on.html";
    QTest::newRow("Japanese: ドラッグ＆ドロップ")
        << QStringLiteral("ドラッグ＆ドロップ") << "drag-copy.html";
    QTest::newRow("English: drag and drop") << QStringLiteral("drag and drop") << "drag-copy.html";
    QTest::newRow("Japanese: 削除") << QStringLiteral("削除") << "delete.html";
    QTest::newRow("English: delete all") << QStringLiteral("delete all") << "delete.html";
    QTest::newRow("ethtool") << QStringLiteral("ethtool") << "troubleshooting.html";
    QTest::newRow("Japanese: ファイアウォール")
        << QStringLiteral("ファイアウォール") << "troubleshooting.html";
    QTest::newRow("English: network interface")
        << QStringLiteral("network interface") << "troubleshooting.html";
    QTest::newRow("settings file KIRODA.ini")
        << QStringLiteral("KIRODA.ini") << "settings-file.html";
    QTest::newRow("Japanese: カレンダー") << QStringLiteral("カレンダー") << "calendar.html";
    QTest::newRow("English: magic packet") << QStringLiteral("magic packet") << "power-on.html";
}

void TestHelpFile::keywordFindsItsPage()
{
    QFETCH(QString, keyword);
    QFETCH(QString, page);

    // Exactly one target is required for these keywords; keywordTargetsExist() lets a keyword have
    // several.
    const QList<QHelpLink> links = m_engine->documentsForKeyword(keyword);
    QCOMPARE(links.size(), 1);
    QCOMPARE(links.first().url.fileName(), page);
}

void TestHelpFile::indexHasManyKeywords()
{
    QHelpIndexModel *index = m_engine->indexModel();
    // The index is also built in the background. Each test that reads it waits for itself, so it
    // can be run alone; when an earlier test has already waited, the condition is false and
    // nothing is delayed.
    if (index->isCreatingIndex() || index->rowCount() == 0) {
        QSignalSpy created(index, &QHelpIndexModel::indexCreated);
        QVERIFY(created.wait(10000));
    }
    QVERIFY2(index->rowCount() >= 100, qPrintable(QString::number(index->rowCount())));
    const QStringList keywords = index->stringList();
    QVERIFY(keywords.contains(QStringLiteral("環境設定")));
    QVERIFY(keywords.contains(QStringLiteral("Wake-on-LAN")));
}

void TestHelpFile::contentsPagesExist()
{
    for (const auto &[title, url] : std::as_const(m_contents)) {
        const QString html = pageText(*m_engine, url);
        QVERIFY2(!html.isEmpty(), qPrintable(title + QLatin1Char(' ') + url.toString()));
        if (url.hasFragment())
            QVERIFY2(pageHasAnchor(html, url.fragment()), qPrintable(url.toString()));
    }
}

void TestHelpFile::everyPageIsInTheContents()
{
    // A page that the contents do not reach can only be found by chance.
    QSet<QString> inContents;
    // fileName() drops folder and fragment, so an entry for "a.html#part" is enough to count
    // a.html as reached.
    for (const auto &entry : std::as_const(m_contents))
        inContents.insert(entry.second.fileName());
    // The empty filter name asks for the pages without any filter.
    const QList<QUrl> pages =
        m_engine->files(HelpFile::namespaceName(), QString(), QStringLiteral("html"));
    QVERIFY(pages.size() > 10);
    for (const QUrl &page : pages)
        QVERIFY2(inContents.contains(page.fileName()), qPrintable(page.fileName()));
}

void TestHelpFile::linksOfEveryPageResolve()
{
    // Takes the href of any element, not only of <a>, so a style sheet named in a <link> must be
    // in the help file as well.
    const QRegularExpression href(QStringLiteral("href=\"([^\"]+)\""));
    const QList<QUrl> pages =
        m_engine->files(HelpFile::namespaceName(), QString(), QStringLiteral("html"));
    int links = 0;
    for (const QUrl &page : pages) {
        const QString html = pageText(*m_engine, page);
        for (const QRegularExpressionMatch &match : href.globalMatch(html)) {
            // Relative links are resolved against their page: "b.html#x" in a.html becomes b.html
            // in the same folder, and a bare "#x" stays on a.html.
            const QUrl target = page.resolved(QUrl(match.captured(1)));
            const QString where = page.fileName() + QStringLiteral(" -> ") + match.captured(1);
            // A link out of the help file, such as one to a web address, fails here.
            QVERIFY2(target.scheme() == QLatin1String("qthelp"), qPrintable(where));
            QUrl file = target;
            file.setFragment(QString());
            // Kept as bytes, since a target need not be a page; it is decoded only when there is
            // an anchor to look for.
            const QByteArray data = m_engine->fileData(file);
            QVERIFY2(!data.isEmpty(), qPrintable(where));
            if (target.hasFragment())
                QVERIFY2(pageHasAnchor(QString::fromUtf8(data), target.fragment()),
                         qPrintable(where));
            ++links;
        }
    }
    // Fails when the pattern stops matching the pages' markup, which would otherwise leave nothing
    // checked.
    QVERIFY(links > 100);
}

void TestHelpFile::keywordTargetsExist()
{
    QHelpIndexModel *index = m_engine->indexModel();
    if (index->isCreatingIndex() || index->rowCount() == 0) {
        QSignalSpy created(index, &QHelpIndexModel::indexCreated);
        QVERIFY(created.wait(10000));
    }
    for (const QString &keyword : index->stringList()) {
        const QList<QHelpLink> links = m_engine->documentsForKeyword(keyword);
        QVERIFY2(!links.isEmpty(), qPrintable(keyword));
        // Every target of the keyword is checked, not just the first.
        for (const QHelpLink &link : links) {
            QUrl file = link.url;
            file.setFragment(QString());
            const QString html = pageText(*m_engine, file);
            QVERIFY2(!html.isEmpty(), qPrintable(keyword));
            if (link.url.hasFragment())
                QVERIFY2(pageHasAnchor(html, link.url.fragment()), qPrintable(keyword));
        }
    }
}

QTEST_MAIN(TestHelpFile)
#include "tst_helpfile.moc"
