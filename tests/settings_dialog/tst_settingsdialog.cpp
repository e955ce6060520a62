// The settings dialog as the user meets it: opening and loading, the four buttons, the two save
// routines against a real INI file, the main window's relabelling and centring, and the single
// instance.
#include "design/Twips.h"
#include "settings/SettingsTable.h"
#include "settings_dialog/SETTEI.h"
#include "settings_dialog/UpDownSpinner.h"
#include "support/FakeMainWindow.h"
#include "support/OpenWindows.h"
#include "support/RecordingHelpViewer.h"
#include "support/TestContext.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

namespace {
// A context over a fresh INI file after the start-up reading, a fake main window and a way to
// open and drive the dialog.
struct Fixture
{
    // The order matters: the settings are read and the help viewer is put in the context before
    // the main window is built on that context. `main` is a pointer so that it can be built this
    // late, and so that helpTopicByTab can replace it.
    Fixture()
    {
        ctx.readSettings(QSize(12000, 9000));
        ctx.context.help = &help;
        main = std::make_unique<FakeMainWindow>(ctx.context, &ctx.roster);
    }
    // Goes through the main window's opener, as the program would, then looks the dialog up. While
    // a dialog is already open this gives back that same one, which oneInstance relies on.
    SETTEI *open()
    {
        main->openers.Show_Settings_Dialog();
        return dialog();
    }
    // Searched for anew on each call instead of being kept, so it gives null once the dialog has
    // been destroyed. Tests use that to check closing. It needs the dialog to be a descendant of
    // the main window with the object name "SETTEI".
    SETTEI *dialog() { return main->findChild<SETTEI *>(QStringLiteral("SETTEI")); }
    // Finds a control by its object name, index included, as in "Text1(0)". The result is null
    // when the dialog is closed, the name is unknown or the control is not a T. Many callers use
    // the pointer unchecked, so the warning is what names the missing control before a crash.
    template <class T> T *control(const QString &name)
    {
        T *found = dialog() ? dialog()->findChild<T *>(name) : nullptr;
        if (!found)
            qWarning("no control %s", qPrintable(name));
        return found;
    }
    // QVERIFY returns from this helper only, so after a failure here the calling test is marked as
    // failed but still runs on.
    void click(const QString &button)
    {
        QPushButton *b = control<QPushButton>(button);
        QVERIFY(b && b->isVisible() && b->isEnabled());
        QTest::mouseClick(b, Qt::LeftButton);
        // No event loop runs between the steps of a test, so a dialog that deletes itself later
        // would still be found. Delivering the deferred deletions here lets dialog() give null
        // right after a button that closes it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Clicks the middle of the tab itself instead of setting the index, so the change takes the
    // user's route. The closing check stops a missed click from passing for a tab change.
    void showTab(int index)
    {
        QTabBar *bar = control<QTabWidget>(QStringLiteral("SSTab1"))->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
        QCOMPARE(control<QTabWidget>(QStringLiteral("SSTab1"))->currentIndex(), index);
    }
    // Replaces the whole text of name box g. Delete is pressed separately because typing an empty
    // text sends no keys: without it, typeName(0, QString()) would leave the old name standing.
    void typeName(int g, const QString &text)
    {
        QPlainTextEdit *edit = control<QPlainTextEdit>(QStringLiteral("Text1(%1)").arg(g));
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }
    // Reads the INI file, not the settings in memory. Tests compare the two separately, because a
    // save has to reach both.
    QString onDisk(const QString &section, const QString &key)
    {
        return ctx.temp.valueOnDisk(section, key);
    }

    // Members are destroyed in reverse order, so the main window and its dialog go first, while
    // the context and the help viewer they were given still exist.
    TestContext ctx;
    RecordingHelpViewer help;
    std::unique_ptr<FakeMainWindow> main;
};
} // namespace

// Each test builds its own Fixture, so no settings or file carry over from one test or data row to
// the next. A slot ending in _data supplies the rows for the slot of the same name without that
// ending.
class TestSettingsDialog : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void opensLoadedFromSettings();
    void okSavesBothTabsAndCloses();
    void lookOfTheDialog();
    void texts_data();
    void texts();
    void closingWithoutSaving_data();
    void closingWithoutSaving();
    void applyOnInitialTabThenCancelKeepsNames();
    void applyOnEnvironmentTabSavesOnlyOptions();
    void groupName_data();
    void groupName();
    void lastActiveTab_data();
    void lastActiveTab();
    void modeOptions_data();
    void modeOptions();
    void mainWindowPlacement_data();
    void mainWindowPlacement();
    void fallbacksForBadStoredValues_data();
    void fallbacksForBadStoredValues();
    void oneInstance();
    void linkBoxActsOnlyOnceSaved();
    void helpTopicByTab();
    void dateLabelTooltipFollowsTheDate();
};

// Runs after each test and each data row, when the local Fixture has already been destroyed. A
// window still listed here has therefore outlived its owner, and the row fails even if its own
// checks passed.
void TestSettingsDialog::cleanup()
{
    QCOMPARE(Open_Windows(), QStringList());
}

