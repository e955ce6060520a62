// The main window as a screen reader hears it: every roster control by its group, row and part,
// all of them different; the toolbar buttons by their commands, the timer buttons pressed as
// checked; the "-" between the octet boxes left out; and the names following a group rename.
#include "main_window/MainWindowFixture.h"
#include "settings/SettingsTable.h"
#include "settings_dialog/DesignTabWidget.h"
#include "settings_dialog/SETTEI.h"
#include "support/AccessibleTree.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QToolBar>

namespace {
QAccessibleInterface *accessible(QObject *object)
{
    return QAccessible::queryAccessibleInterface(object);
}

// The roster controls a reader finds below the frames, by role.
QStringList rosterNames(KIRODA &w, QAccessible::Role role)
{
    QStringList names;
    for (QGroupBox *frame : w.Frame1) {
        for (QAccessibleInterface *iface : Accessible_Descendants(accessible(frame))) {
            if (iface->role() == role)
                names.append(iface->text(QAccessible::Name));
        }
    }
    return names;
}

// The names of the 240 roster controls, in slot order.
QStringList allRosterNames(KIRODA &w)
{
    QStringList names;
    for (int i = 0; i < SlotCount; ++i) {
        names << Reader_Name(w.Check1[i]) << Reader_Name(w.Text1[i]);
        for (int j = 0; j < OctetCount; ++j)
            names << Reader_Name(w.Octet[j][i]);
    }
    return names;
}

// The toolbar's buttons as the reader lists them (the extension button of a toolbar too narrow
// for its buttons is hidden: this one never is).
QList<QAccessibleInterface *> toolbarButtons(KIRODA &w)
{
    QList<QAccessibleInterface *> buttons;
    for (QAccessibleInterface *iface : Accessible_Descendants(accessible(w.Toolbar1))) {
        const QAccessible::Role role = iface->role();
        if ((role == QAccessible::PushButton || role == QAccessible::CheckBox) &&
            !iface->state().invisible)
            buttons.append(iface);
    }
    return buttons;
}

void saveGroupNames(MainWindowFixture &f, const QStringList &names)
{
    for (int g = 0; g < GroupCount; ++g)
        f.save(Section::Computer_Name, Key::Of(&LoadedSettings::OptGroupName, g), names[g]);
}
} // namespace

class TestMainWindowReader : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();

    void rosterControlsByGroupRowAndPart_data();
    void rosterControlsByGroupRowAndPart();
    void readerViewOfTheWindow();
    void dashesAreLeftOut();
    void nameBoxDescriptionIsNotTheNameHint();
    void toolbarButtonsByTheirCommands();
    void timerButtonsTellTheArmedState();
    void namesFollowARenameInTheSettingsDialog();
    void groupsWithoutANameOfTheirOwn_data();
    void groupsWithoutANameOfTheirOwn();
};

void TestMainWindowReader::cleanup()
{
    QCOMPARE(Open_Windows(), QStringList());
}

void TestMainWindowReader::rosterControlsByGroupRowAndPart_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    const QString check = QStringLiteral("電源操作対象 ON/OFF");
    const QString computer = QStringLiteral("コンピュータ名");
    const QString mac = QStringLiteral("MAC アドレス");
    QTest::newRow("check box, first row of all")
        << "Check1_0" << QStringLiteral("営業部 1 行目 電源操作対象") << check;
    QTest::newRow("name box, third row of group 2")
        << "Text1_12" << QStringLiteral("総務部 3 行目 コンピュータ名") << computer;
    QTest::newRow("octet 1, third row of group 2")
        << "Text2_12" << QStringLiteral("総務部 3 行目 MAC アドレス 第 1 オクテット") << mac;
    QTest::newRow("octet 2, third row of group 2")
        << "Text3_12" << QStringLiteral("総務部 3 行目 MAC アドレス 第 2 オクテット") << mac;
    QTest::newRow("tenth row of group 1")
        << "Text1_9" << QStringLiteral("営業部 10 行目 コンピュータ名") << computer;
    QTest::newRow("octet 6, last row of all")
        << "Text7_29" << QStringLiteral("開発部 10 行目 MAC アドレス 第 6 オクテット") << mac;
    QTest::newRow("check box, last row of all")
        << "Check1_29" << QStringLiteral("開発部 10 行目 電源操作対象") << check;
}

