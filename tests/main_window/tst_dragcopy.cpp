// Drag-and-drop copy between rows: what a drop on a name box copies by OptInfo_Copy, drops that
// land anywhere else, the drag icon over each part of the window, icon files that are missing.
// The offscreen platform ends every QDrag at once, so these tests take the drag's part
// themselves: they press on the source box as the user does, then hand the target the enter,
// move and drop events Qt would send (Qt passes them on to the control that takes the drag).
#include "MainWindowFixture.h"
#include "settings/SettingsTable.h"

#include "main_window/RowDragData.h"

#include <QCheckBox>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolBar>

#include <memory>

class TestDragCopy : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void dropCopies_data();
    void dropCopies();
    void dropElsewhereChangesNothing_data();
    void dropElsewhereChangesNothing();
    void pressAndReleaseInPlace();
    void foreignRowRefused();
    void textFromAnotherProgramRefused_data();
    void textFromAnotherProgramRefused();
    void dragIcon_data();
    void dragIcon();
    void iconFilesMissingOrBroken();
    void deleteAfterDropActsOnTarget();

private:
    QString m_programFolder;
};

// What a row shows: name, check box and the six octets.
struct Row
{
    QString name;
    bool ticked = false;
    QStringList mac;
};
Q_DECLARE_METATYPE(Row)

bool operator==(const Row &a, const Row &b)
{
    return a.name == b.name && a.ticked == b.ticked && a.mac == b.mac;
}

char *toString(const Row &row)
{
    return QTest::toString(
        QStringLiteral("%1 %2 %3")
            .arg(row.name, row.ticked ? QStringLiteral("ticked") : QStringLiteral("unticked"),
                 row.mac.join(QLatin1Char('-'))));
}