void TestSettingsDialog::opensLoadedFromSettings()
{
    Fixture f;
    SETTEI *d = f.open();
    QVERIFY(d);
    QVERIFY(d->isVisible());
    QCOMPARE(d->windowTitle(), QStringLiteral("各種設定"));
    // The name is held as " Workgroup 1 " with a blank at each end; the box shows it without them.
    QCOMPARE(f.control<QPlainTextEdit>(QStringLiteral("Text1(0)"))->toPlainText(),
             QStringLiteral("Workgroup 1"));
    QCOMPARE(f.control<QLabel>(QStringLiteral("Label2(2)"))->text(), QStringLiteral("2007/03/13"));
    QCOMPARE(f.control<QLabel>(QStringLiteral("Label5(1)"))->text(), QStringLiteral("00"));
}

// One option and one group name are changed with no tab switch between them, and a single OK must
// write both. Apply differs: it saves the tab in front, as the two apply tests show.
void TestSettingsDialog::okSavesBothTabsAndCloses()
{
    Fixture f;
    f.open();
    f.control<QCheckBox>(QStringLiteral("Check1(0)"))->click();
    f.typeName(1, QStringLiteral("Office A"));
    f.click(QStringLiteral("Command1(0)"));
    QVERIFY(!f.dialog());
    // The box starts ticked, so one click turns it off and "0" is stored.
    QCOMPARE(f.onDisk(Section::Config, QStringLiteral("OptLogo")), QStringLiteral("0"));
    QCOMPARE(f.onDisk(Section::Computer_Name, Key::Of(&LoadedSettings::OptGroupName, 1)),
             QStringLiteral(" Office A "));
}

