// The main window's actions: the menu bar with its captions, access keys, shortcuts and check
// marks, the toolbar Toolbar1 (23 positions, 7 of them separators), and the command table that
// connects each menu item and toolbar button to its command of the window.
#pragma once

#include "settings/LoadedSettings.h"

#include <QList>
#include <QObject>

#include <array>

class HostRoster;
class KIRODA;
class QAction;
class QMenu;
class QToolBar;

class MainActions final : public QObject
{
    Q_OBJECT
public:
    static constexpr int ToolbarButtonCount = 23; // positions 1 to 23, separators included

    // Adds the menus and the toolbar to the window and connects them to its commands.
    explicit MainActions(KIRODA &window);

    // Toolbar button at a position (1 to 23; separators too), nullptr outside that range.
    QAction *Toolbar1Button(int position) const;
    // The menu items with a shortcut key: they are handled before the focused box.
    const QList<QAction *> &shortcutActions() const { return m_shortcutActions; }

    // The armed state of group g: check mark of its timer item and pressed button 7, 9 or 11.
    void showArmedState(int g, bool armed);
    // The group names in the tooltips of buttons 6 to 11 (and so in their names for screen
    // readers) and the captions of the group menus.
    void showGroupNames(const HostRoster &roster);

    QMenu *mnuFile = nullptr;
    QAction *mnuFileSave = nullptr;
    QAction *mnuFileCompOn = nullptr;
    std::array<QMenu *, GroupCount> mnuFileGroup{};         // mnuFileGroup1 to 3
    std::array<QAction *, GroupCount> mnuFileGroupCompOn{}; // mnuFileCompOn1 to 3
    std::array<QAction *, GroupCount> mnuFileTimerCompOn{}; // mnuFileTimerCompOn1 to 3
    QAction *mnuFileEnd = nullptr;
    QMenu *mnuEdit = nullptr;
    std::array<QAction *, 3> mnuEditCutCopyPaste{}; // 0 cut, 1 copy, 2 paste
    QAction *mnuEditDelete = nullptr;
    QAction *mnuEditAllDelete = nullptr;
    QMenu *mnuOption = nullptr;
    QAction *mnuOptSettei = nullptr;
    QAction *mnuOptMAC_Address = nullptr;
    QAction *mnuOptPowerState = nullptr; // 電源状態確認, after ﾈｯﾄﾜｰｸ情報確認
    QMenu *mnuHelp = nullptr;
    std::array<QAction *, 2> mnuHelpContents_KeyWord{}; // 0 index and search, 1 contents
    QAction *mnuHelpAbout = nullptr;
    QToolBar *Toolbar1 = nullptr;

private:
    void createMenus();
    void createToolbar();
    void connectCommands();
    void nameButtonsForReaders();

    KIRODA &m_window;
    std::array<QAction *, ToolbarButtonCount + 1> m_toolbarButtons{}; // index = position
    QList<QAction *> m_shortcutActions;
};