void TestMainWindowReader::rosterControlsByGroupRowAndPart()
{
    QFETCH(QString, control);
    QFETCH(QString, name);
    QFETCH(QString, description);
    MainWindowFixture f;
    saveGroupNames(
        f, {QStringLiteral(" 営業部 "), QStringLiteral(" 総務部 "), QStringLiteral(" 開発部 ")});
    f.start();
    QVERIFY(f.showExposed());
    QWidget *widget = f.find<QWidget>(control);
    QVERIFY(widget);
    QAccessibleInterface *iface = accessible(widget);
    QVERIFY(iface);
    QCOMPARE(iface->text(QAccessible::Name), name);
    QCOMPARE(iface->text(QAccessible::Description), description);
    // What is shown stays as it was.
    QCOMPARE(widget->toolTip(), QLatin1Char(' ') + description + QLatin1Char(' '));
}

// The screen reader's view of the whole window: 210 fields and 30 check boxes, each with a name
// of its own, and 16 named toolbar buttons; no control the keyboard reaches goes without a name.
void TestMainWindowReader::readerViewOfTheWindow()
{
    MainWindowFixture f;
    KIRODA &w = f.start();
    QVERIFY(f.showExposed());

    const QStringList fields = rosterNames(w, QAccessible::EditableText);
    QCOMPARE(fields.size(), 210);
    QCOMPARE(QSet<QString>(fields.begin(), fields.end()).size(), 210);
    QVERIFY(!fields.contains(QString()));
    const QStringList checks = rosterNames(w, QAccessible::CheckBox);
    QCOMPARE(checks.size(), 30);
    QCOMPARE(QSet<QString>(checks.begin(), checks.end()).size(), 30);
    QVERIFY(!checks.contains(QString()));

    QStringList buttons;
    for (QAccessibleInterface *button : toolbarButtons(w))
        buttons.append(button->text(QAccessible::Name));
    QCOMPARE(buttons.size(), 16);
    QVERIFY(!buttons.contains(QString()));

    // Unique over the window: no button is called like a field either.
    QStringList all = fields + checks + buttons;
    QCOMPARE(QSet<QString>(all.begin(), all.end()).size(), all.size());
    QCOMPARE(Unnamed_Reachable_Controls(&w), QStringList());
}

void TestMainWindowReader::dashesAreLeftOut()
{
    MainWindowFixture f;
    KIRODA &w = f.start();
    QVERIFY(f.showExposed());
    for (QAccessibleInterface *iface : Accessible_Descendants(accessible(&w))) {
        const auto *label = qobject_cast<QLabel *>(iface->object());
        QVERIFY2(!label || label->text() != QLatin1String("-"),
                 qPrintable(label ? label->objectName() : QString()));
        QVERIFY(iface->text(QAccessible::Name) != QLatin1String("-"));
    }
    // Each frame holds its ten rows of eight controls and nothing else, and finds each again.
    QAccessibleInterface *frame = accessible(w.Frame1[1]);
    QCOMPARE(frame->childCount(), 80);
    QCOMPARE(frame->indexOfChild(accessible(w.Check1[10])), 0);
    QCOMPARE(frame->indexOfChild(accessible(w.Text7[19])), 79);
    QCOMPARE(frame->text(QAccessible::Name), QStringLiteral("Workgroup 2"));
    // Still there for the eye, painted by the frame: a reader that looks at the place finds the
    // frame itself, and the octet boxes on either side.
    const QRect dash = KIRODA::Label1(15, 2);
    QCOMPARE(w.Frame1[1]->dashAt(dash.center()), 5 * 5 + 2);
    const auto readerAt = [&](QPoint pos) {
        const QPoint global = w.Frame1[1]->mapToGlobal(pos);
        return frame->childAt(global.x(), global.y());
    };
    QCOMPARE(readerAt(dash.center()), nullptr);
    QCOMPARE(readerAt(w.Text4[15]->geometry().center()), accessible(w.Text4[15]));
    QCOMPARE(readerAt(w.Text5[15]->geometry().center()), accessible(w.Text5[15]));
}