void TestSettingsDialog::lookOfTheDialog()
{
    Fixture f;
    SETTEI *d = f.open();
    // Size, frame position and the picture are dependable only after the window system has shown
    // the window.
    QVERIFY(QTest::qWaitForWindowExposed(d));
    QCOMPARE(d->size(), QSize(460, 362)); // 6900 x 5430 twips at 96 dpi
    QVERIFY(!(d->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    // Equal limits mean the user cannot resize the dialog.
    QCOMPARE(d->minimumSize(), d->maximumSize());
    // Grey around the tab control and between the buttons.
    for (int tab = 0; tab < 2; ++tab) {
        // The grey must show with either page in front, so both tabs are sampled: near the top
        // left corner, outside the tab control, and at the middle of the bottom edge, below the
        // buttons.
        f.showTab(tab);
        const QImage shot = d->grab().toImage();
        QCOMPARE(shot.pixelColor(3, 3), QColor(128, 128, 128));
        QCOMPARE(shot.pixelColor(d->width() / 2, d->height() - 3), QColor(128, 128, 128));
        // Pictures are written only when this variable names a folder, which must already exist
        // because saving an image does not create one. Without the variable the test runs the same
        // and writes nothing.
        const QString dir = qEnvironmentVariable("KIRODA_SCREENSHOT_DIR");
        if (!dir.isEmpty())
            QVERIFY(shot.save(dir + QStringLiteral("/settings_tab%1.png").arg(tab)));
    }
    // Centred on the screen.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // One pixel of slack is allowed because QRect::center() works in whole numbers: a screen 800
    // pixels wide spans 0 to 799 and has its centre at 399, not 399.5.
    QVERIFY(qAbs(d->frameGeometry().center().x() - screen.center().x()) <= 1);
    QVERIFY(qAbs(d->frameGeometry().center().y() - screen.center().y()) <= 1);
}

// Tooltips are the caption without its access key and with a blank at each end, where a control
// has both. An empty caption means "not compared" for a label, since Label2(1) and Label4(0) show
// loaded values; a button with an empty caption must really have no text.
void TestSettingsDialog::texts_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("tooltip");
    // The control name is also the row name, so a failure report names the control. It is plain
    // ASCII, unlike the captions, which must come in as QString.
    auto row = [](const char *control, const QString &caption, const QString &tip) {
        QTest::newRow(control) << QString::fromLatin1(control) << caption << tip;
    };
    row("Command1(0)", QStringLiteral("OK"), QStringLiteral(" OK "));
    row("Command1(1)", QStringLiteral("キャンセル"), QStringLiteral(" キャンセル "));
    row("Command1(2)", QStringLiteral("適用(&A)"), QStringLiteral(" 適用 "));
    row("Command1(3)", QStringLiteral("ヘルプ"), QStringLiteral(" ヘルプ "));
    row("Check1(0)", QStringLiteral("ロゴの表示(&L)"), QStringLiteral(" ロゴの表示 "));
    row("Check1(1)", QStringLiteral("ダブルクリックで終了(&D)"),
        QStringLiteral(" ダブルクリックで終了 "));
    row("Check1(2)", QStringLiteral("画面のセンタリング(&C)"),
        QStringLiteral(" 画面のセンタリング "));
    row("Check1(3)", QStringLiteral("最後のアクティブタブ(&A)"),
        QStringLiteral(" 最後のアクティブタブ "));
    row("Check2", QStringLiteral("時と分の関連付け(&C)"), QStringLiteral(" 時と分の関連付け "));
    // The copy frame counts top to bottom, the delete frame starts with "both" at the bottom.
    row("Option2(0)", QStringLiteral("ｺﾝﾋﾟｭｰﾀ名のみ"), QStringLiteral(" ｺﾝﾋﾟｭｰﾀ名のみ "));
    row("Option2(1)", QStringLiteral("MACｱﾄﾞﾚｽのみ"), QStringLiteral(" MACｱﾄﾞﾚｽのみ "));
    row("Option2(2)", QStringLiteral("両方"), QStringLiteral(" 両方 "));
    row("Option1(1)", QStringLiteral("ｺﾝﾋﾟｭｰﾀ名のみ"), QStringLiteral(" ｺﾝﾋﾟｭｰﾀ名のみ "));
    row("Option1(2)", QStringLiteral("MACｱﾄﾞﾚｽのみ"), QStringLiteral(" MACｱﾄﾞﾚｽのみ "));
    row("Option1(0)", QStringLiteral("両方"), QStringLiteral(" 両方 "));
    row("Frame1(0)", QStringLiteral(" 登録情報のコピー "), QStringLiteral(" 登録情報のコピー "));
    row("Frame1(1)", QStringLiteral(" 登録情報の削除 "), QStringLiteral(" 登録情報の削除 "));
    // This frame has a title but no tooltip; the empty text here is compared, so adding a tooltip
    // would fail the row.
    row("Frame1(3)", QStringLiteral(" 管理グループ 2 "), QString());
    row("Picture1(0)", QString(), QStringLiteral(" せき順 "));
    row("Text1(2)", QString(), QStringLiteral(" 管理グループ名 "));
    row("Label2(1)", QString(), QStringLiteral(" ﾀｲﾏｰ電源 ON 日付 "));
    row("Command2(0)", QString(), QStringLiteral(" 日付の設定 "));
    row("Label4(0)", QString(), QStringLiteral(" 時 "));
    row("UpDown3(1)", QString(), QStringLiteral(" 分 "));
    row("Label3(4)", QStringLiteral("時"), QStringLiteral(" 時 "));
    row("Label3(5)", QStringLiteral("分"), QStringLiteral(" 分 "));
}

void TestSettingsDialog::texts()
{
    QFETCH(QString, control);
    QFETCH(QString, caption);
    QFETCH(QString, tooltip);
    Fixture f;
    f.open();
    // Asking for QWidget accepts a control of whatever kind, and the casts below then choose how
    // its caption is read. Kinds that match none of them, such as the text boxes, have only their
    // tooltip checked.
    QWidget *w = f.control<QWidget>(control);
    QVERIFY(w);
    QCOMPARE(w->toolTip(), tooltip);
    // text() keeps the "&", so the access key is checked along with the caption.
    if (auto *button = qobject_cast<QAbstractButton *>(w))
        QCOMPARE(button->text(), caption);
    else if (auto *frame = qobject_cast<QGroupBox *>(w))
        QCOMPARE(frame->title(), caption);
    else if (auto *label = qobject_cast<QLabel *>(w); label && !caption.isEmpty())
        QCOMPARE(label->text(), caption);
    if (control.startsWith(QLatin1String("Option"))) {
        // Rows from the top: name only, MAC only, both, in either frame.
        const int row = caption == QStringLiteral("両方") ? 2 : caption.startsWith(u'M') ? 1 : 0;
        QCOMPARE(w->geometry().top(), QList<int>({2, 26, 50}).at(row));
    }
    auto *tabs = f.control<QTabWidget>(QStringLiteral("SSTab1"));
    QCOMPARE(tabs->tabText(0), QStringLiteral("環境設定"));
    QCOMPARE(tabs->tabText(1), QStringLiteral("初期設定"));
}

void TestSettingsDialog::closingWithoutSaving_data()
{
    QTest::addColumn<int>("how");
    QTest::newRow("cancel button") << 0;
    QTest::newRow("close box") << 1;
    QTest::newRow("escape key") << 2;
}

// Each way of closing must leave the file, the settings in memory, the roster and the main window
// as they were, although controls of both tabs were changed.
void TestSettingsDialog::closingWithoutSaving()
{
    QFETCH(int, how);
    Fixture f;
    // Taken before the dialog opens, so a write made by merely opening it would show up as well as
    // one made on closing.
    const QByteArray before = f.ctx.temp.readRaw();
    const LoadedSettings loaded = f.ctx.settings;
    SETTEI *d = f.open();
    f.control<QCheckBox>(QStringLiteral("Check1(1)"))->click();
    f.control<QRadioButton>(QStringLiteral("Option2(2)"))->click();
    f.typeName(0, QStringLiteral("Lab"));
    f.control<QCheckBox>(QStringLiteral("Check2"))->click();
    if (how == 0)
        f.click(QStringLiteral("Command1(1)"));
    else if (how == 1)
        d->close();
    else
        QTest::keyClick(d, Qt::Key_Escape);
    // The close box and Escape do not pass through click(), so the deferred deletion has to be
    // delivered here for them. After the cancel button this finds nothing left to do.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!f.dialog());
    QCOMPARE(f.ctx.temp.readRaw(), before);
    QCOMPARE(f.ctx.settings.OptDbl, loaded.OptDbl);
    QCOMPARE(f.ctx.settings.OptGroupName, loaded.OptGroupName);
    QCOMPARE(f.ctx.settings.OptRel, loaded.OptRel);
    QCOMPARE(f.ctx.roster.GroupName(0), QStringLiteral(" Workgroup 1 "));
    // The fake main window records each relabelling it is asked for, and an empty record means
    // none was requested.
    QVERIFY(f.main->groupNamesShown.isEmpty());
}

// Cancel after Apply does not take back what Apply has saved: it just closes the dialog.
void TestSettingsDialog::applyOnInitialTabThenCancelKeepsNames()
{
    Fixture f;
    f.open();
    // The tab in front decides what Apply saves, so the initial settings must be showing when it
    // is clicked.
    f.showTab(1);
    f.typeName(2, QStringLiteral("Lab 3"));
    // A point near the top of the spinner hits its upper arrow, which steps the hour from "00" to
    // "01". linkBoxActsOnlyOnceSaved uses y = 13 for the lower one.
    QTest::mouseClick(f.control<UpDownSpinner>(QStringLiteral("UpDown3(0)")), Qt::LeftButton, {},
                      QPoint(8, 2));
    f.click(QStringLiteral("Command1(2)"));
    QVERIFY(f.dialog()); // Apply leaves it open
    f.click(QStringLiteral("Command1(1)"));
    QVERIFY(!f.dialog());
    QCOMPARE(f.onDisk(Section::Computer_Name, Key::Of(&LoadedSettings::OptGroupName, 2)),
             QStringLiteral(" Lab 3 "));
    QCOMPARE(f.onDisk(Section::Config, Key::Of(&LoadedSettings::OptTime, 4)), QStringLiteral("01"));
    QCOMPARE(f.ctx.settings.OptGroupName[2], QStringLiteral(" Lab 3 "));
    QCOMPARE(f.ctx.settings.OptTime[4], QStringLiteral("01"));
    // One save gives one relabelling, and it carries all three names in group order, including the
    // two that were not edited.
    QCOMPARE(f.main->groupNamesShown,
             (QList<QStringList>{{QStringLiteral(" Workgroup 1 "), QStringLiteral(" Workgroup 2 "),
                                  QStringLiteral(" Lab 3 ")}}));
}

// The mirror case of the test above: with the options in front, Apply must leave an edited name
// alone in the file, in memory and on the main window.
void TestSettingsDialog::applyOnEnvironmentTabSavesOnlyOptions()
{
    Fixture f;
    f.open();
    f.showTab(1);
    f.typeName(0, QStringLiteral("Edited"));
    // Going back is the point of the test. With tab 1 still in front, Apply would save the name
    // instead.
    f.showTab(0);
    f.control<QCheckBox>(QStringLiteral("Check1(1)"))->click();
    f.click(QStringLiteral("Command1(2)"));
    QCOMPARE(f.onDisk(Section::Config, QStringLiteral("OptDbl")), QStringLiteral("1"));
    QCOMPARE(f.ctx.settings.OptDbl, QStringLiteral("1"));
    QCOMPARE(f.onDisk(Section::Computer_Name, Key::Of(&LoadedSettings::OptGroupName, 0)),
             QStringLiteral(" Workgroup 1 "));
    QCOMPARE(f.ctx.settings.OptGroupName[0], QStringLiteral(" Workgroup 1 "));
    QVERIFY(f.main->groupNamesShown.isEmpty());
    // The edit is still there, and OK saves it later.
    f.click(QStringLiteral("Command1(0)"));
    QCOMPARE(f.onDisk(Section::Computer_Name, Key::Of(&LoadedSettings::OptGroupName, 0)),
             QStringLiteral(" Edited "));
}

// Storing adds one blank at each end of whatever was typed, and showing strips the outer blanks. "
// Lab " becomes "   Lab  " in the settings and "Lab" in the box, so the user's own outer blanks
// are kept in the file but not shown again. An empty name becomes two blanks, and a line break
// inside a name stays.
void TestSettingsDialog::groupName_data()
{
    QTest::addColumn<QStringList>("typed"); // lines typed, Enter between them
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shownNextTime");
    QTest::newRow("Office A") << QStringList{QStringLiteral("Office A")}
                              << QStringLiteral(" Office A ") << QStringLiteral("Office A");
    QTest::newRow("empty") << QStringList{} << QStringLiteral("  ") << QString();
    QTest::newRow("own blanks") << QStringList{QStringLiteral("  Lab ")}
                                << QStringLiteral("   Lab  ") << QStringLiteral("Lab");
    QTest::newRow("two lines") << QStringList{QStringLiteral("Floor 2"), QStringLiteral("East")}
                               << QStringLiteral(" Floor 2\nEast ")
                               << QStringLiteral("Floor 2\nEast");
}

void TestSettingsDialog::groupName()
{
    QFETCH(QStringList, typed);
    QFETCH(QString, stored);
    QFETCH(QString, shownNextTime);
    Fixture f;
    f.open();
    f.showTab(1);
    // Empties the box first, so the "empty" row, which types nothing, really saves an empty name.
    f.typeName(0, QString());
    QPlainTextEdit *edit = f.control<QPlainTextEdit>(QStringLiteral("Text1(0)"));
    for (int i = 0; i < typed.size(); ++i) {
        // Enter goes between lines only, so a name of one line gets no line break at its end.
        if (i > 0)
            QTest::keyClick(edit, Qt::Key_Return);
        QTest::keyClicks(edit, typed.at(i));
    }
    f.click(QStringLiteral("Command1(0)"));

    QCOMPARE(f.ctx.settings.OptGroupName[0], stored);
    QCOMPARE(f.ctx.roster.GroupName(0), stored);
    // Exactly one relabelling per save: a second would mean that the names were applied twice.
    QCOMPARE(f.main->groupNamesShown.size(), 1);
    QCOMPARE(f.main->groupNamesShown.at(0).at(0), stored);
    // What a new start reads from the file.
    f.ctx.temp.reopen();
    QCOMPARE(
        f.ctx.temp.store().Get(Section::Computer_Name, Key::Of(&LoadedSettings::OptGroupName, 0)),
        stored);

    // The same program opens the dialog again, so this checks the way back from the stored name to
    // the box.
    f.open();
    QCOMPARE(f.control<QPlainTextEdit>(QStringLiteral("Text1(0)"))->toPlainText(), shownNextTime);
    f.click(QStringLiteral("Command1(1)"));
}

// Each row presses OK on the other tab than the stored one, so saving and keeping give different
// results. With the box unticked the stored tab stays: "1" stored and OK on tab 0 still leaves
// "1".
void TestSettingsDialog::lastActiveTab_data()
{
    QTest::addColumn<bool>("remember");
    QTest::addColumn<QString>("storedTab");
    QTest::addColumn<int>("tabAtOk");
    QTest::addColumn<QString>("savedTab");
    QTest::newRow("remembered, OK on tab 1") << true << "0" << 1 << "1";
    QTest::newRow("remembered, OK on tab 0") << true << "1" << 0 << "0";
    QTest::newRow("not remembered keeps 0") << false << "0" << 1 << "0";
    QTest::newRow("not remembered keeps 1") << false << "1" << 0 << "1";
}

void TestSettingsDialog::lastActiveTab()
{
    QFETCH(bool, remember);
    QFETCH(QString, storedTab);
    QFETCH(int, tabAtOk);
    QFETCH(QString, savedTab);
    Fixture f;
    // Set in memory, which the dialog loads from, and in the file, so that the rows without
    // remembering have a known value in both places to be kept.
    f.ctx.settings.OptLATab = storedTab;
    f.ctx.temp.store().Save(Section::Config, QStringLiteral("OptLATab"), storedTab);
    f.ctx.settings.OptLAct = remember ? QStringLiteral("1") : QStringLiteral("0");
    f.open();
    // It opens on the stored tab whether or not the box is ticked.
    QCOMPARE(f.control<QTabWidget>(QStringLiteral("SSTab1"))->currentIndex(), storedTab.toInt());
    QCOMPARE(f.control<QCheckBox>(QStringLiteral("Check1(3)"))->isChecked(), remember);
    f.showTab(tabAtOk);
    f.click(QStringLiteral("Command1(0)"));
    QCOMPARE(f.ctx.settings.OptLATab, savedTab);
    QCOMPARE(f.onDisk(Section::Config, QStringLiteral("OptLATab")), savedTab);
    // The round trip: the next opening must come up on the tab that the save left behind.
    f.open();
    QCOMPARE(f.control<QTabWidget>(QStringLiteral("SSTab1"))->currentIndex(), savedTab.toInt());
    f.click(QStringLiteral("Command1(1)"));
}

// The same caption has a different code in each frame. Copying counts 0, 1, 2 from the top, while
// deleting gives 0 to "both" at the bottom and 1 and 2 to the rows above it.
void TestSettingsDialog::modeOptions_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("copyCode");
    QTest::addColumn<QString>("deleteCode");
    QTest::newRow("name only") << QStringLiteral("ｺﾝﾋﾟｭｰﾀ名のみ") << "0"
                               << "1";
    QTest::newRow("MAC only") << QStringLiteral("MACｱﾄﾞﾚｽのみ") << "1"
                              << "2";
    QTest::newRow("both") << QStringLiteral("両方") << "2"
                          << "0";
}

