// The help window as the user meets it: the three views, one window per process, the help file
// found beside the program, and the message when it cannot be shown.
#include "HelpWindow.h"
#include "QtHelpViewer.h"
#include "support/OpenWindows.h"
#include "support/ScriptedMessageBoxes.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QHelpContentModel>
#include <QHelpContentWidget>
#include <QHelpEngine>
#include <QHelpIndexModel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

namespace {
// The folder of the build that holds kiroda.qch. Tests that need a different or damaged help file
// use a temporary folder instead and, where needed, copy the file from here.
const QString BuiltHelpFolder = QStringLiteral(KIRODA_RUNTIME_DIR);

// Counts visible windows alone: one that is closed but not yet deleted is left out. Other
// top-level widgets, such as a test's owner widget, drop out through the cast.
QList<HelpWindow *> helpWindows()
{
    QList<HelpWindow *> windows;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *window = qobject_cast<HelpWindow *>(widget); window && window->isVisible())
            windows.append(window);
    }
    return windows;
}

// This and the next two helpers find a part of the window by its object name and give null when
// there is none, so renaming an object in HelpWindow breaks these tests.
QTextBrowser *browserOf(HelpWindow *window)
{
    return window->findChild<QTextBrowser *>(QStringLiteral("helpBrowser"));
}

QTabWidget *tabsOf(HelpWindow *window)
{
    return window->findChild<QTabWidget *>(QStringLiteral("helpTabs"));
}

QLineEdit *keywordOf(HelpWindow *window)
{
    return window->findChild<QLineEdit *>(QStringLiteral("helpKeyword"));
}

// True at once when the contents are there, because their signal would not come a second time. No
// rows and no work going on counts as not ready. Otherwise events are handled for up to ten
// seconds, and false means that the time ran out.
bool waitForContents(HelpWindow *window)
{
    QHelpContentModel *model = window->engine()->contentModel();
    if (!model->isCreatingContents() && model->rowCount() > 0)
        return true;
    QSignalSpy created(model, &QHelpContentModel::contentsCreated);
    return created.wait(10000);
}

// The same for the index, which has its own model and signal: ready contents say nothing about the
// index.
bool waitForIndex(HelpWindow *window)
{
    QHelpIndexModel *model = window->engine()->indexModel();
    if (!model->isCreatingIndex() && model->rowCount() > 0)
        return true;
    QSignalSpy created(model, &QHelpIndexModel::indexCreated);
    return created.wait(10000);
}

// Hidden entries are included, so that a lock or journal file beside the help file would be
// noticed too. The listing is sorted by name, which lets two of them be compared directly.
QStringList folderListing(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}
} // namespace

// Each test makes its own QtHelpViewer on the stack from three things: the scripted message boxes,
// a program folder and a cache folder. It then looks at the real window through the helpers above.
// Since the viewer ends with the test function, cleanup() can demand that no window is left.
class TestHelpViewer : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void topicShowsItsPage_data();
    void topicShowsItsPage();
    void unknownTopicShowsStartPage();
    void indexViewHasEmptyKeywordWithFocus();
    void contentsViewShowsTheContents();
    void typedKeywordAndEnterOpensItsPage();
    void keywordTypedBeforeTheIndexIsMadeStillFindsItsPage();
    void clickInContentsOpensThePage();
    void oneWindowIsReused();
    void closedWindowOpensAgain();
    void helpFileFoundFromAnotherCurrentDirectory();
    void unusableHelpFileGivesMessageAndNoWindow_data();
    void unusableHelpFileGivesMessageAndNoWindow();
    void readOnlyProgramFolderIsNotWrittenTo();
    void damagedCollectionIsMadeAgain();
    void unusableCacheFolderGivesMessage();
    void movedProgramFolderIsFollowed();
    void helpFromModalDialogIsUsableAndOutlivesIt();
    void screenshot();

private:
    // A pointer, so that init() can put a new folder in its place; the old one is deleted from
    // disk at that moment.
    std::unique_ptr<QTemporaryDir> m_cache;
    // Viewers hold a pointer to this. As a member it outlives the viewers, which are local to the
    // tests.
    ScriptedMessageBoxes m_boxes;
};