// The name box's tooltip follows the pointer (the name hint); what a reader says after the name
// stays the design's tooltip.
void TestMainWindowReader::nameBoxDescriptionIsNotTheNameHint()
{
    MainWindowFixture f;
    f.saveSlot(3, false, QStringLiteral("PC-3"));
    KIRODA &w = f.start();
    QVERIFY(f.showExposed());
    QTest::mouseMove(w.Text1[3]);
    w.rows().Text1_MouseMove(3);
    QCOMPARE(w.Text1[3]->toolTip(), QStringLiteral(" PC-3 "));
    QAccessibleInterface *iface = accessible(w.Text1[3]);
    QCOMPARE(iface->text(QAccessible::Description), QStringLiteral("コンピュータ名"));
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Workgroup 1 4 行目 コンピュータ名"));
    QCOMPARE(iface->text(QAccessible::Value), QStringLiteral("PC-3"));
}

void TestMainWindowReader::toolbarButtonsByTheirCommands()
{
    MainWindowFixture f;
    saveGroupNames(f, {QStringLiteral(" 営業部 "), QStringLiteral(" Workgroup 2 "),
                       QStringLiteral("  Lab  3  ")});
    KIRODA &w = f.start();
    QVERIFY(f.showExposed());
    QStringList names;
    for (QAccessibleInterface *button : toolbarButtons(w))
        names.append(button->text(QAccessible::Name));
    const QStringList expected{
        QStringLiteral("登録情報の保存"),
        QStringLiteral("全ての電源 ON"),
        QStringLiteral("営業部 電源 ON"),
        QStringLiteral("営業部 ﾀｲﾏｰ電源 ON"),
        QStringLiteral("Workgroup 2 電源 ON"),
        QStringLiteral("Workgroup 2 ﾀｲﾏｰ電源 ON"),
        QStringLiteral("Lab 3 電源 ON"),
        QStringLiteral("Lab 3 ﾀｲﾏｰ電源 ON"),
        QStringLiteral("切り取り"),
        QStringLiteral("ｺﾋﾟｰ"),
        QStringLiteral("貼り付け"),
        QStringLiteral("削除"),
        QStringLiteral("全削除"),
        QStringLiteral("各種設定"),
        QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報"),
        QStringLiteral("ﾍﾙﾌﾟ"),
    };
    QCOMPARE(names, expected);
    // The tooltips are the design's, blanks and all.
    QCOMPARE(w.Toolbar1Button(6)->toolTip(), QStringLiteral(" 営業部  電源 ON "));
    QCOMPARE(w.Toolbar1Button(11)->toolTip(), QStringLiteral("  Lab  3   ﾀｲﾏｰ電源 ON "));
}

void TestMainWindowReader::timerButtonsTellTheArmedState()
{
    MainWindowFixture f;
    f.save(Section::Config, Key::Of(&LoadedSettings::OptTimer, 1), QStringLiteral("1"));
    KIRODA &w = f.start();
    QVERIFY(f.showExposed());
    const auto stateOf = [&w](int position) {
        return accessible(w.Toolbar1->widgetForAction(w.Toolbar1Button(position)))->state();
    };
    for (int position : {7, 9, 11})
        QVERIFY(stateOf(position).checkable);
    QVERIFY(!stateOf(7).checked);
    QVERIFY(stateOf(9).checked);
    QVERIFY(!stateOf(11).checked);
    QVERIFY(!stateOf(6).checkable);

    w.Toggle_Armed(0);
    w.Toggle_Armed(1);
    QVERIFY(stateOf(7).checked);
    QVERIFY(!stateOf(9).checked);
}