void TestSettingsDialog::modeOptions()
{
    QFETCH(QString, caption);
    QFETCH(QString, copyCode);
    QFETCH(QString, deleteCode);
    Fixture f;
    // Start from the other ends, so every row changes something.
    f.ctx.settings.OptInfo_Copy =
        copyCode == QLatin1String("2") ? QStringLiteral("0") : QStringLiteral("2");
    f.ctx.settings.OptInfo_Del =
        deleteCode == QLatin1String("0") ? QStringLiteral("1") : QStringLiteral("0");
    SETTEI *d = f.open();
    // Click the option the user sees with that caption, in each frame.
    for (const QString &frame : {QStringLiteral("Frame1(0)"), QStringLiteral("Frame1(1)")}) {
        // The search stays inside one frame, because each caption occurs once in both frames and a
        // search of the whole dialog would find two.
        for (QRadioButton *option : f.control<QGroupBox>(frame)->findChildren<QRadioButton *>()) {
            if (option->text() == caption) // on its round indicator
                QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(7, option->height() / 2));
        }
    }
    // The two indexes follow the click at once, before anything is saved; Apply then writes them
    // to the file and to the settings.
    QCOMPARE(QString::number(d->C_Index), copyCode);
    QCOMPARE(QString::number(d->S_Index), deleteCode);
    f.click(QStringLiteral("Command1(2)"));
    QCOMPARE(f.onDisk(Section::Config, QStringLiteral("OptInfo_Copy")), copyCode);
    QCOMPARE(f.onDisk(Section::Config, QStringLiteral("OptInfo_Del")), deleteCode);
    QCOMPARE(f.ctx.settings.OptInfo_Copy, copyCode);
    QCOMPARE(f.ctx.settings.OptInfo_Del, deleteCode);
    f.click(QStringLiteral("Command1(1)"));
}