// Runs before each test and each data row. The new cache folder makes the viewer create its
// collection afresh, and clearing the boxes lets a test count its own messages from zero.
void TestHelpViewer::init()
{
    m_cache = std::make_unique<QTemporaryDir>();
    m_boxes.clear();
}

// Also runs after a failed test. The first check retries, because a window may be deleted through
// the event loop a little later.
void TestHelpViewer::cleanup()
{
    // Each test's viewer takes its window with it; none may be left behind.
    QTRY_VERIFY(helpWindows().isEmpty());
    QCOMPARE(Open_Windows(), QStringList());
}

// The content column holds a phrase from the page's body, so a page with the right title but the
// wrong text fails.
void TestHelpViewer::topicShowsItsPage_data()
{
    QTest::addColumn<int>("topic");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("content");

    QTest::newRow("10027 tab 環境設定")
        << HelpViewer::TopicEnvironmentTab << QStringLiteral("「環境設定」タブ")
        << QStringLiteral("登録情報のコピー");
    QTest::newRow("10028 tab 初期設定")
        << HelpViewer::TopicInitialTab << QStringLiteral("「初期設定」タブ")
        << QStringLiteral("管理グループ 1");
    QTest::newRow("10040 network information")
        << HelpViewer::TopicNetworkInfo << QStringLiteral("ネットワーク情報確認")
        << QStringLiteral("ﾃﾞﾌｫﾙﾄ ｹﾞｰﾄｳｪｲ");
}

void TestHelpViewer::topicShowsItsPage()
{
    QFETCH(int, topic);
    QFETCH(QString, title);
    QFETCH(QString, content);

    QtHelpViewer viewer(&m_boxes, BuiltHelpFolder, m_cache->path());
    viewer.Show_Topic(nullptr, topic);

    // Counted over all top-level widgets rather than asked of the viewer, so a second window would
    // be seen.
    QCOMPARE(helpWindows().size(), 1);
    HelpWindow *window = helpWindows().first();
    QCOMPARE(window->windowTitle(), QStringLiteral("Kiroda ヘルプ"));
    QTextBrowser *browser = browserOf(window);
    QVERIFY(browser);
    QCOMPARE(browser->documentTitle(), title);
    QVERIFY2(browser->toPlainText().contains(content), qPrintable(content));
    QVERIFY(m_boxes.shown().isEmpty());

    // The contents follow the page shown.
    QVERIFY(waitForContents(window));
    QHelpContentWidget *contents = window->engine()->contentWidget();
    // The selection in the tree may follow later than the page, hence the retry. It works with the
    // page title because the contents entry of each of these pages has the same wording.
    QTRY_COMPARE(contents->currentIndex().data().toString(), title);
}

// A number without a page is not an error for the user: the start page appears on the contents tab
// and no message box is shown.
void TestHelpViewer::unknownTopicShowsStartPage()
{
    QtHelpViewer viewer(&m_boxes, BuiltHelpFolder, m_cache->path());
    viewer.Show_Topic(nullptr, 12345);

    QCOMPARE(helpWindows().size(), 1);
    HelpWindow *window = helpWindows().first();
    QCOMPARE(browserOf(window)->source(), window->startPage());
    QCOMPARE(browserOf(window)->documentTitle(), QStringLiteral("Kiroda ヘルプ"));
    QCOMPARE(tabsOf(window)->currentIndex(), int(HelpWindow::ContentsTab));
    QVERIFY(m_boxes.shown().isEmpty());
}

void TestHelpViewer::indexViewHasEmptyKeywordWithFocus()
{
    QtHelpViewer viewer(&m_boxes, BuiltHelpFolder, m_cache->path());
    viewer.Show_Index(nullptr);
    HelpWindow *window = viewer.window();
    QVERIFY(window);
    // Keyboard focus is given just in the active window; without this wait the focus checks below
    // could fail by chance.
    QVERIFY(QTest::qWaitForWindowActive(window));
    QLineEdit *keyword = keywordOf(window);
    QVERIFY(keyword);

    // Something typed earlier, then another view: the next index view starts empty again.
    QTest::keyClicks(keyword, QStringLiteral("ethtool"));
    // Makes sure that the typing arrived. If it had not, the empty field checked later would prove
    // nothing.
    QCOMPARE(keyword->text(), QStringLiteral("ethtool"));
    viewer.Show_Contents(nullptr);
    QCOMPARE(tabsOf(window)->currentIndex(), int(HelpWindow::ContentsTab));
    QVERIFY(!keyword->hasFocus());

    viewer.Show_Index(nullptr);
    QCOMPARE(tabsOf(window)->currentIndex(), int(HelpWindow::IndexTab));
    QVERIFY(keyword->isVisible());
    QCOMPARE(keyword->text(), QString());
    // Retried, because focus may arrive just after the view has been switched.
    QTRY_VERIFY(keyword->hasFocus());
    QVERIFY(waitForIndex(window));
    QVERIFY(window->engine()->indexWidget()->model()->rowCount() >= 100);
}