namespace {
Row rowOf(const KIRODA &w, int i)
{
    Row row{w.Text1[i]->text(), w.Check1[i]->isChecked(), {}};
    for (int j = 0; j < 6; ++j)
        row.mac.append(w.Octet[j][i]->text());
    return row;
}

const Row PcA{QStringLiteral("PC-A"), true,
              QStringList{QStringLiteral("00"), QStringLiteral("11"), QStringLiteral("22"),
                          QStringLiteral("33"), QStringLiteral("44"), QStringLiteral("55")}};
const Row PcB{QStringLiteral("PC-B"), false,
              QStringList{QStringLiteral("AA"), QStringLiteral("BB"), QStringLiteral("CC"),
                          QStringLiteral("DD"), QStringLiteral("EE"), QStringLiteral("FF")}};
const Row Empty{QString(), false, QStringList(6, QString())};

void saveRow(MainWindowFixture &f, int i, const Row &row)
{
    f.save(Section::Computer_Name, Key::Of(&LoadedSettings::OptCompOn, i),
           row.ticked ? QStringLiteral("1") : QStringLiteral("0"));
    f.save(Section::Computer_Name, Key::Of(&LoadedSettings::OptCompName, i), row.name);
    for (int j = 0; j < 6; ++j)
        f.save(Section::MAC_Address, Key::Of(&LoadedSettings::OptMAC_Add, j, i), row.mac[j]);
}

// Qt's part of a drag over a place: enter, then a move. True when the drop would be taken.
bool dragOver(const Place &place, const QMimeData *data)
{
    QDragEnterEvent enter(place.at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(place.widget, &enter);
    QDragMoveEvent move(place.at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(place.widget, &move);
    return enter.isAccepted() && move.isAccepted();
}

bool dragOver(QWidget *widget, const QMimeData *data)
{
    return dragOver(Middle_Of(widget), data);
}

// The button released over the place: the drop goes to the control that took the drag.
void dropOn(const Place &place, const QMimeData *data)
{
    dragOver(place, data);
    QDropEvent drop(QPointF(place.at), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(place.widget, &drop);
}

void dropOn(QWidget *widget, const QMimeData *data)
{
    dropOn(Middle_Of(widget), data);
}

// The user's press on the source box (the offscreen drag ends at once), then the drop.
void dragRow(KIRODA &w, int source, const Place &target)
{
    QTest::mousePress(w.Text1[source], Qt::LeftButton);
    const std::unique_ptr<QMimeData> data(Make_Row_Drag_Data(&w, source));
    dropOn(target, data.get());
    QTest::mouseRelease(w.Text1[source], Qt::LeftButton);
}
} // namespace

void TestDragCopy::initTestCase()
{
    // The icons are read from the program's folder; the tests are built into the same one, and
    // they run from another folder, as a user may start the program.
    m_programFolder = QStringLiteral(KIRODA_RUNTIME_DIR);
    QCOMPARE(QDir(QCoreApplication::applicationDirPath()).canonicalPath(),
             QDir(m_programFolder).canonicalPath());
    QVERIFY(QFile::exists(m_programFolder + QStringLiteral("/DRAG.ICO")));
    QVERIFY(QFile::exists(m_programFolder + QStringLiteral("/DRAG2.ICO")));
    QVERIFY(QDir::setCurrent(QDir::rootPath()));
}

void TestDragCopy::cleanup()
{
    QCOMPARE(Open_Windows(), QStringList());
}

void TestDragCopy::dropCopies_data()
{
    QTest::addColumn<QString>("mode"); // OptInfo_Copy
    QTest::addColumn<int>("source");
    QTest::addColumn<int>("target");
    QTest::addColumn<Row>("result"); // the target row afterwards
    const Row nameOfA{PcA.name, PcA.ticked, PcB.mac};
    const Row macOfA{PcB.name, PcB.ticked, PcA.mac};
    QTest::newRow("0: name and tick of PC-A, MAC of PC-B stays") << "0" << 3 << 8 << nameOfA;
    QTest::newRow("1: MAC of PC-A, name and tick of PC-B stay") << "1" << 3 << 8 << macOfA;
    QTest::newRow("2: a full copy of PC-A") << "2" << 3 << 8 << PcA;
    QTest::newRow("2: unticked PC-B onto ticked PC-A") << "2" << 8 << 3 << PcB;
    QTest::newRow("x: nothing copied") << "x" << 3 << 8 << PcB;
    QTest::newRow("2: an empty row empties and unticks") << "2" << 12 << 3 << Empty;
    QTest::newRow("0: an empty row clears name and tick only")
        << "0" << 12 << 3 << Row{QString(), false, PcA.mac};
    QTest::newRow("2: onto itself, nothing changes") << "2" << 3 << 3 << PcA;
    QTest::newRow("0: into the next frame") << "0" << 3 << 25 << Row{PcA.name, true, Empty.mac};
}

void TestDragCopy::dropCopies()
{
    QFETCH(QString, mode);
    QFETCH(int, source);
    QFETCH(int, target);
    QFETCH(Row, result);
    MainWindowFixture f;
    saveRow(f, 3, PcA);
    saveRow(f, 8, PcB);
    KIRODA &w = f.start();
    QVERIFY(f.showActive());
    f.test.settings.OptInfo_Copy = mode; // read at the drop
    const Row sourceBefore = rowOf(w, source);

    dragRow(w, source, Middle_Of(w.Text1[target]));
    QCOMPARE(rowOf(w, target), result);
    if (source != target)
        QCOMPARE(rowOf(w, source), sourceBefore);
    // The target has the focus and is the current row; the roster is what the window shows.
    QCOMPARE(QApplication::focusWidget(), w.Text1[target]);
    QCOMPARE(w.T_Index(), qint16(target));
    const HostSlot &slot = f.test.roster.Slot(target);
    QCOMPARE(slot.name, result.name);
    QCOMPARE(slot.check, result.ticked ? 1 : 0);
    for (int j = 0; j < 6; ++j)
        QCOMPARE(slot.octets[j], result.mac[j]);
    // Nothing is asked, nothing saved.
    QVERIFY(f.test.boxes.shown().isEmpty());
    QCOMPARE(f.store().Get(Section::Computer_Name, Key::Of(&LoadedSettings::OptCompName, 8)),
             PcB.name);
}

void TestDragCopy::dropElsewhereChangesNothing_data()
{
    QTest::addColumn<QString>("where");
    QTest::newRow("octet box of the target row") << "Text4_8";
    QTest::newRow("check box of the target row") << "Check1_8";
    QTest::newRow("a - between octets") << "Label1_41";
    QTest::newRow("the window background") << "Background";
    QTest::newRow("a group frame") << "Frame1_1";
    QTest::newRow("the toolbar") << "Toolbar1";
    QTest::newRow("the status bar") << "StatusBar1";
}

void TestDragCopy::dropElsewhereChangesNothing()
{
    QFETCH(QString, where);
    MainWindowFixture f;
    saveRow(f, 3, PcA);
    saveRow(f, 8, PcB);
    KIRODA &w = f.start();
    QVERIFY(f.showActive());
    f.test.settings.OptInfo_Copy = QStringLiteral("2");
    const Place target = f.place(where);
    QVERIFY(target.widget);

    const std::unique_ptr<QMimeData> data(Make_Row_Drag_Data(&w, 3));
    QVERIFY(!dragOver(target, data.get())); // the drop is refused here
    dragRow(w, 3, target);
    for (int i = 0; i < 30; ++i) {
        QCOMPARE(rowOf(w, i), i == 3 ? PcA : i == 8 ? PcB : Empty);
        QCOMPARE(w.Text1[i]->text(), f.test.roster.Slot(i).name);
    }
    // Only the press moved the focus, to the source.
    QCOMPARE(w.T_Index(), qint16(3));
}

// A press and release without moving: the platform drops the box onto itself.
void TestDragCopy::pressAndReleaseInPlace()
{
    MainWindowFixture f;
    saveRow(f, 3, PcA);
    KIRODA &w = f.start();
    QVERIFY(f.showActive());
    f.test.settings.OptInfo_Copy = QStringLiteral("2");
    // The press puts the caret where it was pressed: before the first character.
    QTest::mouseClick(w.Text1[3], Qt::LeftButton, Qt::NoModifier,
                      QPoint(1, w.Text1[3]->height() / 2));
    QCOMPARE(QApplication::focusWidget(), w.Text1[3]);
    QCOMPARE(w.T_Index(), qint16(3));
    QCOMPARE(w.Text1[3]->Tag, PcA.name);
    QCOMPARE(w.Text1[3]->cursorPosition(), 0);
    // An edit and its undo: the edit history shows whether the box was set again.
    QTest::keyClick(w.Text1[3], Qt::Key_Delete);
    QTest::keySequence(w.Text1[3], QKeySequence::Undo);
    QCOMPARE(w.Text1[3]->text(), PcA.name);
    QVERIFY(w.Text1[3]->isRedoAvailable());
    dragRow(w, 3, Middle_Of(w.Text1[3]));
    QCOMPARE(rowOf(w, 3), PcA);
    QVERIFY(w.Text1[3]->isRedoAvailable()); // the box was not even set again
    QCOMPARE(QApplication::focusWidget(), w.Text1[3]);
}

// A row of another window (another copy of the program) or a stray row number is not ours.
void TestDragCopy::foreignRowRefused()
{
    MainWindowFixture f;
    saveRow(f, 3, PcA);
    saveRow(f, 8, PcB);
    KIRODA &w = f.start();
    QVERIFY(f.showActive());
    f.test.settings.OptInfo_Copy = QStringLiteral("2");
    QWidget other;
    const std::unique_ptr<QMimeData> foreign(Make_Row_Drag_Data(&other, 3));
    dropOn(w.Text1[8], foreign.get());
    const std::unique_ptr<QMimeData> outOfRange(Make_Row_Drag_Data(&w, 30));
    dropOn(w.Text1[8], outOfRange.get());
    QCOMPARE(rowOf(w, 8), PcB);
}

void TestDragCopy::textFromAnotherProgramRefused_data()
{
    QTest::addColumn<QString>("where");
    QTest::newRow("name box") << "Text1_8";
    QTest::newRow("octet box") << "Text2_8";
    QTest::newRow("empty octet box") << "Text2_9";
}

void TestDragCopy::textFromAnotherProgramRefused()
{
    QFETCH(QString, where);
    MainWindowFixture f;
    saveRow(f, 8, PcB);
    KIRODA &w = f.start();
    QVERIFY(f.showActive());
    auto *target = f.find<QWidget>(where);
    QVERIFY(target);
    QMimeData text;
    text.setText(QStringLiteral("XY"));
    QVERIFY(!dragOver(target, &text));
    dropOn(target, &text);
    QCOMPARE(rowOf(w, 8), PcB);
    QCOMPARE(rowOf(w, 9), Empty);
    QCOMPARE(w.dragIcons().currentName(), QStringLiteral("built-in"));
}

void TestDragCopy::dragIcon_data()
{
    QTest::addColumn<QStringList>("path"); // the controls the pointer passes, in order
    QTest::addColumn<QString>("icon");
    QTest::newRow("before any drag-over: built-in") << QStringList{} << "built-in";
    QTest::newRow("over the source's own box") << QStringList{"Text1_3"} << "DRAG.ICO";
    QTest::newRow("over another name box") << QStringList{"Text1_20"} << "DRAG.ICO";
    QTest::newRow("over the background") << QStringList{"Background"} << "DRAG2.ICO";
    QTest::newRow("over a frame") << QStringList{"Text1_3", "Frame1_2"} << "DRAG2.ICO";
    QTest::newRow("name box, then octet box: stays")
        << QStringList{"Text1_3", "Text2_3"} << "DRAG.ICO";
    QTest::newRow("name box, then check box: stays")
        << QStringList{"Text1_4", "Check1_4"} << "DRAG.ICO";
    QTest::newRow("name box, then a - between octets: stays")
        << QStringList{"Text1_0", "Label1_7"} << "DRAG.ICO";
    QTest::newRow("frame, then a - of that frame: stays")
        << QStringList{"Frame1_2", "Label1_149"} << "DRAG2.ICO";
    QTest::newRow("a - before any other drag-over: built-in")
        << QStringList{"Label1_60"} << "built-in";
    QTest::newRow("name box, then toolbar and status bar: stays")
        << QStringList{"Text1_9", "Toolbar1", "StatusBar1"} << "DRAG.ICO";
    QTest::newRow("frame, then a name box again")
        << QStringList{"Frame1_1", "Text1_29"} << "DRAG.ICO";
}

void TestDragCopy::dragIcon()
{
    QFETCH(QStringList, path);
    QFETCH(QString, icon);
    MainWindowFixture f;
    KIRODA &w = f.start();
    QVERIFY(f.showActive());
    QVERIFY(!w.dragIcons().current().isNull());
    QCOMPARE(w.dragIcons().current().size(), QSize(32, 32));
    const std::unique_ptr<QMimeData> data(Make_Row_Drag_Data(&w, 3));
    for (const QString &name : path) {
        const Place control = f.place(name);
        QVERIFY2(control.widget, qPrintable(name));
        dragOver(control, data.get());
    }
    QCOMPARE(w.dragIcons().currentName(), icon);
    // The picture of the file: 32 x 32.
    QVERIFY(!w.dragIcons().current().isNull());
    QCOMPARE(w.dragIcons().current().size(), QSize(32, 32));
}

// Without readable icon files the icon in use stays, and the drop works all the same.
void TestDragCopy::iconFilesMissingOrBroken()
{
    QTemporaryDir missing;
    QTemporaryDir broken;
    QVERIFY(missing.isValid() && broken.isValid());
    for (const char *name : {"DRAG.ICO", "DRAG2.ICO"}) {
        QFile file(broken.filePath(QString::fromLatin1(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not an icon");
    }
    MainWindowFixture f;
    saveRow(f, 3, PcA);
    KIRODA &w = f.start();
    QVERIFY(f.showActive());
    f.test.settings.OptInfo_Copy = QStringLiteral("0");
    const std::unique_ptr<QMimeData> data(Make_Row_Drag_Data(&w, 3));

    w.dragIcons().lookIn(missing.path());
    dragOver(w.Text1[5], data.get());
    QCOMPARE(w.dragIcons().currentName(), QStringLiteral("built-in"));
    QVERIFY(!w.dragIcons().current().isNull());

    w.dragIcons().lookIn(m_programFolder);
    dragOver(w.Text1[5], data.get());
    QCOMPARE(w.dragIcons().currentName(), QStringLiteral("DRAG.ICO"));
    w.dragIcons().lookIn(broken.path());
    dragOver(w.centralWidget(), data.get());
    QCOMPARE(w.dragIcons().currentName(), QStringLiteral("DRAG.ICO"));

    dragRow(w, 3, Middle_Of(w.Text1[5]));
    QCOMPARE(w.Text1[5]->text(), PcA.name);
    QVERIFY(w.Check1[5]->isChecked());
}

// The drop leaves the target current: a delete that follows acts on it.
void TestDragCopy::deleteAfterDropActsOnTarget()
{
    MainWindowFixture f;
    saveRow(f, 3, PcA);
    saveRow(f, 8, PcB);
    KIRODA &w = f.start();
    QVERIFY(f.showActive());
    f.test.settings.OptInfo_Copy = QStringLiteral("1");
    f.test.settings.OptInfo_Del = QStringLiteral("0");
    dragRow(w, 3, Middle_Of(w.Text1[8]));
    f.test.boxes.setNextAnswer(BoxAnswer::Ok);
    QVERIFY(f.trigger(QStringLiteral("mnuEditDelete")));
    QCOMPARE(rowOf(w, 8), Empty);
    QCOMPARE(rowOf(w, 3), PcA);
}

QTEST_MAIN(TestDragCopy)
#include "tst_dragcopy.moc"