// Centring gives x = (800 - 400) / 2 = 200 and y = (800 - 300) / 2 = 250. Unticked rows keep the
// position in twips at 15 per pixel: (10, 20) gives left 150 and top 300, and a window centred
// from (0, 0) gives 3000 and 3750. Only exactly (0, 0) is centred without the tick; (0, 5) stays.
void TestSettingsDialog::mainWindowPlacement_data()
{
    QTest::addColumn<bool>("centreTicked");
    QTest::addColumn<QPoint>("start");
    QTest::addColumn<QPoint>("end");
    QTest::addColumn<QString>("optCent");
    QTest::addColumn<QString>("oTop"); // in memory; empty: left as it was
    QTest::addColumn<QString>("oLeft");
    // The offscreen screen is 800 x 800 pixels; the window 400 x 300.
    QTest::newRow("ticked: centred")
        << true << QPoint(10, 20) << QPoint(200, 250) << "1" << QString() << QString();
    QTest::newRow("unticked: stays") << false << QPoint(10, 20) << QPoint(10, 20) << "0"
                                     << "300"
                                     << "150";
    QTest::newRow("unticked at (0,0): centred") << false << QPoint(0, 0) << QPoint(200, 250) << "0"
                                                << "3750"
                                                << "3000";
    QTest::newRow("unticked at (0,5): stays") << false << QPoint(0, 5) << QPoint(0, 5) << "0"
                                              << "75"
                                              << "0";
}

