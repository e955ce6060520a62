// Leaving the program: the close handler saves the position; the exit command saves it, asks,
// and on OK ends the process at once without saving the roster; double-clicks ask to exit when
// OptDbl is "1".
#include "MainWindowFixture.h"
#include "settings/SettingsTable.h"

#include "design/Twips.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QStatusBar>
#include <QToolBar>

class TestExitAndClose : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void closeSavesPositionAndNeverAsks();
    void exitCancelKeepsProgramAndSavedPosition();
    void exitOkEndsWithoutSavingRoster();
    void positionSavedEvenWhenCentred();
    void doubleClick_data();
    void doubleClick();
};

namespace {
const QString ExitQuestion = QStringLiteral("「Kiroda for Windows」 を終了しますか？　");

QString twipsText(int pixels)
{
    return QString::number(Twips::fromPixels(pixels));
}
} // namespace

void TestExitAndClose::cleanup()
{
    QCOMPARE(Open_Windows(), QStringList());
}

void TestExitAndClose::closeSavesPositionAndNeverAsks()
{
    MainWindowFixture f;
    f.saveSlot(2, true, QStringLiteral("PC-2"));
    KIRODA &w = f.start();
    QVERIFY(f.showExposed());
    w.move(60, 45);
    QTRY_COMPARE(w.frameGeometry().topLeft(), QPoint(60, 45));
    w.Text1[2]->setText(QStringLiteral("unsaved"));

    QVERIFY(w.close());
    QCOMPARE(f.test.temp.valueOnDisk(Section::Position, QStringLiteral("O_Top")),
             QStringLiteral("675"));
    QCOMPARE(f.test.temp.valueOnDisk(Section::Position, QStringLiteral("O_Left")),
             QStringLiteral("900"));
    QCOMPARE(f.test.settings.O_Top, QStringLiteral("675"));
    QCOMPARE(f.test.settings.O_Left, QStringLiteral("900"));
    QVERIFY(f.test.boxes.shown().isEmpty());
    QVERIFY(!w.isVisible());
    QCOMPARE(f.ended, 0);
    QCOMPARE(
        f.test.temp.valueOnDisk(Section::Computer_Name, Key::Of(&LoadedSettings::OptCompName, 2)),
        QStringLiteral("PC-2"));
}

void TestExitAndClose::exitCancelKeepsProgramAndSavedPosition()
{
    MainWindowFixture f;
    f.save(Section::Position, QStringLiteral("O_Top"), QStringLiteral("3000"));
    f.save(Section::Position, QStringLiteral("O_Left"), QStringLiteral("3000"));
    KIRODA &w = f.start();
    QVERIFY(f.showExposed());
    w.move(30, 15);
    QTRY_COMPARE(w.frameGeometry().topLeft(), QPoint(30, 15));

    f.test.boxes.setNextAnswer(BoxAnswer::Cancel);
    QVERIFY(f.trigger(QStringLiteral("mnuFileEnd")));
    QCOMPARE(f.test.boxes.shown().size(), 1);
    const BoxRequest &asked = f.test.boxes.shown().first().request;
    QCOMPARE(asked.text, ExitQuestion);
    QCOMPARE(asked.title, QStringLiteral("終了確認"));
    QCOMPARE(asked.icon, BoxIcon::Question);
    QCOMPARE(asked.buttons, BoxButtons::OkCancel);
    QCOMPARE(f.test.boxes.shown().first().owner, &w);

    QCOMPARE(f.ended, 0);
    QVERIFY(w.isVisible());
    QCOMPARE(f.test.temp.valueOnDisk(Section::Position, QStringLiteral("O_Top")), twipsText(15));
    QCOMPARE(f.test.temp.valueOnDisk(Section::Position, QStringLiteral("O_Left")), twipsText(30));
    QCOMPARE(f.test.settings.O_Left, twipsText(30));
    w.close();
}

void TestExitAndClose::exitOkEndsWithoutSavingRoster()
{
    MainWindowFixture f;
    f.saveSlot(0, true, QStringLiteral("before"));
    KIRODA &w = f.start();
    QVERIFY(f.showExposed());
    w.Text1[0]->setText(QStringLiteral("after"));
    w.Check1[0]->setChecked(false);
    bool closeHandlerRan = false;
    // The real ending leaves no chance for the close handler; the recorded one must not call it.
    f.store().Save(Section::Position, QStringLiteral("O_Top"), QStringLiteral("marker"));
    w.endProcess = [&] {
        ++f.ended;
        closeHandlerRan = !w.isVisible();
    };

    f.test.boxes.setNextAnswer(BoxAnswer::Ok);
    QVERIFY(f.trigger(QStringLiteral("mnuFileEnd")));
    QCOMPARE(f.ended, 1);
    QVERIFY(!closeHandlerRan);
    QVERIFY(w.isVisible());
    QCOMPARE(f.test.boxes.texts(), QStringList{ExitQuestion});
    QCOMPARE(
        f.test.temp.valueOnDisk(Section::Computer_Name, Key::Of(&LoadedSettings::OptCompName, 0)),
        QStringLiteral("before"));
    QCOMPARE(
        f.test.temp.valueOnDisk(Section::Computer_Name, Key::Of(&LoadedSettings::OptCompOn, 0)),
        QStringLiteral("1"));
    QVERIFY(f.test.temp.valueOnDisk(Section::Position, QStringLiteral("O_Top")) !=
            QLatin1String("marker"));
    w.endProcess = [] {
    };
    w.close();
}

