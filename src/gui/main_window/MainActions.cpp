/*
 * Builds the main window's menus and toolbar and routes a click on either to a command. Menu items
 * are built with object names, which are then used to pair them with the entries of the command
 * table; toolbar buttons are known by position and report it to Toolbar1_ButtonClick. Group names
 * and armed states arrive later through showGroupNames and showArmedState, which overwrite what
 * was built here. A click never changes a check mark by itself: the toggle is undone first, then
 * the command runs.
 */
#include "main_window/MainActions.h"

#include "accessibility/ReaderTexts.h"
#include "design/Pictures.h"
#include "design/TextsAsTyped.h"
#include "design/Twips.h"
#include "main_window/CommandTable.h"
#include "main_window/KIRODA.h"
#include "main_window/MainWindowDesign.h"
#include "roster/HostRoster.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

namespace {
// The object name is more than a label: connectCommands finds the action by it, so a renamed item
// loses its command. The menu owns the action. Without a shortcut the sequence stays empty, which
// keeps the action out of m_shortcutActions.
QAction *addItem(QMenu *menu, const QString &objectName, const QString &caption,
                 const QKeySequence &shortcut = {})
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(objectName);
    action->setShortcut(shortcut);
    return action;
}

QMenu *addMenu(QMenuBar *bar, const QString &objectName, const QString &caption)
{
    QMenu *menu = bar->addMenu(caption);
    menu->setObjectName(objectName);
    // The menu and the action that opens it are two objects; they can share a name because
    // findChild also selects by type.
    menu->menuAction()->setObjectName(objectName);
    return menu;
}

// One place on the toolbar. Separators count as positions too, so an entry inserted in the table
// shifts the number of every later button, and with it the command it reports and the 6 + 2 * g
// and 7 + 2 * g used below.
struct ToolbarPosition
{
    const char16_t *picture; // file under :/toolbar/, nullptr for a separator
    const char16_t *toolTip;
};

// Position 1 is index 0. Tooltips of the group buttons (6 to 11) are replaced by texts with the
// group names when the window loads.
constexpr std::array<ToolbarPosition, MainActions::ToolbarButtonCount> Positions{{
    {nullptr, nullptr},
    {u"01-save.png", u" 登録情報の保存 "},
    {nullptr, nullptr},
    {u"02-power-all.png", u" 全ての電源 ON "},
    {nullptr, nullptr},
    {u"03-power-group1.png", u" 電源 ON "},
    {u"04-timer-group1.png", u" ﾀｲﾏｰ電源 ON "},
    {u"05-power-group2.png", u" 電源 ON "},
    {u"06-timer-group2.png", u" ﾀｲﾏｰ電源 ON "},
    {u"07-power-group3.png", u" 電源 ON "},
    {u"08-timer-group3.png", u" ﾀｲﾏｰ電源 ON "},
    {nullptr, nullptr},
    {u"09-cut.png", u" 切り取り "},
    {u"10-copy.png", u" ｺﾋﾟｰ "},
    {u"11-paste.png", u" 貼り付け "},
    {nullptr, nullptr},
    {u"12-delete.png", u" 削除 "},
    {u"13-delete-all.png", u" 全削除 "},
    {nullptr, nullptr},
    {u"14-settings.png", u" 各種設定 "},
    {nullptr, nullptr},
    {u"15-about.png", u" ﾊﾞｰｼﾞｮﾝ情報 "},
    {u"16-help.png", u" ﾍﾙﾌﾟ "},
}};

// The timer items' check marks and buttons 7, 9 and 11 show the armed state, which only the
// program sets: a click alone must not change it. Qt has toggled the action already; undo that,
// the command (Toggle_Armed) decides.
void keepProgramsState(QAction *action)
{
    if (action->isCheckable()) {
        // Blocked so that putting the old state back sends no toggled() of its own.
        const QSignalBlocker blocker(action);
        action->setChecked(!action->isChecked());
    }
}
} // namespace

// KIRODA constructs this part before its rows, status bar and scheduler, so nothing here may reach
// for those; only the QMainWindow base is used. Connecting comes last because it looks up actions
// the menus must already hold.
MainActions::MainActions(KIRODA &window) : m_window(window)
{
    createMenus();
    createToolbar();
    connectCommands();
}