void TestSettingsDialog::mainWindowPlacement()
{
    QFETCH(bool, centreTicked);
    QFETCH(QPoint, start);
    QFETCH(QPoint, end);
    QFETCH(QString, optCent);
    QFETCH(QString, oTop);
    QFETCH(QString, oLeft);
    Fixture f;
    // The expected positions hold only for a screen of this size, so a different one fails here
    // with a clear cause: 800 pixels at 15 twips each are 12000.
    QCOMPARE(Twips::screenSize(), QSize(12000, 12000));
    // Marker values that no row would compute, so "left as it was" can be told from "written
    // again".
    f.ctx.settings.O_Top = QStringLiteral("1234");
    f.ctx.settings.O_Left = QStringLiteral("5678");
    f.ctx.settings.OptCent = centreTicked ? QStringLiteral("1") : QStringLiteral("0");
    f.open();
    // The dialog's owner now has a native window with its frame: make the outer size 400 x 300.
    QWidget &window = *f.main;
    // resize() sets the size without the frame, so the frame's share is taken off first. That
    // share is known only once the native window exists, which is why the dialog is opened before
    // this.
    window.resize(QSize(400, 300) - (window.frameGeometry().size() - window.size()));
    window.move(start);
    QCOMPARE(window.frameGeometry(), QRect(start, QSize(400, 300)));
    QCOMPARE(f.control<QCheckBox>(QStringLiteral("Check1(2)"))->isChecked(), centreTicked);
    f.click(QStringLiteral("Command1(2)"));
    QCOMPARE(window.frameGeometry().topLeft(), end);
    QCOMPARE(f.ctx.settings.OptCent, optCent);
    QCOMPARE(f.onDisk(Section::Position, QStringLiteral("OptCent")), optCent);
    QCOMPARE(f.ctx.settings.O_Top, oTop.isEmpty() ? QStringLiteral("1234") : oTop);
    QCOMPARE(f.ctx.settings.O_Left, oLeft.isEmpty() ? QStringLiteral("5678") : oLeft);
    // The position is the main window's to save, when the program closes.
    QCOMPARE(f.onDisk(Section::Position, QStringLiteral("O_Top")), QString());
    QCOMPARE(f.onDisk(Section::Position, QStringLiteral("O_Left")), QString());
    f.click(QStringLiteral("Command1(1)"));
}

