// The author's web page is shown over two link labels: the host part and the path part.
#include "about/AuthorLinks.h"

#include <QtTest>

// Both functions are given the same page in every row, and in every row the expected host and path
// joined together give that page back unchanged.
class TestAuthorLinks : public QObject
{
    Q_OBJECT
private slots:
    void splitsPageAfterHost_data();
    void splitsPageAfterHost();
};

// The cut comes after the first slash that follows the scheme, and that slash stays with the host.
void TestAuthorLinks::splitsPageAfterHost_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("path");

    QTest::newRow("https with folder") << "https://www.example.org/kiroda/"
                                       << "https://www.example.org/"
                                       << "kiroda/";
    QTest::newRow("http with page") << "http://example.net/~tool/index.html"
                                    << "http://example.net/"
                                    << "~tool/index.html";
    // The colon before a port does not end the host.
    QTest::newRow("host with port") << "https://example.org:8080/a/b"
                                    << "https://example.org:8080/"
                                    << "a/b";
    // With no slash after the host there is nothing to cut: the whole text is the host part and
    // the path is empty.
    QTest::newRow("host alone") << "https://example.org"
                                << "https://example.org"
                                << "";
    QTest::newRow("host and slash") << "https://example.org/"
                                    << "https://example.org/"
                                    << "";
    QTest::newRow("no scheme") << "www.example.org/kiroda/"
                               << "www.example.org/"
                               << "kiroda/";
    QTest::newRow("// in the query stays in the path") << "https://example.org/go?to=https://x.org/"
                                                       << "https://example.org/"
                                                       << "go?to=https://x.org/";
    // This "://" comes after the first slash and so marks no scheme; the cut stays behind the 12
    // characters of "example.org/".
    QTest::newRow("no scheme, :// in the path") << "example.org/r?u=http://x"
                                                << "example.org/"
                                                << "r?u=http://x";
    QTest::newRow("empty") << ""
                           << ""
                           << "";
}

void TestAuthorLinks::splitsPageAfterHost()
{
    QFETCH(QString, page);
    QFETCH(QString, host);
    QFETCH(QString, path);
    QCOMPARE(Web_Page_Host_Part(page), host);
    QCOMPARE(Web_Page_Path_Part(page), path);
}

// Only texts are handled, so no application object is made.
QTEST_APPLESS_MAIN(TestAuthorLinks)
#include "tst_authorlinks.moc"