void TestHelpViewer::contentsViewShowsTheContents()
{
    QtHelpViewer viewer(&m_boxes, BuiltHelpFolder, m_cache->path());
    viewer.Show_Contents(nullptr);
    HelpWindow *window = viewer.window();
    QVERIFY(window);
    QCOMPARE(tabsOf(window)->currentIndex(), int(HelpWindow::ContentsTab));
    // Compares the tab's actual widget, so the tab number alone is not trusted to mean the
    // contents tree.
    QVERIFY(tabsOf(window)->currentWidget() == window->engine()->contentWidget());
    QCOMPARE(browserOf(window)->source(), window->startPage());

    QVERIFY(waitForContents(window));
    QAbstractItemModel *model = window->engine()->contentWidget()->model();
    // Collects the top-level rows alone; the three titles checked must therefore be chapters and
    // not entries further down.
    QStringList topLevel;
    for (int row = 0; row < model->rowCount(); ++row)
        topLevel.append(model->index(row, 0).data().toString());
    // On failure the whole list is printed, which shows a renamed chapter at once.
    QVERIFY2(topLevel.contains(QStringLiteral("メイン画面")), qPrintable(topLevel.join(u',')));
    QVERIFY(topLevel.contains(QStringLiteral("各種設定")));
    QVERIFY(topLevel.contains(QStringLiteral("困ったときは")));
}

// The index is ready before typing starts; the next test covers the other order.
void TestHelpViewer::typedKeywordAndEnterOpensItsPage()
{
    QtHelpViewer viewer(&m_boxes, BuiltHelpFolder, m_cache->path());
    viewer.Show_Index(nullptr);
    HelpWindow *window = viewer.window();
    QVERIFY(waitForIndex(window));
    QVERIFY(QTest::qWaitForWindowActive(window));
    QLineEdit *keyword = keywordOf(window);

    QTest::keyClicks(keyword, QStringLiteral("ethtool"));
    QTest::keyClick(keyword, Qt::Key_Return);

    QTextBrowser *browser = browserOf(window);
    QTRY_COMPARE(browser->source().fileName(), QStringLiteral("troubleshooting.html"));
    // The keyword leads to a place within the page, not just to its top, so the fragment has to
    // survive the way from the index to the browser.
    QCOMPARE(browser->source().fragment(), QStringLiteral("linux"));
    QVERIFY(browser->toPlainText().contains(QStringLiteral("ethtool -s IFACE wol g")));
}

void TestHelpViewer::keywordTypedBeforeTheIndexIsMadeStillFindsItsPage()
{
    // A quick user: F1, a keyword and Enter before the index has been made in the background.
    QtHelpViewer viewer(&m_boxes, BuiltHelpFolder, m_cache->path());
    viewer.Show_Index(nullptr);
    HelpWindow *window = viewer.window();
    QLineEdit *keyword = keywordOf(window);
    // This is what the test depends on: the new cache folder from init() means that the index must
    // be made again, and no events have been waited for yet. With a ready index the test would
    // repeat the one before.
    QVERIFY(window->engine()->indexWidget()->model()->rowCount() == 0); // not made yet
    QTest::keyClicks(keyword, QStringLiteral("calendar"));
    QTest::keyClick(keyword, Qt::Key_Return);

    // The retry lets the background work finish; the page must then open without another key
    // press.
    QTRY_COMPARE(browserOf(window)->documentTitle(), QStringLiteral("日付の設定（カレンダー）"));
    // The arrival of the index must not clear or change what the user has typed.
    QCOMPARE(keyword->text(), QStringLiteral("calendar"));
}

