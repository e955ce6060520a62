// The program's help viewer: the help window's module, loaded from the program's folder at the
// first request for help, shows the help file beside it; a missing or damaged module is told as
// a help file that cannot be read. The package test sets KIRODA_TEST_INSTALLED_FOLDER to the
// program's folder of the unpacked package, whose module and help file are then tried too.
#include "help/HelpModule.h"
#include "help/HelpModuleViewer.h"
#include "support/OpenWindows.h"
#include "support/ScriptedMessageBoxes.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

namespace {
// The help window, by its name: the module's own class is not this program's.
QWidget *openHelpWindow()
{
    QWidget *found = nullptr;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && widget->objectName() == QLatin1String("helpWindow"))
            found = widget;
    }
    return found;
}
} // namespace

class TestHelpModule : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void opensTheHelpBesideIt_data();
    void opensTheHelpBesideIt();
    void unusableModuleIsToldAsAHelpFile_data();
    void unusableModuleIsToldAsAHelpFile();

private:
    std::unique_ptr<QTemporaryDir> m_cache;
    ScriptedMessageBoxes m_boxes;
};

void TestHelpModule::init()
{
    m_cache = std::make_unique<QTemporaryDir>();
    m_boxes.clear();
}

void TestHelpModule::cleanup()
{
    QTRY_VERIFY(!openHelpWindow()); // gone with the viewer of each test
    QCOMPARE(Open_Windows(), QStringList());
}

void TestHelpModule::opensTheHelpBesideIt_data()
{
    QTest::addColumn<QString>("folder"); // empty: the program's (this test's) folder
    QTest::newRow("the program's folder") << QString();
    QTest::newRow("the installed program's folder")
        << qEnvironmentVariable("KIRODA_TEST_INSTALLED_FOLDER", QStringLiteral("-"));
}

void TestHelpModule::opensTheHelpBesideIt()
{
    QFETCH(QString, folder);
    if (folder == QLatin1String("-"))
        QSKIP("no installed program given (KIRODA_TEST_INSTALLED_FOLDER)");
    HelpModuleViewer viewer(&m_boxes, folder, m_cache->path());
    QVERIFY(QFile::exists(viewer.modulePath()));

    viewer.Show_Topic(nullptr, HelpViewer::TopicNetworkInfo);
    QVERIFY2(m_boxes.shown().isEmpty(), qPrintable(m_boxes.texts().join(u'\n')));
    QWidget *help = openHelpWindow();
    QVERIFY(help);
    QCOMPARE(help->windowTitle(), QStringLiteral("Kiroda ヘルプ"));
    auto *page = help->findChild<QTextBrowser *>(QStringLiteral("helpBrowser"));
    QVERIFY(page);
    QCOMPARE(page->documentTitle(), QStringLiteral("ネットワーク情報確認"));

    viewer.Show_Contents(nullptr); // the module's one window, brought to the front
    viewer.Show_Index(nullptr);
    QCOMPARE(openHelpWindow(), help);
    QVERIFY(m_boxes.shown().isEmpty());
}

void TestHelpModule::unusableModuleIsToldAsAHelpFile_data()
{
    QTest::addColumn<QByteArray>("content"); // of the folder's module; null: no file
    QTest::addColumn<QString>("text");       // with %1 for the module's path
    QTest::newRow("no module") << QByteArray()
                               << QStringLiteral("ヘルプファイル「%1」が見つかりません。　");
    QTest::newRow("damaged module") << QByteArray("\x7f"
                                                  "ELF, but no more")
                                    << QStringLiteral("ヘルプファイル「%1」を読み込めません。　");
}

void TestHelpModule::unusableModuleIsToldAsAHelpFile()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, text);
    QTemporaryDir program;
    // The help file is there; only the module is missing or damaged.
    QVERIFY(QFile::copy(QStringLiteral(KIRODA_RUNTIME_DIR "/kiroda.qch"),
                        QDir(program.path()).filePath(QStringLiteral("kiroda.qch"))));
    const QString module = QDir(program.path()).filePath(HelpModule::fileName());
    if (!content.isNull()) {
        QFile file(module);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    QWidget owner;
    HelpModuleViewer viewer(&m_boxes, program.path(), m_cache->path());
    QCOMPARE(viewer.modulePath(), module);

    for (int attempt = 0; !content.isNull() && attempt < 3; ++attempt)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Cannot load")));
    viewer.Show_Topic(&owner, HelpViewer::TopicEnvironmentTab);
    viewer.Show_Index(&owner);
    viewer.Show_Contents(&owner);

    QCOMPARE(m_boxes.shown().size(), 3); // every attempt tells the user
    for (const ScriptedMessageBoxes::Shown &shown : m_boxes.shown()) {
        QCOMPARE(shown.request.text, text.arg(QDir::toNativeSeparators(module)));
        QCOMPARE(shown.request.title, QStringLiteral("ヘルプ確認"));
        QCOMPARE(shown.request.icon, BoxIcon::Exclamation);
        QCOMPARE(shown.owner, &owner);
    }
    QVERIFY(!openHelpWindow());
}

QTEST_MAIN(TestHelpModule)
#include "tst_helpmodule.moc"
