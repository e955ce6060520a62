// Leaving the program: the close handler saves the position; the exit command saves it, asks,
// and on OK ends the process at once without saving the roster; a roster that differs from the
// file is asked about first, either way; double-clicks ask to exit when OptDbl is "1".
#include "MainWindowFixture.h"
#include "settings/SettingsTable.h"
#include "StoreNotices.h"

#include "design/Twips.h"
#include "support/StoreWrites.h"

#include <QDir>
#include <QFile>

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QStatusBar>
#include <QToolBar>

// Drives the main window through its two ways out, the close box and the exit command, and checks
// which questions appear, what reaches the settings file and whether the process is ended. Each
// test builds its own MainWindowFixture, prepares the store, starts and shows the window, and
// queues the answers to the message boxes before the action that raises them. Saved results are
// read back from disk, not from the running program. An ending is only counted in f.ended, so the
// window outlives the exit command, and the tests close it themselves. A _data slot supplies the
// rows of the test that bears its name.
class TestExitAndClose : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void closeWithoutChangesSavesPositionAndAsksNothing();
    void unsavedRosterIsAskedAbout_data();
    void unsavedRosterIsAskedAbout();
    void editOfAnyRowIsAskedAbout_data();
    void editOfAnyRowIsAskedAbout();
    void exitCancelKeepsProgramAndSavedPosition();
    void exitOkEndsWithoutSavingRoster();
    void positionSavedEvenWhenCentred();
    void positionWrittenInOneWrite_data();
    void positionWrittenInOneWrite();
    void doubleClick_data();
    void doubleClick();
};

namespace {
// Box texts are compared as whole strings, so the trailing full-width spaces and the line break
// are part of what must match.
const QString ExitQuestion = QStringLiteral("「Kiroda for Windows」 を終了しますか？　");
const QString RosterQuestion = QStringLiteral("登録情報が変更されています。　\n保存しますか？　");
// The first line of the message of a failed write (the second names the file).
const QString unwritable = QStringLiteral("設定を保存できませんでした。　");

// Gives a pixel distance the way the settings file holds it, as decimal text in twips. At the 15
// twips per pixel seen in the first test, 30 pixels become "450".
QString twipsText(int pixels)
{
    return QString::number(Twips::fromPixels(pixels));
}
} // namespace

void TestExitAndClose::cleanup()
{
    // Qt Test runs this after each test function and each data row, so a window left open is
    // reported against the row that left it.
    QCOMPARE(Open_Windows(), QStringList());
}

void TestExitAndClose::closeWithoutChangesSavesPositionAndAsksNothing()
{
    MainWindowFixture f;
    f.saveSlot(2, true, QStringLiteral("PC-2"));
    KIRODA &w = f.start();
    QVERIFY(f.showExposed());
    w.move(60, 45);
    // A move may take effect only once the window system has answered, so the comparison is
    // retried until the frame arrives. Closing earlier could save the old position.
    QTRY_COMPARE(w.frameGeometry().topLeft(), QPoint(60, 45));
    // Edited and put back: the roster is what the file holds, so there is nothing to ask.
    w.Text1[2]->setText(QStringLiteral("unsaved"));
    w.Text1[2]->setText(QStringLiteral("PC-2"));

    QVERIFY(w.close());
    // The file holds twips, 15 to the pixel: top 45 * 15 = 675 and left 60 * 15 = 900. The
    // literals are written out here so that this test does not depend on the conversion it checks.
    QCOMPARE(f.test.temp.valueOnDisk(Section::Position, QStringLiteral("O_Top")),
             QStringLiteral("675"));
    QCOMPARE(f.test.temp.valueOnDisk(Section::Position, QStringLiteral("O_Left")),
             QStringLiteral("900"));
    // The settings in memory must follow the file, or later readers of O_Top and O_Left would
    // still see the old position.
    QCOMPARE(f.test.settings.O_Top, QStringLiteral("675"));
    QCOMPARE(f.test.settings.O_Left, QStringLiteral("900"));
    QVERIFY(f.test.boxes.shown().isEmpty());
    QVERIFY(!w.isVisible());
    // Closing the window does not go through endProcess; only the exit command adds to this count.
    QCOMPARE(f.ended, 0);
    QCOMPARE(
        f.test.temp.valueOnDisk(Section::Computer_Name, Key::Of(&LoadedSettings::OptCompName, 2)),
        QStringLiteral("PC-2"));
}