void TestHelpViewer::clickInContentsOpensThePage()
{
    QtHelpViewer viewer(&m_boxes, BuiltHelpFolder, m_cache->path());
    viewer.Show_Contents(nullptr);
    HelpWindow *window = viewer.window();
    QVERIFY(waitForContents(window));
    QHelpContentWidget *contents = window->engine()->contentWidget();
    // Searches the top-level rows from the first one on and stops at the first exact hit; without
    // the recursive flag the children are not searched.
    const QModelIndexList found =
        contents->model()->match(contents->model()->index(0, 0), Qt::DisplayRole,
                                 QStringLiteral("困ったときは"), 1, Qt::MatchExactly);
    QCOMPARE(found.size(), 1);
    // An item outside the visible part has no usable rectangle to click on, so it is scrolled into
    // view before its position is asked for.
    contents->scrollTo(found.first());
    const QRect rect = contents->visualRect(found.first());
    QVERIFY(rect.isValid());

    // Item views receive their mouse events on the viewport, and visualRect() is in the viewport's
    // coordinates as well.
    QTest::mouseClick(contents->viewport(), Qt::LeftButton, {}, rect.center());

    QTRY_COMPARE(browserOf(window)->documentTitle(), QStringLiteral("困ったときは"));
}

// Goes through all three ways of opening the help and asks for a second topic at the end, so that
// switching views and changing pages both have to keep the window.
void TestHelpViewer::oneWindowIsReused()
{
    QtHelpViewer viewer(&m_boxes, BuiltHelpFolder, m_cache->path());
    viewer.Show_Contents(nullptr);
    HelpWindow *first = viewer.window();
    viewer.Show_Index(nullptr);
    viewer.Show_Topic(nullptr, HelpViewer::TopicNetworkInfo);
    viewer.Show_Topic(nullptr, HelpViewer::TopicInitialTab);

    QCOMPARE(viewer.window(), first);
    QCOMPARE(helpWindows(), QList<HelpWindow *>{first});
    QCOMPARE(browserOf(first)->documentTitle(), QStringLiteral("「初期設定」タブ"));
    // Back goes to the page of the topic before.
    browserOf(first)->backward();
    // The last two pages shown were the network information and then the initial settings tab, so
    // one step back gives the former. A browser replaced or reset between the calls would have
    // lost that history.
    QCOMPARE(browserOf(first)->documentTitle(), QStringLiteral("ネットワーク情報確認"));
}

void TestHelpViewer::closedWindowOpensAgain()
{
    QtHelpViewer viewer(&m_boxes, BuiltHelpFolder, m_cache->path());
    viewer.Show_Contents(nullptr);
    // A QPointer turns null when its object is deleted, which lets the next check tell a deleted
    // window from a hidden one.
    QPointer<HelpWindow> first = viewer.window();
    first->close();
    QTRY_VERIFY(!first); // closing ends the window
    QVERIFY(helpWindows().isEmpty());

    // The viewer itself lives on and has to notice that its window is gone; a stale pointer would
    // show here.
    viewer.Show_Topic(nullptr, HelpViewer::TopicEnvironmentTab);
    QVERIFY(viewer.window());
    QCOMPARE(browserOf(viewer.window())->documentTitle(), QStringLiteral("「環境設定」タブ"));
}

void TestHelpViewer::helpFileFoundFromAnotherCurrentDirectory()
{
    // The test program is built beside kiroda.qch, like the program itself.
    QCOMPARE(QDir(QCoreApplication::applicationDirPath()).canonicalPath(),
             QDir(BuiltHelpFolder).canonicalPath());
    // An empty folder: a help file looked for in the current directory would not be found there.
    QTemporaryDir elsewhere;
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(elsewhere.path()));
    {
        // No folder is named, so the viewer has to find the help file by itself.
        QtHelpViewer viewer(&m_boxes, QString(), m_cache->path());
        viewer.Show_Topic(nullptr, HelpViewer::TopicNetworkInfo);
        // Restored before the checks, because a failed check leaves the function at once and the
        // tests after it would run in a folder that has been deleted.
        QDir::setCurrent(before);
        QVERIFY2(m_boxes.shown().isEmpty(), qPrintable(m_boxes.texts().join(u'\n')));
        QVERIFY(viewer.window());
        QCOMPARE(browserOf(viewer.window())->documentTitle(),
                 QStringLiteral("ネットワーク情報確認"));
    }
    QDir::setCurrent(before);
}