void MainActions::createMenus()
{
    QMenuBar *bar = m_window.menuBar();
    bar->setObjectName(QStringLiteral("MenuBar"));

    mnuFile = addMenu(bar, QStringLiteral("mnuFile"), QStringLiteral("ﾌｧｲﾙ(&F)"));
    mnuFileSave = addItem(mnuFile, QStringLiteral("mnuFileSave"), QStringLiteral("保存(&S)"),
                          QKeySequence(Qt::CTRL | Qt::Key_S));
    mnuFile->addSeparator()->setObjectName(QStringLiteral("mnuFileDummy"));
    mnuFileCompOn =
        addItem(mnuFile, QStringLiteral("mnuFileCompOn"), QStringLiteral("全ての電源 ON(&O)"),
                QKeySequence(Qt::CTRL | Qt::Key_O));
    mnuFile->addSeparator()->setObjectName(QStringLiteral("mnuFileDummy3"));
    for (int g = 0; g < GroupCount; ++g) {
        // Names and captions count groups from 1, the arrays from 0: g = 0 gives mnuFileCompOn1
        // and the caption's number and access key 1. The item for all computers is mnuFileCompOn,
        // without a number.
        const QString n = QString::number(g + 1);
        // The caption is replaced by the group name when the window loads.
        mnuFileGroup[g] = mnuFile->addMenu(QStringLiteral("ｸﾞﾙｰﾌﾟ %1 (&%1)").arg(n));
        mnuFileGroup[g]->setObjectName(QStringLiteral("mnuFileGroup") + n);
        mnuFileGroup[g]->menuAction()->setObjectName(QStringLiteral("mnuFileGroup") + n);
        mnuFileGroupCompOn[g] = addItem(mnuFileGroup[g], QStringLiteral("mnuFileCompOn") + n,
                                        QStringLiteral("電源 ON(&D)"));
        mnuFileTimerCompOn[g] = addItem(mnuFileGroup[g], QStringLiteral("mnuFileTimerCompOn") + n,
                                        QStringLiteral("ﾀｲﾏｰ電源 ON(&T)"));
        // The check mark shows the armed state; only the program sets it (Toggle_Armed).
        mnuFileTimerCompOn[g]->setCheckable(true);
    }
    mnuFile->addSeparator()->setObjectName(QStringLiteral("mnuFileDummy2"));
    mnuFileEnd =
        addItem(mnuFile, QStringLiteral("mnuFileEnd"), QStringLiteral("Kiroda の終了(&X)..."));

    mnuEdit = addMenu(bar, QStringLiteral("mnuEdit"), QStringLiteral("編集(&E)"));
    const std::array<QString, 3> clipboardCaptions{
        QStringLiteral("切り取り(&T)"), QStringLiteral("ｺﾋﾟｰ(&C)"), QStringLiteral("貼り付け(&P)")};
    const std::array<QKeySequence, 3> clipboardKeys{QKeySequence(Qt::CTRL | Qt::Key_X),
                                                    QKeySequence(Qt::CTRL | Qt::Key_C),
                                                    QKeySequence(Qt::CTRL | Qt::Key_V)};
    // k is also the index mnuEditCutCopyPaste_Click expects (0 cut, 1 copy, 2 paste), so captions
    // and keys must stay in that order.
    for (int k = 0; k < 3; ++k)
        mnuEditCutCopyPaste[k] = addItem(mnuEdit, QStringLiteral("mnuEditCutCopyPaste_%1").arg(k),
                                         clipboardCaptions[k], clipboardKeys[k]);
    mnuEdit->addSeparator()->setObjectName(QStringLiteral("mnuEditDummy"));
    mnuEditDelete = addItem(mnuEdit, QStringLiteral("mnuEditDelete"), QStringLiteral("削除(&D)..."),
                            QKeySequence(Qt::CTRL | Qt::Key_D));
    mnuEditAllDelete =
        addItem(mnuEdit, QStringLiteral("mnuEditAllDelete"), QStringLiteral("全削除(&A)..."));

    mnuOption = addMenu(bar, QStringLiteral("mnuOption"), QStringLiteral("ｵﾌﾟｼｮﾝ(&O)"));
    mnuOptSettei = addItem(mnuOption, QStringLiteral("mnuOptSettei"),
                           QStringLiteral("各種設定(&K)"), QKeySequence(Qt::CTRL | Qt::Key_K));
    mnuOption->addSeparator()->setObjectName(QStringLiteral("mnuOptDummy"));
    mnuOptMAC_Address = addItem(mnuOption, QStringLiteral("mnuOptMAC_Address"),
                                QStringLiteral("ﾈｯﾄﾜｰｸ情報確認(&N)"));
    mnuOptPowerState =
        addItem(mnuOption, QStringLiteral("mnuOptPowerState"), QStringLiteral("電源状態確認(&P)"));

    mnuHelp = addMenu(bar, QStringLiteral("mnuHelp"), QStringLiteral("ﾍﾙﾌﾟ(&H)"));
    mnuHelpContents_KeyWord[0] =
        addItem(mnuHelp, QStringLiteral("mnuHelpContents_KeyWord_0"),
                QStringLiteral("ﾄﾋﾟｯｸによる検索(&H)"), QKeySequence(Qt::Key_F1));
    mnuHelpContents_KeyWord[1] =
        addItem(mnuHelp, QStringLiteral("mnuHelpContents_KeyWord_1"), QStringLiteral("目次(&C)"));
    mnuHelp->addSeparator()->setObjectName(QStringLiteral("mnuHelpDummy"));
    mnuHelpAbout =
        addItem(mnuHelp, QStringLiteral("mnuHelpAbout"), QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報(&A)..."));
}

void MainActions::createToolbar()
{
    Toolbar1 = new QToolBar(&m_window);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setMovable(false);
    Toolbar1->setFloatable(false);
    Toolbar1->setContextMenuPolicy(Qt::PreventContextMenu); // no menu to hide the toolbar
    Toolbar1->setIconSize(QSize(16, 16));
    Toolbar1->setFixedHeight(Twips::toPixels(MainDesign::ToolbarHeight));
    m_window.addToolBar(Qt::TopToolBarArea, Toolbar1);

    // Positions run from 1 to ToolbarButtonCount, while the design table starts at index 0.
    for (int position = 1; position <= ToolbarButtonCount; ++position) {
        const ToolbarPosition &design = Positions[position - 1];
        QAction *action = nullptr;
        if (!design.picture) {
            action = Toolbar1->addSeparator();
        } else {
            // The action gets no text, only a picture; its tooltip is the one wording it has, and
            // the screen reader's name is made from it.
            action = Toolbar1->addAction(
                Picture_Icon({QStringLiteral(":/toolbar/") + QString::fromUtf16(design.picture)}),
                QString());
            action->setToolTip(QString::fromUtf16(design.toolTip));
            connect(action, &QAction::triggered, this, [this, action, position] {
                // Must come before the command: the command may set a new armed state through
                // showArmedState, and undoing the toggle afterwards would reverse that.
                keepProgramsState(action);
                m_window.Toolbar1_ButtonClick(position);
            });
        }
        action->setObjectName(QStringLiteral("Toolbar1_%1").arg(position));
        if (QWidget *widget = Toolbar1->widgetForAction(action)) {
            widget->setObjectName(action->objectName());
            Show_Tooltip_As_Typed(widget); // buttons 6 to 11 name their groups
        }
        m_toolbarButtons[position] = action;
    }
    // The timer buttons: g = 0, 1, 2 gives positions 7, 9 and 11.
    for (int g = 0; g < GroupCount; ++g)
        m_toolbarButtons[7 + 2 * g]->setCheckable(true);
    nameButtonsForReaders();
}

// The buttons show only pictures: a screen reader calls each by its tooltip, the command.
void MainActions::nameButtonsForReaders()
{
    // Index 0 belongs to no position, hence the check for null. The name is a copy of the
    // tooltip's wording at this moment, so this has to run again whenever tooltips change.
    for (QAction *action : m_toolbarButtons) {
        QWidget *button = action ? Toolbar1->widgetForAction(action) : nullptr;
        if (button && !action->isSeparator())
            button->setAccessibleName(Spoken_Text(action->toolTip()));
    }
}

QAction *MainActions::Toolbar1Button(int position) const
{
    if (position < 1 || position > ToolbarButtonCount)
        return nullptr;
    return m_toolbarButtons[position];
}

void MainActions::connectCommands()
{
    for (const MainCommand &command : Main_Commands()) {
        // Searches the window's whole object tree. The assertion is absent from release builds, so
        // each menuItem in the command table must match an object name given in createMenus
        // exactly.
        auto *action = m_window.findChild<QAction *>(QString::fromUtf16(command.menuItem));
        Q_ASSERT(action);
        auto run = command.run;
        connect(action, &QAction::triggered, this, [this, action, run] {
            keepProgramsState(action);
            run(m_window);
        });
        // KIRODA hands this list to MainWindowEvents once this part is built, so an action given a
        // shortcut later would not be in it.
        if (!action->shortcut().isEmpty())
            m_shortcutActions.append(action);
    }
}

// The armed state is shown twice, always together: menu check mark and pressed button.
void MainActions::showArmedState(int g, bool armed)
{
    // setChecked does not emit triggered(), so showing a state never runs the arming command
    // again.
    mnuFileTimerCompOn[g]->setChecked(armed);
    m_toolbarButtons[7 + 2 * g]->setChecked(armed);
}

void MainActions::showGroupNames(const HostRoster &roster)
{
    for (int g = 0; g < GroupCount; ++g) {
        const QString &name = roster.GroupName(g);
        // Power buttons stand at 6, 8 and 10, each followed by its group's timer button: g = 1
        // gives 8 and 9.
        m_toolbarButtons[6 + 2 * g]->setToolTip(name + QStringLiteral(" 電源 ON "));
        m_toolbarButtons[7 + 2 * g]->setToolTip(name + QStringLiteral(" ﾀｲﾏｰ電源 ON "));
        // arg() applies only to the suffix, so a "%1" typed in a group name stays as it is. The
        // access key is the group's number, g = 0 giving "(&1)", and does not depend on the name.
        mnuFileGroup[g]->setTitle(Caption_As_Typed(name) + QStringLiteral("(&%1)").arg(g + 1));
    }
    // Last, because the spoken names are taken from the tooltips just set.
    nameButtonsForReaders();
}
