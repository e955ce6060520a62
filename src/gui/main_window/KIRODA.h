// The main window KIRODA, "Kiroda for Windows": the 30 roster rows in three group frames, the
// menu bar, the toolbar, the status bar and the 33-second timer of the scheduled power-on.
// The members are split over several files: KIRODA.cpp (rows, load, close, exit), MainMenus.cpp,
// MainToolbar.cpp, MainStatusBar.cpp, MainCommands.cpp (through CommandTable.cpp),
// MainWindowEvents.cpp (double-click exit, key indicators, shortcuts), ScheduledPowerOn.cpp,
// FieldEntry.cpp (the row fields), EditCommands.cpp (the Edit menu), DragCopy.cpp (drag-and-drop
// between rows).
#pragma once

#include "AppContext.h"
#include "main_window/DragIcons.h"
#include "main_window/NameBox.h"
#include "main_window/RowClipboard.h"
#include "MainWindowLink.h"
#include "settings/LoadedSettings.h"

#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QSet>
#include <QTimer>

#include <array>
#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QDrag;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QStatusBar;
class QToolBar;
class DatagramEndpoint;
class KeyboardState;
class QKeyEvent;
class QMouseEvent;

class KIRODA : public QMainWindow, public MainWindowLink
{
    Q_OBJECT
public:
    static constexpr int ToolbarButtonCount = 23; // positions 1 to 23, separators included
    static constexpr int StatusPanelCount = 5;    // panels 1 to 5
    static constexpr int TimerIntervalMs = 33000;

    // The window is loaded here (the load handler runs before it is first shown).
    explicit KIRODA(const AppContext &context, QWidget *parent = nullptr);
    ~KIRODA() override;

    // MainWindowLink
    QWidget *mainWidget() override { return this; }
    void Show_Group_Names() override;

    // --- Controls, by their names and indexes in the window's design ---
    std::array<QGroupBox *, GroupCount> Frame1{};
    std::array<QCheckBox *, SlotCount> Check1{};
    std::array<NameBox *, SlotCount> Text1{}; // computer names
    // The six octet boxes: Octet[j][i] is octet j of slot i, the design's Text(j+2)(i).
    std::array<std::array<QLineEdit *, SlotCount>, OctetCount> Octet{};
    std::array<QLineEdit *, SlotCount> &Text2 = Octet[0];
    std::array<QLineEdit *, SlotCount> &Text3 = Octet[1];
    std::array<QLineEdit *, SlotCount> &Text4 = Octet[2];
    std::array<QLineEdit *, SlotCount> &Text5 = Octet[3];
    std::array<QLineEdit *, SlotCount> &Text6 = Octet[4];
    std::array<QLineEdit *, SlotCount> &Text7 = Octet[5];
    // The "-" between neighbouring octet boxes: Label1[i][k] stands after octet k of slot i
    // (objectName "Label1_<5i+k>").
    std::array<std::array<QLabel *, OctetCount - 1>, SlotCount> Label1{};
    QToolBar *Toolbar1 = nullptr;
    QStatusBar *StatusBar1 = nullptr;
    QTimer Timer1;

    // --- Menus ---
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
    QMenu *mnuHelp = nullptr;
    std::array<QAction *, 2> mnuHelpContents_KeyWord{}; // 0 index and search, 1 contents
    QAction *mnuHelpAbout = nullptr;

    // Toolbar button at a position (1 to 23; separators too), nullptr outside that range.
    QAction *Toolbar1Button(int position) const;
    // Status bar panel 1 to 5, nullptr outside that range.
    QLabel *StatusPanel(int panel) const;

    // The current row: the slot index the edit commands and drag-and-drop work on. The field
    // handlers keep it (a name box gaining the focus, a check box changing).
    qint16 T_Index = 0;

    // --- Field entry (FieldEntry.cpp) and drag-and-drop copy (DragCopy.cpp) ---
    void Text1_GotFocus(int i);
    void Check1_Click(int i);
    void Text1_MouseMove(int i);
    // A press on a name box: the drag of row i, until the button is released.
    void Text1_MouseDown(int i);
    void Text1_DragOver(int k);
    void Frame1_DragOver(int g);
    void Form_DragOver();
    // A row dropped on the name box of row target: the copy by OptInfo_Copy.
    void Text1_DragDrop(int source, int target);
    const DragIcons &dragIcons() const { return m_dragIcons; }

    // The clipboard of cut, copy and paste. Tests put one of their own in its place.
    std::unique_ptr<RowClipboard> clipboard = Make_System_Clipboard();

    // --- Commands (menu items and toolbar buttons) ---
    void mnuFileSave_Click();
    void mnuFileCompOn_Click();
    void Power_On_Group(int g);
    void Toggle_Armed(int g);
    void mnuFileEnd_Click();
    void mnuEditCutCopyPaste_Click(int index);
    void mnuEditDelete_Click();
    void mnuEditAllDelete_Click();
    void mnuOptSettei_Click();
    void mnuOptMAC_Address_Click();
    void mnuHelpContents_KeyWord_Click(int index);
    void mnuHelpAbout_Click();
    // The toolbar's one click handler: the command of the button at that position.
    void Toolbar1_ButtonClick(int position);

    // The tick of Timer1: status bar date and time, and the armed groups whose minute has come.
    void Timer1_Timer();
    // The shared double-click target: the exit command when OptDbl is "1".
    void Form_DblClick();

    // Whether the Insert key has the program in insert mode (it starts in insert mode).
    bool insertMode() const { return m_insertMode; }

    // Ends the process after the user confirmed the exit command: at once, without the close
    // handler and without saving the roster. Tests put an observer in its place.
    std::function<void()> endProcess;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Window design
    void createRows();
    void createRow(int i);
    void createMenus();
    void createToolbar();
    void createStatusBar();
    void setTabOrderOfRows();
    void bindRowToRoster(int i);
    void connectFieldEntry(int i);
    void installDragAreas();
    void connectCommands();
    void installDoubleClickExit();
    bool isDoubleClickExit(QObject *watched, const QMouseEvent *event) const;
    bool isMenuShortcut(QObject *watched, const QKeyEvent *event) const;

    // Load handler steps
    void Form_Load();
    void applyWindowSize();
    void applyWindowPosition();
    void showArmedState(int g, bool armed);
    void loadRows();
    void showDateTime();

    void savePosition();
    void Send_Range(int first, int last);

    // Status bar indicators
    void refreshKeyIndicators();

    AppContext m_context;
    std::unique_ptr<DatagramEndpoint> m_endpoint;
    std::unique_ptr<KeyboardState> m_keyboard;
    std::array<QAction *, ToolbarButtonCount + 1> m_toolbarButtons{}; // index = position
    std::array<QLabel *, StatusPanelCount + 1> m_panels{};            // index = panel number
    std::array<bool, GroupCount> m_firing{}; // a group's command or notice is open
    QList<QAction *> m_shortcutActions;      // menu items with a shortcut key
    QSet<const QObject *> m_doubleClickSources;
    bool m_doubleClickQueued = false;
    bool m_insertMode = true;
    DragIcons m_dragIcons;  // the drag icon of all 30 name boxes
    QPointer<QDrag> m_drag; // the drag under way
};