// A changed roster is asked about once when the window would go: by its close box, or after OK to
// the exit command's question. はい saves and ends, いいえ ends without saving, キャンセル stays;
// a save that fails says so and stays.
void TestExitAndClose::unsavedRosterIsAskedAbout_data()
{
    QTest::addColumn<bool>("byExitCommand"); // else the close box
    QTest::addColumn<QList<int>>("answers"); // BoxAnswer, in the order the boxes come
    QTest::addColumn<bool>("storeBlocked");  // the store's folder is a file by then
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<bool>("ends");
    QTest::addColumn<QString>("nameOnDisk");
    QTest::addColumn<bool>("positionSaved");

    // The answers travel in a QList<int> column, so the enum values are converted here and turned
    // back into BoxAnswer when they are queued.
    const int yes = int(BoxAnswer::Yes), no = int(BoxAnswer::No);
    const int ok = int(BoxAnswer::Ok), cancel = int(BoxAnswer::Cancel);
    QTest::newRow("close box, はい: saved and closed")
        << false << QList<int>{yes} << false << QStringList{RosterQuestion} << true << "after"
        << true;
    QTest::newRow("close box, いいえ: closed, roster not saved")
        << false << QList<int>{no} << false << QStringList{RosterQuestion} << true << "before"
        << true;
    // The close box writes the position only once leaving is settled, so キャンセル leaves the file
    // untouched. The exit command writes it before its first question, which is why the same
    // answer further down expects positionSaved to be true.
    QTest::newRow("close box, キャンセル: stays open, nothing saved")
        << false << QList<int>{cancel} << false << QStringList{RosterQuestion} << false << "before"
        << false;
    QTest::newRow("exit OK, はい: saved and ended")
        << true << QList<int>{ok, yes} << false << QStringList{ExitQuestion, RosterQuestion} << true
        << "after" << true;
    QTest::newRow("exit OK, いいえ: ended, roster not saved")
        << true << QList<int>{ok, no} << false << QStringList{ExitQuestion, RosterQuestion} << true
        << "before" << true;
    QTest::newRow("exit OK, キャンセル: stays, the position stays saved")
        << true << QList<int>{ok, cancel} << false << QStringList{ExitQuestion, RosterQuestion}
        << false << "before" << true;
    QTest::newRow("exit キャンセル: nothing asked about the roster")
        << true << QList<int>{cancel} << false << QStringList{ExitQuestion} << false << "before"
        << true;
    // With the store blocked, はい leads to a second box that reports the failure, and close() is
    // refused so that the edit is not lost. In the exit variant below, the first ok dismisses the
    // message about the position, the second confirms the exit, and yes asks for the save that
    // then fails too.
    QTest::newRow("close box, はい, the save fails: said, stays open")
        << false << QList<int>{yes} << true << QStringList{RosterQuestion, unwritable} << false
        << "before" << false;
    // The position is saved before the exit question: the program's own write, told once.
    QTest::newRow("exit OK, はい, the save fails: said, stays")
        << true << QList<int>{ok, ok, yes} << true
        << QStringList{unwritable, ExitQuestion, RosterQuestion, unwritable} << false << "before"
        << false;
}

