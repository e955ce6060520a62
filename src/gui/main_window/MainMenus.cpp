// The main window's menu bar: captions with their access keys, shortcuts and check marks.
// What each item runs is in the command table (MainCommands.cpp).
#include "main_window/KIRODA.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace {
// The object name is the link to the command table: connectCommands looks each item up with
// findChild by this name and asserts that it exists, so a name changed here must change in the
// table too. Without a shortcut argument the key sequence stays empty, and connectCommands then
// leaves the action out of m_shortcutActions. The menu owns the action.
QAction *addItem(QMenu *menu, const QString &objectName, const QString &caption,
                 const QKeySequence &shortcut = {})
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(objectName);
    action->setShortcut(shortcut);
    return action;
}

// The menu and the action that stands for it in the bar share one name; a findChild call tells
// them apart by type, QMenu or QAction.
QMenu *addMenu(QMenuBar *bar, const QString &objectName, const QString &caption)
{
    QMenu *menu = bar->addMenu(caption);
    menu->setObjectName(objectName);
    menu->menuAction()->setObjectName(objectName);
    return menu;
}
} // namespace

// Has to run before connectCommands, which finds the items by name and reads their shortcuts at
// that moment; a shortcut set later would not get into m_shortcutActions.
void KIRODA::createMenus()
{
    QMenuBar *bar = menuBar();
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
        // Names and captions count from 1, the arrays from 0: g = 1 gives mnuFileGroup2 and, as
        // one arg call fills both %1, the access key &2.
        const QString n = QString::number(g + 1);
        // The caption is replaced by the group name when the window loads.
        mnuFileGroup[g] = mnuFile->addMenu(QStringLiteral("ｸﾞﾙｰﾌﾟ %1 (&%1)").arg(n));
        // addMenu above takes only a menu bar, so a submenu gets its two names here.
        mnuFileGroup[g]->setObjectName(QStringLiteral("mnuFileGroup") + n);
        mnuFileGroup[g]->menuAction()->setObjectName(QStringLiteral("mnuFileGroup") + n);
        // The digit alone separates these names from mnuFileCompOn, the item for all groups.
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
    // Captions and keys share the index of mnuEditCutCopyPaste, so the order cut, copy, paste must
    // stay the same in both arrays.
    const std::array<QString, 3> clipboardCaptions{
        QStringLiteral("切り取り(&T)"), QStringLiteral("ｺﾋﾟｰ(&C)"), QStringLiteral("貼り付け(&P)")};
    // A text box has its own handling of these keys; MainWindowEvents::isMenuShortcut lets the
    // menu win only while the action is enabled.
    const std::array<QKeySequence, 3> clipboardKeys{QKeySequence(Qt::CTRL | Qt::Key_X),
                                                    QKeySequence(Qt::CTRL | Qt::Key_C),
                                                    QKeySequence(Qt::CTRL | Qt::Key_V)};
    // Here the name ends in the index itself, from 0: paste is mnuEditCutCopyPaste_2.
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

    mnuHelp = addMenu(bar, QStringLiteral("mnuHelp"), QStringLiteral("ﾍﾙﾌﾟ(&H)"));
    // The index matches mnuHelpContents_KeyWord_Click, where 0 opens the index and 1 the contents.
    mnuHelpContents_KeyWord[0] =
        addItem(mnuHelp, QStringLiteral("mnuHelpContents_KeyWord_0"),
                QStringLiteral("ﾄﾋﾟｯｸによる検索(&H)"), QKeySequence(Qt::Key_F1));
    mnuHelpContents_KeyWord[1] =
        addItem(mnuHelp, QStringLiteral("mnuHelpContents_KeyWord_1"), QStringLiteral("目次(&C)"));
    mnuHelp->addSeparator()->setObjectName(QStringLiteral("mnuHelpDummy"));
    mnuHelpAbout =
        addItem(mnuHelp, QStringLiteral("mnuHelpAbout"), QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報(&A)..."));
}