// A code outside its range falls back to copy 0, delete 1, tab 0 or hour "00". Single-fault rows
// also check that the good values beside the bad one are kept. "2.6" proves rounding: it becomes
// 3, which is out of range and gives 1, whereas cutting it to 2 would have been accepted as a
// valid code.
void TestSettingsDialog::fallbacksForBadStoredValues_data()
{
    QTest::addColumn<QString>("copy");
    QTest::addColumn<QString>("del");
    QTest::addColumn<QString>("tab");
    QTest::addColumn<QString>("hour");
    QTest::addColumn<QString>("shownCopy"); // the option shown, by its stored code
    QTest::addColumn<QString>("shownDel");
    QTest::addColumn<int>("shownTab");
    QTest::addColumn<QString>("shownHour");
    QTest::newRow("all good") << "1"
                              << "2"
                              << "1"
                              << "07"
                              << "1"
                              << "2" << 1 << "07";
    QTest::newRow("copy 3") << "3"
                            << "2"
                            << "1"
                            << "07"
                            << "0"
                            << "2" << 1 << "07";
    QTest::newRow("copy -1") << "-1"
                             << "2"
                             << "1"
                             << "07"
                             << "0"
                             << "2" << 1 << "07";
    QTest::newRow("delete 7") << "1"
                              << "7"
                              << "1"
                              << "07"
                              << "1"
                              << "1" << 1 << "07";
    QTest::newRow("delete 2.6 rounds to 3") << "1"
                                            << "2.6"
                                            << "1"
                                            << "07"
                                            << "1"
                                            << "1" << 1 << "07";
    QTest::newRow("tab 2") << "1"
                           << "2"
                           << "2"
                           << "07"
                           << "1"
                           << "2" << 0 << "07";
    QTest::newRow("tab -1") << "1"
                            << "2"
                            << "-1"
                            << "07"
                            << "1"
                            << "2" << 0 << "07";
    QTest::newRow("hour 30") << "1"
                             << "2"
                             << "1"
                             << "30"
                             << "1"
                             << "2" << 1 << "00";
    QTest::newRow("everything off") << "9"
                                    << "-4"
                                    << "5"
                                    << "-2"
                                    << "0"
                                    << "1" << 0 << "00";
}

void TestSettingsDialog::fallbacksForBadStoredValues()
{
    QFETCH(QString, copy);
    QFETCH(QString, del);
    QFETCH(QString, tab);
    QFETCH(QString, hour);
    QFETCH(QString, shownCopy);
    QFETCH(QString, shownDel);
    QFETCH(int, shownTab);
    QFETCH(QString, shownHour);
    Fixture f;
    f.ctx.settings.OptInfo_Copy = copy;
    f.ctx.settings.OptInfo_Del = del;
    f.ctx.settings.OptLATab = tab;
    f.ctx.settings.OptTime[2] = hour;
    SETTEI *d = f.open();
    QCOMPARE(QString::number(d->C_Index), shownCopy);
    QCOMPARE(QString::number(d->S_Index), shownDel);
    // The index and the button are checked separately, since a fallback could correct one and
    // leave the other behind.
    QVERIFY(f.control<QRadioButton>(QStringLiteral("Option2(%1)").arg(shownCopy))->isChecked());
    QVERIFY(f.control<QRadioButton>(QStringLiteral("Option1(%1)").arg(shownDel))->isChecked());
    QCOMPARE(f.control<QTabWidget>(QStringLiteral("SSTab1"))->currentIndex(), shownTab);
    QCOMPARE(f.control<QLabel>(QStringLiteral("Label4(0)"))->text(), shownHour);
    // What is shown is what OK saves.
    f.click(QStringLiteral("Command1(0)"));
    // The bad value is replaced in the file by the fallback even though the user changed nothing.
    QCOMPARE(f.onDisk(Section::Config, QStringLiteral("OptInfo_Copy")), shownCopy);
    QCOMPARE(f.onDisk(Section::Config, QStringLiteral("OptInfo_Del")), shownDel);
    QCOMPARE(f.onDisk(Section::Config, Key::Of(&LoadedSettings::OptTime, 2)), shownHour);
}