void TestExitAndClose::unsavedRosterIsAskedAbout()
{
    QFETCH(bool, byExitCommand);
    QFETCH(QList<int>, answers);
    QFETCH(bool, storeBlocked);
    QFETCH(QStringList, boxes);
    QFETCH(bool, ends);
    QFETCH(QString, nameOnDisk);
    QFETCH(bool, positionSaved);

    MainWindowFixture f;
    f.saveSlot(0, true, QStringLiteral("before"));
    KIRODA &w = f.start();
    Tell_Store_Conditions(f.store(), f.test.boxes); // as the program tells failed writes
    QVERIFY(f.showExposed());
    // The marker is no number, so no saved position can equal it. If O_Top still reads "marker" at
    // the end, the position was not written.
    f.save(Section::Position, QStringLiteral("O_Top"), QStringLiteral("marker"));
    w.Text1[0]->setText(QStringLiteral("after"));
    const QString folder = f.test.temp.dirPath() + QStringLiteral("/KIRODA");
    // Blocks the store by moving its folder aside and creating a plain file under the same name,
    // so nothing can be written below that path. The renamed folder keeps the old contents for the
    // checks at the end. The QFile closes when this block ends.
    if (storeBlocked) {
        QVERIFY(QDir().rename(folder, folder + QStringLiteral(".away")));
        QFile blocker(folder);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
    }

    // All answers are queued first because the boxes are raised and answered inside the trigger or
    // close call below.
    for (int answer : answers)
        f.test.boxes.setNextAnswer(BoxAnswer(answer));
    // close() itself reports whether the window went. The command gives no such result, so its
    // outcome is read from f.ended further down.
    if (byExitCommand)
        QVERIFY(f.trigger(QStringLiteral("mnuFileEnd")));
    else
        QCOMPARE(w.close(), ends);
    // The second line of a failure message names the file, whose path differs from run to run, so
    // each such text is cut to its fixed first line before the lists are compared.
    QStringList shown = f.test.boxes.texts();
    for (QString &text : shown) {
        if (text.startsWith(unwritable))
            text = unwritable;
    }
    QCOMPARE(shown, boxes);
    for (const ScriptedMessageBoxes::Shown &box : f.test.boxes.shown()) {
        if (box.request.text != RosterQuestion)
            continue;
        QCOMPARE(box.request.title, QStringLiteral("保存確認"));
        QCOMPARE(box.request.icon, BoxIcon::Question);
        QCOMPARE(box.request.buttons, BoxButtons::YesNoCancel);
        QCOMPARE(box.request.cancelIsDefault, false); // はい is the default
        QCOMPARE(box.owner, &w);
    }
    QCOMPARE(f.ended, byExitCommand && ends ? 1 : 0);
    QCOMPARE(w.isVisible(), byExitCommand || !ends);

    // The real folder has to be back in place before the values can be read from disk.
    if (storeBlocked) {
        QVERIFY(QFile::remove(folder));
        QVERIFY(QDir().rename(folder + QStringLiteral(".away"), folder));
    }
    QCOMPARE(
        f.test.temp.valueOnDisk(Section::Computer_Name, Key::Of(&LoadedSettings::OptCompName, 0)),
        nameOnDisk);
    QCOMPARE(f.test.temp.valueOnDisk(Section::Position, QStringLiteral("O_Top")) !=
                 QLatin1String("marker"),
             positionSaved);
    w.endProcess = [] {
    };
    // On the いいえ, キャンセル and failed rows the roster still differs from the file, so this last close
    // may ask again and needs its own answer. Where the roster was saved, the answer goes unused.
    f.test.boxes.setNextAnswer(BoxAnswer::No);
    w.close();
}

// Every row counts, the first as the last, and every part of a row: one edit alone is asked
// about when the window closes.
void TestExitAndClose::editOfAnyRowIsAskedAbout_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("part"); // "name", "octet 6" or "tick"

    QTest::newRow("first row's name") << 0 << "name";
    // Slots run from 0 to 29 in groups of ten, so 29 is the last row and 20 the first of group 3.
    // These edges would show a comparison that stops a row or a group short.
    QTest::newRow("last row's name (slot 29)") << 29 << "name";
    QTest::newRow("last row's sixth octet") << 29 << "octet 6";
    QTest::newRow("last row's tick") << 29 << "tick";
    QTest::newRow("first row of group 3's tick") << 20 << "tick";
}

void TestExitAndClose::editOfAnyRowIsAskedAbout()
{
    QFETCH(int, slot);
    QFETCH(QString, part);

    MainWindowFixture f;
    // The row is stored unticked and without octets, so each of the three edits below really
    // changes it.
    f.saveSlot(slot, false, QStringLiteral("PC"));
    KIRODA &w = f.start();
    QVERIFY(f.showExposed());
    if (part == QLatin1String("name")) {
        w.Text1[slot]->setText(QStringLiteral("edited"));
    } else if (part == QLatin1String("octet 6")) {
        // Text1 is the name and Text2 to Text7 are octets 1 to 6, so the sixth octet is in Text7.
        w.Text7[slot]->setText(QStringLiteral("5E"));
    } else {
        // The click goes near the left edge at half height, where the tick box is drawn. The check
        // after it makes sure the click landed, since a miss would leave nothing to ask about.
        QTest::mouseClick(w.Check1[slot], Qt::LeftButton, {},
                          QPoint(5, w.Check1[slot]->height() / 2));
        QVERIFY(w.Check1[slot]->isChecked());
    }

    // キャンセル refuses the first close, so the same window with the same edit can be closed again
    // below, this time with いいえ.
    f.test.boxes.setNextAnswer(BoxAnswer::Cancel);
    QCOMPARE(w.close(), false);
    QCOMPARE(f.test.boxes.texts(), QStringList{RosterQuestion});
    w.endProcess = [] {
    };
    f.test.boxes.setNextAnswer(BoxAnswer::No);
    QVERIFY(w.close());
}