void TestHelpViewer::unusableHelpFileGivesMessageAndNoWindow_data()
{
    QTest::addColumn<QByteArray>("content"); // of the folder's kiroda.qch; null: no file
    QTest::addColumn<QString>("text");       // with %1 for the file's path

    QTest::newRow("no help file") << QByteArray()
                                  << QStringLiteral("ヘルプファイル「%1」が見つかりません。　");
    QTest::newRow("damaged help file")
        << QByteArray("this is no help file")
        << QStringLiteral("ヘルプファイル「%1」を読み込めません。　");
    // QByteArray("") is empty but not null, so the test writes a file of zero bytes. QByteArray()
    // in the first row is null and leaves the file out, which calls for the other message.
    QTest::newRow("empty help file")
        << QByteArray("") << QStringLiteral("ヘルプファイル「%1」を読み込めません。　");
}

void TestHelpViewer::unusableHelpFileGivesMessageAndNoWindow()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, text);

    QTemporaryDir program;
    const QString path = QDir(program.path()).filePath(QStringLiteral("kiroda.qch"));
    // The file object goes out of scope at the end of this block, so the content is on disk before
    // the viewer looks for it.
    if (!content.isNull()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    QWidget owner;
    owner.setObjectName(QStringLiteral("owner"));
    QtHelpViewer viewer(&m_boxes, program.path(), m_cache->path());

    // Three different ways into the help, each of which has to report the trouble by itself; an
    // earlier failure must not silence a later request.
    viewer.Show_Topic(&owner, HelpViewer::TopicEnvironmentTab);
    viewer.Show_Index(&owner);
    viewer.Show_Contents(&owner);

    QCOMPARE(m_boxes.shown().size(), 3); // every attempt tells the user
    for (const ScriptedMessageBoxes::Shown &shown : m_boxes.shown()) {
        // The row's %1 becomes the full path in the platform's notation, so the user can see which
        // file is meant.
        QCOMPARE(shown.request.text, text.arg(QDir::toNativeSeparators(path)));
        QCOMPARE(shown.request.title, QStringLiteral("ヘルプ確認"));
        QCOMPARE(shown.request.icon, BoxIcon::Exclamation);
        QCOMPARE(shown.request.buttons, BoxButtons::Ok);
        // The box has to belong to the window that asked for help, not stand alone.
        QCOMPARE(shown.owner, &owner);
    }
    QVERIFY(!viewer.window());
    QVERIFY(helpWindows().isEmpty());
}