void TestSettingsDialog::oneInstance()
{
    Fixture f;
    SETTEI *first = f.open();
    f.showTab(1);
    f.typeName(1, QStringLiteral("Unsaved"));
    // The second opening must return the same object with its edit and its tab untouched: loading
    // again at this point would lose the user's unsaved text.
    QCOMPARE(f.open(), first);
    QCOMPARE(f.main->findChildren<SETTEI *>().size(), 1);
    QCOMPARE(f.control<QPlainTextEdit>(QStringLiteral("Text1(1)"))->toPlainText(),
             QStringLiteral("Unsaved"));
    QCOMPARE(f.control<QTabWidget>(QStringLiteral("SSTab1"))->currentIndex(), 1);
    QVERIFY(first->isVisible());

    f.click(QStringLiteral("Command1(1)"));
    QVERIFY(!f.dialog()); // destroyed on closing
    // A new opening loads afresh: the unsaved edit is gone, a value set meanwhile is shown.
    f.ctx.settings.OptHiduke[1] = QStringLiteral("2007/04/01");
    f.open();
    QCOMPARE(f.control<QPlainTextEdit>(QStringLiteral("Text1(1)"))->toPlainText(),
             QStringLiteral("Workgroup 2"));
    QCOMPARE(f.control<QLabel>(QStringLiteral("Label2(1)"))->text(), QStringLiteral("2007/04/01"));
    f.click(QStringLiteral("Command1(1)"));
}

// The minute carries into the hour according to the saved OptRel, not according to the box on
// screen. At 10:59 with "0" saved, stepping up gives 10:00 although the box is ticked. After
// Apply, stepping down from 10:00 gives 09:59.
void TestSettingsDialog::linkBoxActsOnlyOnceSaved()
{
    Fixture f;
    f.ctx.settings.OptRel = QStringLiteral("0");
    f.ctx.settings.OptTime[0] = QStringLiteral("10");
    f.ctx.settings.OptTime[1] = QStringLiteral("59");
    f.open();
    f.showTab(1);
    QCheckBox *link = f.control<QCheckBox>(QStringLiteral("Check2"));
    QVERIFY(!link->isChecked());
    link->click();
    // The pointer can be used again after Apply because that leaves the dialog open.
    auto *minute = f.control<UpDownSpinner>(QStringLiteral("UpDown1(1)"));
    QTest::mouseClick(minute, Qt::LeftButton, {}, QPoint(8, 2));
    QCOMPARE(f.control<QLabel>(QStringLiteral("Label1(0)"))->text(), QStringLiteral("10"));
    QCOMPARE(f.control<QLabel>(QStringLiteral("Label1(1)"))->text(), QStringLiteral("00"));
    f.click(QStringLiteral("Command1(2)")); // saves OptRel "1"
    QCOMPARE(f.ctx.settings.OptRel, QStringLiteral("1"));
    QTest::mouseClick(minute, Qt::LeftButton, {}, QPoint(8, 13));
    QCOMPARE(f.control<QLabel>(QStringLiteral("Label1(0)"))->text(), QStringLiteral("09"));
    QCOMPARE(f.control<QLabel>(QStringLiteral("Label1(1)"))->text(), QStringLiteral("59"));
    f.click(QStringLiteral("Command1(1)"));
}

// The topic depends on the tab in front, 10027 for the first and 10028 for the second, and the
// dialog is passed along as the window asking for help.
void TestSettingsDialog::helpTopicByTab()
{
    Fixture f;
    SETTEI *d = f.open();
    f.showTab(0);
    f.click(QStringLiteral("Command1(3)"));
    f.showTab(1);
    f.click(QStringLiteral("Command1(3)"));
    QCOMPARE(f.help.topics(), (QList<QPair<QWidget *, int>>{{d, 10027}, {d, 10028}}));
    QVERIFY(f.dialog()); // help leaves the dialog open
    f.click(QStringLiteral("Command1(1)"));
    f.ctx.context.help = nullptr; // a program without a help viewer
    // A new main window is built on the changed context, and the old one is destroyed once the new
    // one is in place.
    f.main = std::make_unique<FakeMainWindow>(f.ctx.context, &f.ctx.roster);
    f.open();
    f.click(QStringLiteral("Command1(3)"));
    // Still the two earlier requests: without a viewer the button does nothing.
    QCOMPARE(f.help.topics().size(), 2);
    f.click(QStringLiteral("Command1(1)"));
}

// The tooltip starts as the fixed description and changes to the date, with a blank at each end,
// only when the mouse moves over the label.
void TestSettingsDialog::dateLabelTooltipFollowsTheDate()
{
    Fixture f;
    f.ctx.settings.OptHiduke[2] = QStringLiteral("2007/12/24");
    f.open();
    f.showTab(1);
    QLabel *date = f.control<QLabel>(QStringLiteral("Label2(2)"));
    QCOMPARE(date->toolTip(), QStringLiteral(" ﾀｲﾏｰ電源 ON 日付 "));
    QTest::mouseMove(date, QPoint(10, 5));
    // Sent straight to the label with no button held, so the check does not depend on the platform
    // turning the cursor movement above into an event.
    QMouseEvent move(QEvent::MouseMove, QPointF(12, 6), date->mapToGlobal(QPointF(12, 6)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(date, &move);
    QCOMPARE(date->toolTip(), QStringLiteral(" 2007/12/24 "));
    f.click(QStringLiteral("Command1(1)"));
}

// The .moc file is included below because the class with Q_OBJECT is declared in this .cpp and not
// in a header.
QTEST_MAIN(TestSettingsDialog)
#include "tst_settingsdialog.moc"