void TestExitAndClose::exitCancelKeepsProgramAndSavedPosition()
{
    MainWindowFixture f;
    // The stored 3000 twips are 200 pixels, well away from the (30, 15) the window is moved to, so
    // the old values cannot be mistaken for newly saved ones.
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
    // The position was written before the question came, and キャンセル does not take it back: 15
    // pixels give "225" for the top and 30 give "450" for the left.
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
    // Name and tick are both changed, so the checks on disk can show that neither part of the row
    // was saved.
    w.Check1[0]->setChecked(false);
    bool closeHandlerRan = false;
    // The real ending leaves no chance for the close handler; the recorded one must not call it.
    f.store().Save(Section::Position, QStringLiteral("O_Top"), QStringLiteral("marker"));
    // Replaces the fixture's ending with one that also looks at the window: a close handler that
    // had run would have hidden it by now.
    w.endProcess = [&] {
        ++f.ended;
        closeHandlerRan = !w.isVisible();
    };

    f.test.boxes.setNextAnswer(BoxAnswer::Ok);
    f.test.boxes.setNextAnswer(BoxAnswer::No); // to the question about the changed roster
    QVERIFY(f.trigger(QStringLiteral("mnuFileEnd")));
    QCOMPARE(f.ended, 1);
    QVERIFY(!closeHandlerRan);
    QVERIFY(w.isVisible());
    QCOMPARE(f.test.boxes.texts(), (QStringList{ExitQuestion, RosterQuestion}));
    QCOMPARE(
        f.test.temp.valueOnDisk(Section::Computer_Name, Key::Of(&LoadedSettings::OptCompName, 0)),
        QStringLiteral("before"));
    QCOMPARE(
        f.test.temp.valueOnDisk(Section::Computer_Name, Key::Of(&LoadedSettings::OptCompOn, 0)),
        QStringLiteral("1"));
    QVERIFY(f.test.temp.valueOnDisk(Section::Position, QStringLiteral("O_Top")) !=
            QLatin1String("marker"));
    // The recording lambda holds references to locals of this test. Replacing it before the last
    // close drops them, so that close can neither count another ending nor write to
    // closeHandlerRan.
    w.endProcess = [] {
    };
    f.test.boxes.setNextAnswer(BoxAnswer::No);
    w.close();
}

void TestExitAndClose::positionSavedEvenWhenCentred()
{
    MainWindowFixture f;
    f.save(Section::Position, QStringLiteral("OptCent"), QStringLiteral("1"));
    // 15 twips are one pixel, so a window placed from these values would open at (1, 1).
    f.save(Section::Position, QStringLiteral("O_Top"), QStringLiteral("15"));
    f.save(Section::Position, QStringLiteral("O_Left"), QStringLiteral("15"));
    KIRODA &w = f.start();
    QVERIFY(f.showExposed());
    const QPoint at = w.frameGeometry().topLeft();
    // Proves that centring overrode the stored position. Without this the test could pass with
    // OptCent ignored, as the saved values would simply come back unchanged.
    QVERIFY(at != QPoint(1, 1));
    w.close();
    QCOMPARE(f.test.temp.valueOnDisk(Section::Position, QStringLiteral("O_Top")),
             twipsText(at.y()));
    QCOMPARE(f.test.temp.valueOnDisk(Section::Position, QStringLiteral("O_Left")),
             twipsText(at.x()));
}

void TestExitAndClose::positionWrittenInOneWrite_data()
{
    QTest::addColumn<bool>("exitCommand"); // else the window is closed
    QTest::newRow("close") << false;
    QTest::newRow("exit command, cancelled") << true;
}