void TestHelpViewer::readOnlyProgramFolderIsNotWrittenTo()
{
    QTemporaryDir install;
    const QString program = QDir(install.path()).filePath(QStringLiteral("kiroda"));
    QVERIFY(QDir().mkpath(program));
    const QString helpFile = QDir(program).filePath(QStringLiteral("kiroda.qch"));
    // The copy has to come first: once the folder has lost its write permission, no file can be
    // added to it.
    QVERIFY(QFile::copy(QDir(BuiltHelpFolder).filePath(QStringLiteral("kiroda.qch")), helpFile));
    QVERIFY(
        QFile::setPermissions(helpFile, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    // Read and execute without write for everyone: the folder can be entered and listed, but
    // nothing can be created in it.
    QVERIFY(QFile::setPermissions(program, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                                               QFile::ExeGroup | QFile::ReadOther |
                                               QFile::ExeOther));
    // Taken after the preparation, so that differences found later come from the viewer alone.
    const QStringList before = folderListing(program);
    const QDateTime modified = QFileInfo(helpFile).lastModified();

    {
        QtHelpViewer viewer(&m_boxes, program, m_cache->path());
        viewer.Show_Topic(nullptr, HelpViewer::TopicInitialTab);
        QVERIFY2(m_boxes.shown().isEmpty(), qPrintable(m_boxes.texts().join(u'\n')));
        QVERIFY(viewer.window());
        QCOMPARE(browserOf(viewer.window())->documentTitle(), QStringLiteral("「初期設定」タブ"));
        // Contents and index are both made while the folder is locked, since this is the work that
        // could want to write beside the help file.
        QVERIFY(waitForContents(viewer.window()));
        viewer.Show_Index(nullptr);
        QVERIFY(waitForIndex(viewer.window()));
        QCOMPARE(folderListing(program), before); // nothing beside the program, even while open
    }

    // Compared again after the viewer has gone, in case closing leaves something behind.
    QCOMPARE(folderListing(program), before);
    QCOMPARE(QFileInfo(helpFile).lastModified(), modified);
    // The other half of the proof: the collection was made, and it lies in the cache folder.
    QVERIFY(QFileInfo::exists(QDir(m_cache->path()).filePath(QStringLiteral("kiroda.qhc"))));
    // The owner gets the write permission back, as the temporary folder could not be emptied
    // without it.
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// Puts 4096 bytes of "x" where the viewer keeps its collection. It has to replace the file
// silently: the page appears, no message is shown, and the contents can be made again.
void TestHelpViewer::damagedCollectionIsMadeAgain()
{
    QFile collection(QDir(m_cache->path()).filePath(QStringLiteral("kiroda.qhc")));
    QVERIFY(collection.open(QIODevice::WriteOnly));
    collection.write(QByteArray(4096, 'x'));
    // Closing writes the buffered bytes out before the viewer opens the same path.
    collection.close();

    QtHelpViewer viewer(&m_boxes, BuiltHelpFolder, m_cache->path());
    viewer.Show_Topic(nullptr, HelpViewer::TopicNetworkInfo);

    QVERIFY2(m_boxes.shown().isEmpty(), qPrintable(m_boxes.texts().join(u'\n')));
    QVERIFY(viewer.window());
    QCOMPARE(browserOf(viewer.window())->documentTitle(), QStringLiteral("ネットワーク情報確認"));
    QVERIFY(waitForContents(viewer.window()));
}

void TestHelpViewer::unusableCacheFolderGivesMessage()
{
    // A file stands where the per-user folder would be made.
    const QString blocker = QDir(m_cache->path()).filePath(QStringLiteral("cache"));
    QFile file(blocker);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    // A folder below an ordinary file cannot be made whatever the user's permissions are, so the
    // failure does not depend on who runs the test.
    const QString folder = QDir(blocker).filePath(QStringLiteral("help"));

    QtHelpViewer viewer(&m_boxes, BuiltHelpFolder, folder);
    viewer.Show_Contents(nullptr);

    // Compares the whole list, which also proves that exactly one message came. It names the cache
    // folder, not the help file, because that is what needs attention.
    QCOMPARE(m_boxes.texts(),
             QStringList{QStringLiteral("ヘルプの目次と索引を「%1」に作成できません。　")
                             .arg(QDir::toNativeSeparators(folder))});
    QCOMPARE(m_boxes.shown().first().request.title, QStringLiteral("ヘルプ確認"));
    QVERIFY(!viewer.window());
}

void TestHelpViewer::movedProgramFolderIsFollowed()
{
    // The per-user collection remembers the file it was made from; the same user running the
    // program from another folder (the old one gone) still gets the pages.
    QTemporaryDir first;
    QTemporaryDir second;
    const QString source = QDir(BuiltHelpFolder).filePath(QStringLiteral("kiroda.qch"));
    QVERIFY(QFile::copy(source, QDir(first.path()).filePath(QStringLiteral("kiroda.qch"))));
    {
        // In its own block, so that the first viewer and its window are gone before the folder is
        // removed.
        QtHelpViewer viewer(&m_boxes, first.path(), m_cache->path());
        viewer.Show_Contents(nullptr);
        QVERIFY(viewer.window());
    }
    // Removed explicitly and checked: if the old file were still there, the old path in the
    // collection would keep working and hide a failure.
    QVERIFY(first.remove());
    QVERIFY(QFile::copy(source, QDir(second.path()).filePath(QStringLiteral("kiroda.qch"))));

    // The same cache folder as before, so this viewer meets the collection that the first one
    // left.
    QtHelpViewer viewer(&m_boxes, second.path(), m_cache->path());
    viewer.Show_Topic(nullptr, HelpViewer::TopicNetworkInfo);
    QVERIFY(m_boxes.shown().isEmpty());
    QVERIFY(viewer.window());
    QCOMPARE(browserOf(viewer.window())->documentTitle(), QStringLiteral("ネットワーク情報確認"));
    QVERIFY(waitForContents(viewer.window()));
    // The page alone could come from the new file while the tree stayed empty, so the contents are
    // checked as well.
    QVERIFY(viewer.window()->engine()->contentWidget()->model()->rowCount() > 5);
}

void TestHelpViewer::helpFromModalDialogIsUsableAndOutlivesIt()
{
    // The calendar is modal; its help button opens the help while the calendar runs.
    QtHelpViewer viewer(&m_boxes, BuiltHelpFolder, m_cache->path());
    QDialog calendar;
    // Would turn null if the window were deleted together with the dialog, which the checks after
    // exec() would notice.
    QPointer<HelpWindow> window;
    QString titleAfterClick;
    // Fires as soon as the event loop of exec() below is running, so the help is opened while the
    // dialog is modal.
    QTimer::singleShot(0, &calendar, [&] {
        viewer.Show_Topic(&calendar, HelpViewer::TopicInitialTab);
        window = viewer.window();
        // Plain conditions instead of QVERIFY, which would return from the lambda and skip the
        // reject() at its end. When something goes wrong the title stays empty and the comparison
        // after exec() fails.
        if (window && waitForContents(window)) {
            QHelpContentWidget *contents = window->engine()->contentWidget();
            const QModelIndexList found =
                contents->model()->match(contents->model()->index(0, 0), Qt::DisplayRole,
                                         QStringLiteral("困ったときは"), 1, Qt::MatchExactly);
            if (!found.isEmpty()) {
                contents->scrollTo(found.first());
                // Through the window system, as a real click comes: a window blocked by the
                // modal dialog would drop it.
                const QPoint point = contents->viewport()->mapTo(
                    window, contents->visualRect(found.first()).center());
                // Takes coordinates of the whole window, which is why the point was mapped from
                // the viewport.
                QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, point);
                titleAfterClick = browserOf(window)->documentTitle();
            }
        }
        // Reached on each way through the lambda; otherwise exec() would not return and the test
        // would hang.
        calendar.reject();
    });
    calendar.setModal(true);
    calendar.exec();

    QVERIFY(window);
    QCOMPARE(titleAfterClick, QStringLiteral("困ったときは")); // it answered while the dialog ran
    QVERIFY(window->isVisible());                              // and stays after the dialog
    // A child of the dialog would be destroyed with it, so the window must have no parent although
    // the dialog was passed as the owner.
    QVERIFY(!window->parentWidget());
    QCOMPARE(viewer.window(), window.data());
}

void TestHelpViewer::screenshot()
{
    // Pictures for the documentation: KIRODA_HELP_SCREENSHOT=file.png makes one.
    const QString target = qEnvironmentVariable("KIRODA_HELP_SCREENSHOT");
    // An ordinary run reports this test as skipped, not as failed.
    if (target.isEmpty())
        QSKIP("KIRODA_HELP_SCREENSHOT is not set");
    // KIRODA_HELP_SCREENSHOT_PAGE=page.html shows that page instead of topic 10027.
    const QString page = qEnvironmentVariable("KIRODA_HELP_SCREENSHOT_PAGE");
    QtHelpViewer viewer(&m_boxes, BuiltHelpFolder, m_cache->path());
    viewer.Show_Topic(nullptr, HelpViewer::TopicEnvironmentTab);
    QVERIFY(waitForContents(viewer.window()));
    // The name is completed from the start page's URL, so a bare file name is enough.
    if (!page.isEmpty())
        browserOf(viewer.window())->setSource(viewer.window()->startPage().resolved(QUrl(page)));
    // Gives the window time to lay out and paint the page before the picture is taken.
    QTest::qWait(200);
    // The picture format follows from the file's suffix, and a path that cannot be written fails
    // the test.
    QVERIFY(viewer.window()->grab().save(target));
}

QTEST_MAIN(TestHelpViewer)
#include "tst_helpviewer.moc"
