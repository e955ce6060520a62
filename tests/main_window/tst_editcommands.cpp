// The Edit menu on the roster: cut, copy and paste on the current row's name and the selection
// it keeps, whichever box has the focus; deleting one row or all rows by OptInfo_Del.
#include "MainWindowFixture.h"
#include "settings/SettingsTable.h"

#include "main_window/RowClipboard.h"

#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>

class TestEditCommands : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void deleteMatrix_data();
    void deleteMatrix();
    void deleteShortcutFromAnOctetBox();
    void clipboardCommands_data();
    void clipboardCommands();
    void clipboardIndexOutOfRange();
    void clipboardThatCannotBeUsed();
};

namespace {
using Rows = QList<int>;

// A clipboard held by another program: neither read nor written.
class UnusableClipboard final : public RowClipboard
{
public:
    std::optional<QString> readText() override
    {
        ++reads;
        return std::nullopt;
    }
    bool writeText(const QString &) override
    {
        ++writes;
        return false;
    }
    int reads = 0;
    int writes = 0;
};

const QString Mac0 = QStringLiteral("0a");
} // namespace

void TestEditCommands::cleanup()
{
    QCOMPARE(Open_Windows(), QStringList());
}

void TestEditCommands::deleteMatrix_data()
{
    QTest::addColumn<QString>("mode"); // OptInfo_Del
    QTest::addColumn<bool>("all");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("question");
    QTest::addColumn<Rows>("namesCleared");
    QTest::addColumn<Rows>("macsCleared");
    QTest::addColumn<Rows>("ticked");
    QTest::addColumn<int>("current");

    const QString rowBoth =
        QStringLiteral("当該の 「ｺﾝﾋﾟｭｰﾀ名」 及び 「MACｱﾄﾞﾚｽ」 を削除しますか？　");
    const QString rowName = QStringLiteral("当該の 「ｺﾝﾋﾟｭｰﾀ名」 を削除しますか？　");
    const QString rowMac = QStringLiteral("当該の 「MACｱﾄﾞﾚｽ」 を削除しますか？　");
    const QString allBoth =
        QStringLiteral("全ての 「ｺﾝﾋﾟｭｰﾀ名」 及び 「MACｱﾄﾞﾚｽ」 を削除しますか？　");
    const QString allName = QStringLiteral("全ての 「ｺﾝﾋﾟｭｰﾀ名」 を削除しますか？　");
    const QString allMac = QStringLiteral("全ての 「MACｱﾄﾞﾚｽ」 を削除しますか？　");
    const Rows filled{2, 5, 7, 9}; // 2, 5 and 7 ticked; the current row is 2
    const Rows none;

    // One row: unticked first, whatever the answer.
    QTest::newRow("row, 0, OK: name and MAC")
        << "0" << false << true << rowBoth << Rows{2} << Rows{2} << Rows{5, 7} << 2;
    QTest::newRow("row, 0, Cancel: only unticked")
        << "0" << false << false << rowBoth << none << none << Rows{5, 7} << 2;
    QTest::newRow("row, 1, OK: name only")
        << "1" << false << true << rowName << Rows{2} << none << Rows{5, 7} << 2;
    QTest::newRow("row, 1, Cancel")
        << "1" << false << false << rowName << none << none << Rows{5, 7} << 2;
    QTest::newRow("row, 2, OK: MAC only, unticked")
        << "2" << false << true << rowMac << none << Rows{2} << Rows{5, 7} << 2;
    QTest::newRow("row, 2, Cancel")
        << "2" << false << false << rowMac << none << none << Rows{5, 7} << 2;
    QTest::newRow("row, x, OK: as MAC only")
        << "x" << false << true << rowMac << none << Rows{2} << Rows{5, 7} << 2;
    QTest::newRow("row, empty, Cancel: as MAC only")
        << "" << false << false << rowMac << none << none << Rows{5, 7} << 2;

    // All rows: Cancel changes nothing at all; unticking moves the current row to the highest
    // ticked slot.
    QTest::newRow("all, 0, OK: everything, all unticked")
        << "0" << true << true << allBoth << filled << filled << none << 7;
    QTest::newRow("all, 0, Cancel: nothing")
        << "0" << true << false << allBoth << none << none << Rows{2, 5, 7} << 2;
    QTest::newRow("all, 1, OK: names, all unticked")
        << "1" << true << true << allName << filled << none << none << 7;
    QTest::newRow("all, 1, Cancel: nothing")
        << "1" << true << false << allName << none << none << Rows{2, 5, 7} << 2;
    QTest::newRow("all, 2, OK: MACs, ticks kept")
        << "2" << true << true << allMac << none << filled << Rows{2, 5, 7} << 2;
    QTest::newRow("all, 2, Cancel: nothing")
        << "2" << true << false << allMac << none << none << Rows{2, 5, 7} << 2;
    QTest::newRow("all, x, OK: as MAC only")
        << "x" << true << true << allMac << none << filled << Rows{2, 5, 7} << 2;
}