void TestExitAndClose::positionWrittenInOneWrite()
{
    QFETCH(bool, exitCommand);
    MainWindowFixture f;
    KIRODA &w = f.start();
    QVERIFY(f.showExposed());
    w.move(45, 30);
    QTRY_COMPARE(w.frameGeometry().topLeft(), QPoint(45, 30));

    // The watch starts after the start and the move, so only writes made by leaving are counted.
    StoreWrites writes(f.test.temp.path());
    QVERIFY(writes.watching());
    if (exitCommand) {
        f.test.boxes.setNextAnswer(BoxAnswer::Cancel);
        QVERIFY(f.trigger(QStringLiteral("mnuFileEnd")));
    } else {
        QVERIFY(w.close());
    }
    // Two writes here would mean that the file held a new top with an old left for a moment. The
    // count is taken before the last close(), which in the exit case saves the position once more.
    QCOMPARE(writes.count(), 1); // O_Top and O_Left together
    QCOMPARE(f.test.temp.valueOnDisk(Section::Position, QStringLiteral("O_Top")), twipsText(30));
    QCOMPARE(f.test.temp.valueOnDisk(Section::Position, QStringLiteral("O_Left")), twipsText(45));
    w.close();
}

void TestExitAndClose::doubleClick_data()
{
    QTest::addColumn<QString>("target"); // a control's name (MainWindowFixture::place)
    QTest::addColumn<QPoint>("at");      // a point of its widget; (-1,-1): the control's middle
    QTest::addColumn<QString>("optDbl");
    QTest::addColumn<bool>("asks");
    // (-1, -1) lies outside every widget, so it can stand for "the middle" without hiding a real
    // point such as (0, 0).
    const QPoint centre(-1, -1);
    QTest::newRow("name box, OptDbl 1") << "Text1_3" << centre << "1" << true;
    QTest::newRow("octet box, OptDbl 1") << "Text7_29" << centre << "1" << true;
    QTest::newRow("a - between octets, OptDbl 1") << "Label1_12" << centre << "1" << true;
    QTest::newRow("frame, OptDbl 1") << "Frame1_1" << QPoint(4, 200) << "1" << true;
    QTest::newRow("background, OptDbl 1") << "Background" << QPoint(3, 200) << "1" << true;
    QTest::newRow("toolbar, OptDbl 1") << "Toolbar1" << QPoint(700, 12) << "1" << true;
    QTest::newRow("status bar panel, OptDbl 1") << "StatusBar1_Panel1" << centre << "1" << true;
    QTest::newRow("check box, OptDbl 1: never") << "Check1_4" << centre << "1" << false;
    // This point is below the drawn box but still inside the check box widget, so the whole widget
    // is exempt and not just the box.
    QTest::newRow("check box below its box, OptDbl 1: never")
        << "Check1_4" << QPoint(7, 21) << "1" << false;
    QTest::newRow("name box, OptDbl 0") << "Text1_3" << centre << "0" << false;
    QTest::newRow("background, OptDbl 0") << "Background" << QPoint(3, 200) << "0" << false;
    QTest::newRow("toolbar, OptDbl 0") << "Toolbar1" << QPoint(700, 12) << "0" << false;
    // The setting is compared as text. Reading it as a number would accept " 1" and ask.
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
    // Set after the start, so a value that was copied while loading would fail the rows.
    f.test.settings.OptDbl = optDbl; // read at the moment of the double-click
    const Place place = f.place(target);
    QWidget *widget = place.widget;
    QVERIFY(widget);
    if (at == QPoint(-1, -1))
        at = place.at;
    QCOMPARE(widget->childAt(at), nullptr); // the point really is on the target itself
    // Queued on the rows that expect no question as well, so a box that appears wrongly is
    // answered and then caught by the comparison of the texts.
    f.test.boxes.setNextAnswer(BoxAnswer::Cancel);
    QTest::mouseDClick(widget, Qt::LeftButton, Qt::NoModifier, at);
    // Lets anything the double-click has posted run first, so a question raised late is still
    // seen.
    QCoreApplication::processEvents();
    QCOMPARE(f.test.boxes.texts(), asks ? QStringList{ExitQuestion} : QStringList{});
    QCOMPARE(f.ended, 0);
    // Only the name box holds text, "alpha beta" from slot 3; the octet box of row 29 is empty and
    // is skipped. The word must be selected whether or not the exit question came, so the handler
    // may not swallow the event.
    if (auto *box = qobject_cast<QLineEdit *>(widget); box && !box->text().isEmpty())
        QVERIFY(box->hasSelectedText()); // the box's own reaction: a word is selected
    w.close();
}

// Supplies main() with a QApplication and runs the private slots as tests. The moc output is
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestExitAndClose)
#include "tst_exitandclose.moc"