// The settings dialog saves new names; the main window shows them, and a reader hears them in
// every row's names and in the group buttons.
void TestMainWindowReader::namesFollowARenameInTheSettingsDialog()
{
    MainWindowFixture f;
    KIRODA &w = f.start();
    QVERIFY(f.showExposed());
    QVERIFY(f.trigger(QStringLiteral("mnuOptSettei")));
    SETTEI *d = w.windows().settingsDialog();
    QVERIFY(d);
    d->SSTab1->setCurrentIndex(SETTEI::InitialTab);
    d->Text1[0]->setPlainText(QStringLiteral("営業部"));

    QTest::mouseClick(d->Command1[2], Qt::LeftButton); // Apply
    QCOMPARE(Reader_Name(w.Check1[0]), QStringLiteral("営業部 1 行目 電源操作対象"));
    QCOMPARE(Reader_Name(w.Text7[9]),
             QStringLiteral("営業部 10 行目 MAC アドレス 第 6 オクテット"));
    QCOMPARE(Reader_Name(w.Text1[10]), QStringLiteral("Workgroup 2 1 行目 コンピュータ名"));
    QCOMPARE(Reader_Name(w.Toolbar1->widgetForAction(w.Toolbar1Button(6))),
             QStringLiteral("営業部 電源 ON"));
    QCOMPARE(Reader_Name(w.Toolbar1->widgetForAction(w.Toolbar1Button(7))),
             QStringLiteral("営業部 ﾀｲﾏｰ電源 ON"));
    QCOMPARE(Reader_Name(w.Frame1[0]), QStringLiteral("営業部"));

    QTest::mouseClick(d->Command1[1], Qt::LeftButton); // Cancel
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestMainWindowReader::groupsWithoutANameOfTheirOwn_data()
{
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QStringList>("heard"); // group 1 to 3, as the rows' names begin
    QTest::newRow("empty name") << QStringList{QStringLiteral("  "), QStringLiteral(" B "),
                                               QStringLiteral(" C ")}
                                << QStringList{QStringLiteral("第 1 グループ"), QStringLiteral("B"),
                                               QStringLiteral("C")};
    QTest::newRow("one name twice")
        << QStringList{QStringLiteral(" 営業部 "), QStringLiteral(" 営業部 "),
                       QStringLiteral(" 開発部 ")}
        << QStringList{QStringLiteral("営業部 第 1 グループ"),
                       QStringLiteral("営業部 第 2 グループ"), QStringLiteral("開発部")};
    QTest::newRow("same name but for blanks")
        << QStringList{QStringLiteral(" A "), QStringLiteral("  A  "), QStringLiteral(" ")}
        << QStringList{QStringLiteral("A 第 1 グループ"), QStringLiteral("A 第 2 グループ"),
                       QStringLiteral("第 3 グループ")};
    QTest::newRow("line break in a name")
        << QStringList{QStringLiteral(" 東京\n本社 "), QStringLiteral(" B "), QStringLiteral(" C ")}
        << QStringList{QStringLiteral("東京 本社"), QStringLiteral("B"), QStringLiteral("C")};
}

void TestMainWindowReader::groupsWithoutANameOfTheirOwn()
{
    QFETCH(QStringList, stored);
    QFETCH(QStringList, heard);
    MainWindowFixture f;
    saveGroupNames(f, stored);
    KIRODA &w = f.start();
    for (int g = 0; g < GroupCount; ++g)
        QCOMPARE(Reader_Name(w.Check1[10 * g + 1]),
                 heard[g] + QStringLiteral(" 2 行目 電源操作対象"));
    const QStringList names = allRosterNames(w);
    QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), 240);
    // The frames show the names as stored.
    QCOMPARE(w.Frame1[0]->title(), stored[0]);
}

QTEST_MAIN(TestMainWindowReader)
#include "tst_mainwindowreader.moc"