void TestEditCommands::deleteMatrix()
{
    QFETCH(QString, mode);
    QFETCH(bool, all);
    QFETCH(bool, ok);
    QFETCH(QString, question);
    QFETCH(Rows, namesCleared);
    QFETCH(Rows, macsCleared);
    QFETCH(Rows, ticked);
    QFETCH(int, current);

    MainWindowFixture f;
    const Rows filled{2, 5, 7, 9};
    for (int i : filled)
        f.saveSlot(i, i != 9, QStringLiteral("PC-%1").arg(i));
    KIRODA &w = f.start();
    QVERIFY(f.showActive());
    // The name of row 2 had the focus last; an octet box of row 7 has it now.
    w.Text1[2]->setFocus(Qt::MouseFocusReason);
    QTest::mouseClick(w.Text4[7], Qt::LeftButton);
    QCOMPARE(w.T_Index(), qint16(2));
    // The option as the settings dialog leaves it: read when the command runs.
    f.test.settings.OptInfo_Del = mode;

    f.test.boxes.setNextAnswer(ok ? BoxAnswer::Ok : BoxAnswer::Cancel);
    QVERIFY(f.trigger(all ? QStringLiteral("mnuEditAllDelete") : QStringLiteral("mnuEditDelete")));

    QCOMPARE(f.test.boxes.shown().size(), 1);
    const BoxRequest &box = f.test.boxes.shown().first().request;
    QCOMPARE(box.text, question);
    QCOMPARE(box.title, QStringLiteral("削除確認"));
    QCOMPARE(box.icon, BoxIcon::Question);
    QCOMPARE(box.buttons, BoxButtons::OkCancel);
    QVERIFY(!box.cancelIsDefault);

    for (int i = 0; i < 30; ++i) {
        const bool hadData = filled.contains(i);
        const QString name =
            hadData && !namesCleared.contains(i) ? QStringLiteral("PC-%1").arg(i) : QString();
        const QString octet0 =
            hadData && !macsCleared.contains(i) ? QStringLiteral("00") : QString();
        const QString octet5 = hadData && !macsCleared.contains(i)
                                   ? QStringLiteral("%1").arg(i, 2, 16, QLatin1Char('0'))
                                   : QString();
        QCOMPARE(w.Text1[i]->text(), name);
        QCOMPARE(w.Text2[i]->text(), octet0);
        QCOMPARE(w.Text7[i]->text(), octet5);
        QCOMPARE(w.Check1[i]->isChecked(), ticked.contains(i));
        // The roster is what the window shows.
        QCOMPARE(f.test.roster.Slot(i).name, name);
        QCOMPARE(f.test.roster.Slot(i).octets[5], octet5);
        QCOMPARE(f.test.roster.Slot(i).check, ticked.contains(i) ? 1 : 0);
    }
    QCOMPARE(w.T_Index(), qint16(current));
    // Nothing reaches the store before a save.
    QCOMPARE(f.store().Get(Section::Computer_Name, Key::Of(&LoadedSettings::OptCompName, 2)),
             QStringLiteral("PC-2"));
    QCOMPARE(f.store().Get(Section::Computer_Name, Key::Of(&LoadedSettings::OptCompOn, 2)),
             QStringLiteral("1"));
}