void TestExitAndClose::positionSavedEvenWhenCentred()
{
    MainWindowFixture f;
    f.save(Section::Position, QStringLiteral("OptCent"), QStringLiteral("1"));
    f.save(Section::Position, QStringLiteral("O_Top"), QStringLiteral("15"));
    f.save(Section::Position, QStringLiteral("O_Left"), QStringLiteral("15"));
    KIRODA &w = f.start();
    QVERIFY(f.showExposed());
    const QPoint at = w.frameGeometry().topLeft();
    QVERIFY(at != QPoint(1, 1));
    w.close();
    QCOMPARE(f.test.temp.valueOnDisk(Section::Position, QStringLiteral("O_Top")),
             twipsText(at.y()));
    QCOMPARE(f.test.temp.valueOnDisk(Section::Position, QStringLiteral("O_Left")),
             twipsText(at.x()));
}

void TestExitAndClose::doubleClick_data()
{
    QTest::addColumn<QString>("target"); // a control's name (MainWindowFixture::place)
    QTest::addColumn<QPoint>("at");      // a point of its widget; (-1,-1): the control's middle
    QTest::addColumn<QString>("optDbl");
    QTest::addColumn<bool>("asks");
    const QPoint centre(-1, -1);
    QTest::newRow("name box, OptDbl 1") << "Text1_3" << centre << "1" << true;
    QTest::newRow("octet box, OptDbl 1") << "Text7_29" << centre << "1" << true;
    QTest::newRow("a - between octets, OptDbl 1") << "Label1_12" << centre << "1" << true;
    QTest::newRow("frame, OptDbl 1") << "Frame1_1" << QPoint(4, 200) << "1" << true;
    QTest::newRow("background, OptDbl 1") << "Background" << QPoint(3, 200) << "1" << true;
    QTest::newRow("toolbar, OptDbl 1") << "Toolbar1" << QPoint(700, 12) << "1" << true;
    QTest::newRow("status bar panel, OptDbl 1") << "StatusBar1_Panel1" << centre << "1" << true;
    QTest::newRow("check box, OptDbl 1: never") << "Check1_4" << centre << "1" << false;
    QTest::newRow("check box below its box, OptDbl 1: never")
        << "Check1_4" << QPoint(7, 21) << "1" << false;
    QTest::newRow("name box, OptDbl 0") << "Text1_3" << centre << "0" << false;
    QTest::newRow("background, OptDbl 0") << "Background" << QPoint(3, 200) << "0" << false;
    QTest::newRow("toolbar, OptDbl 0") << "Toolbar1" << QPoint(700, 12) << "0" << false;
    QTest::newRow("name box, OptDbl ' 1': not exactly 1") << "Text1_3" << centre << " 1" << false;
}

void TestExitAndClose::doubleClick()
{
    QFETCH(QString, target);
    QFETCH(QPoint, at);
    QFETCH(QString, optDbl);
    QFETCH(bool, asks);
    MainWindowFixture f;
    f.saveSlot(3, false, QStringLiteral("alpha beta"));
    KIRODA &w = f.start();
    QVERIFY(f.showActive());
    f.test.settings.OptDbl = optDbl; // read at the moment of the double-click
    const Place place = f.place(target);
    QWidget *widget = place.widget;
    QVERIFY(widget);
    if (at == QPoint(-1, -1))
        at = place.at;
    QCOMPARE(widget->childAt(at), nullptr); // the point really is on the target itself
    f.test.boxes.setNextAnswer(BoxAnswer::Cancel);
    QTest::mouseDClick(widget, Qt::LeftButton, Qt::NoModifier, at);
    QCoreApplication::processEvents();
    QCOMPARE(f.test.boxes.texts(), asks ? QStringList{ExitQuestion} : QStringList{});
    QCOMPARE(f.ended, 0);
    if (auto *box = qobject_cast<QLineEdit *>(widget); box && !box->text().isEmpty())
        QVERIFY(box->hasSelectedText()); // the box's own reaction: a word is selected
    w.close();
}

QTEST_MAIN(TestExitAndClose)
#include "tst_exitandclose.moc"