// Ctrl+D is the menu's: from an octet box of row 5 it deletes in the current row 2.
void TestEditCommands::deleteShortcutFromAnOctetBox()
{
    MainWindowFixture f;
    f.saveSlot(2, true, QStringLiteral("PC-2"));
    f.saveSlot(5, true, QStringLiteral("PC-5"));
    KIRODA &w = f.start();
    QVERIFY(f.showActive());
    QCOMPARE(f.test.settings.OptInfo_Del, QStringLiteral("1")); // the default
    w.Text1[2]->setFocus(Qt::MouseFocusReason);
    QTest::mouseClick(w.Text5[5], Qt::LeftButton);
    f.test.boxes.setNextAnswer(BoxAnswer::Ok);
    QTest::keyClick(w.Text5[5], Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(f.test.boxes.texts(),
             QStringList{QStringLiteral("当該の 「ｺﾝﾋﾟｭｰﾀ名」 を削除しますか？　")});
    QCOMPARE(w.Text1[2]->text(), QString());
    QCOMPARE(w.Text2[2]->text(), QStringLiteral("00")); // name only: the octets stay
    QVERIFY(!w.Check1[2]->isChecked());
    QCOMPARE(w.Text1[5]->text(), QStringLiteral("PC-5"));
    QVERIFY(w.Check1[5]->isChecked());
    QCOMPARE(w.Text5[5]->text(), QStringLiteral("33"));
}

void TestEditCommands::clipboardCommands_data()
{
    QTest::addColumn<int>("key"); // with Ctrl
    QTest::addColumn<QString>("clipboardBefore");
    QTest::addColumn<bool>("select"); // "WORLD" selected, else the caret after "HELLO"
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("clipboardAfter");
    const QString hello = QStringLiteral("HELLO WORLD!");
    QTest::newRow("copy the kept selection") << int(Qt::Key_C) << "old" << true << hello << "WORLD";
    QTest::newRow("copy with nothing selected: the empty text")
        << int(Qt::Key_C) << "old" << false << hello << "";
    QTest::newRow("cut the kept selection") << int(Qt::Key_X) << "old" << true << "HELLO !"
                                            << "WORLD";
    QTest::newRow("paste blanks and Japanese over the selection")
        << int(Qt::Key_V) << " 東京 PC　 " << true << "HELLO  東京 PC　 !"
        << " 東京 PC　 ";
    QTest::newRow("paste at the caret") << int(Qt::Key_V) << "-1" << false << "HELLO-1 WORLD!"
                                        << "-1";
    QTest::newRow("paste an empty clipboard: selection removed")
        << int(Qt::Key_V) << "" << true << "HELLO !"
        << "";
}

// The name of row 2 keeps its selection after the focus went to an octet box of row 5; the
// menu's shortcut keys work on it from there.
void TestEditCommands::clipboardCommands()
{
    QFETCH(int, key);
    QFETCH(QString, clipboardBefore);
    QFETCH(bool, select);
    QFETCH(QString, name);
    QFETCH(QString, clipboardAfter);
    MainWindowFixture f;
    f.saveSlot(2, false, QStringLiteral("HELLO WORLD!"));
    f.saveSlot(5, false, QStringLiteral("other"));
    KIRODA &w = f.start();
    QVERIFY(f.showActive());
    if (clipboardBefore.isEmpty())
        QGuiApplication::clipboard()->clear();
    else
        QGuiApplication::clipboard()->setText(clipboardBefore);

    w.Text1[2]->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(w.Text1[2], Qt::Key_Home);
    for (int n = 0; n < 5; ++n)
        QTest::keyClick(w.Text1[2], Qt::Key_Right);
    if (select) {
        QTest::keyClick(w.Text1[2], Qt::Key_Right);
        for (int n = 0; n < 5; ++n)
            QTest::keyClick(w.Text1[2], Qt::Key_Right, Qt::ShiftModifier);
        QCOMPARE(w.Text1[2]->selectedText(), QStringLiteral("WORLD"));
    }
    QTest::mouseClick(w.Text3[5], Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), w.Text3[5]);
    QVERIFY(!w.Text1[2]->hasSelectedText()); // Qt let go of it with the focus

    QTest::keyClick(w.Text3[5], Qt::Key(key), Qt::ControlModifier);
    QCOMPARE(w.Text1[2]->text(), name);
    QCOMPARE(QGuiApplication::clipboard()->text(), clipboardAfter);
    QCOMPARE(f.test.roster.Slot(2).name, name);
    // The focused octet box and the other rows are untouched.
    QCOMPARE(w.Text3[5]->text(), QStringLiteral("11"));
    QCOMPARE(w.Text1[5]->text(), QStringLiteral("other"));
}

void TestEditCommands::clipboardIndexOutOfRange()
{
    MainWindowFixture f;
    f.saveSlot(0, false, QStringLiteral("PC-0"));
    KIRODA &w = f.start();
    QGuiApplication::clipboard()->setText(QStringLiteral("clip"));
    w.Text1[0]->selectAll();
    for (int index : {-1, 3, 13})
        w.mnuEditCutCopyPaste_Click(index);
    QCOMPARE(w.Text1[0]->text(), QStringLiteral("PC-0"));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("clip"));
}

// Held by another program: the commands do nothing, and cut keeps the text it could not hand
// over.
void TestEditCommands::clipboardThatCannotBeUsed()
{
    MainWindowFixture f;
    f.saveSlot(3, false, QStringLiteral("keep me"));
    KIRODA &w = f.start();
    QVERIFY(f.showActive());
    auto unusable = std::make_unique<UnusableClipboard>();
    UnusableClipboard *clip = unusable.get();
    w.edits().clipboard = std::move(unusable);
    w.Text1[3]->setFocus(Qt::TabFocusReason); // Tab selects the whole name
    QCOMPARE(w.Text1[3]->selectedText(), QStringLiteral("keep me"));
    for (const char *item :
         {"mnuEditCutCopyPaste_0", "mnuEditCutCopyPaste_1", "mnuEditCutCopyPaste_2"})
        QVERIFY(f.trigger(QString::fromLatin1(item)));
    QCOMPARE(clip->writes, 2);
    QCOMPARE(clip->reads, 1);
    QCOMPARE(w.Text1[3]->text(), QStringLiteral("keep me"));
    QVERIFY(f.test.boxes.shown().isEmpty());
}

QTEST_MAIN(TestEditCommands)
#include "tst_editcommands.moc"
