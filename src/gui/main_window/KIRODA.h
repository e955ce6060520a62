// The main window KIRODA, "Kiroda for Windows". It is made of parts, each in its own files:
//   MainActions       the menu bar, the toolbar and the command table behind both
//   RosterRows        the three group frames with the 30 rows, their binding to the roster and
//                     their field entry (the current row T_Index, the name hints)
//   EditCommands      cut, copy, paste, delete and delete all
//   DragCopy          drag-and-drop copy between rows
//   MainStatusBar     the five status bar panels
//   MainWindowEvents  double-click exit, menu shortcuts before the boxes, key indicators
//   GroupScheduler    the timer power-on (core/wake), with Timer1
//   WindowOpeners     the settings dialog, the network information window, the power state
//                     window (with the presence board that confirms wake-ups) and the about box
// The window itself does the load handler, closing and the exit command, and runs the commands;
// the design's names of controls and routines are forwarded to the parts.
#pragma once

#include "AppContext.h"
#include "main_window/DragCopy.h"
#include "main_window/EditCommands.h"
#include "main_window/MainActions.h"
#include "main_window/MainStatusBar.h"
#include "main_window/MainWindowEvents.h"
#include "main_window/RosterRows.h"
#include "wake/GroupScheduler.h"
#include "WindowOpeners.h"

#include <QMainWindow>

#include <functional>
#include <memory>

class DatagramEndpoint;

class KIRODA : public QMainWindow
{
    Q_OBJECT

    // The parts come first: the forwarders below refer into them.
    AppContext m_context;
    std::unique_ptr<DatagramEndpoint> m_endpoint;
    MainActions m_actions;
    RosterRows m_rows;
    MainStatusBar *m_statusBar;
    EditCommands m_edits;
    DragCopy m_dragCopy;
    GroupScheduler m_scheduler;
    MainWindowEvents m_events;
    WindowOpeners m_windows;

public:
    // The window is loaded here (the load handler runs before it is first shown).
    explicit KIRODA(const AppContext &context, QWidget *parent = nullptr);
    ~KIRODA() override;

    MainActions &actions() { return m_actions; }
    RosterRows &rows() { return m_rows; }
    EditCommands &edits() { return m_edits; }
    GroupScheduler &scheduler() { return m_scheduler; }
    WindowOpeners &windows() { return m_windows; }

    // --- The design's controls ---
    const std::array<GroupFrame *, GroupCount> &Frame1 = m_rows.Frame1;
    const std::array<QCheckBox *, SlotCount> &Check1 = m_rows.Check1;
    const std::array<NameBox *, SlotCount> &Text1 = m_rows.Text1;
    const OctetBoxes &Octet = m_rows.Octet;
    const std::array<QLineEdit *, SlotCount> &Text2 = m_rows.Octet[0];
    const std::array<QLineEdit *, SlotCount> &Text3 = m_rows.Octet[1];
    const std::array<QLineEdit *, SlotCount> &Text4 = m_rows.Octet[2];
    const std::array<QLineEdit *, SlotCount> &Text5 = m_rows.Octet[3];
    const std::array<QLineEdit *, SlotCount> &Text6 = m_rows.Octet[4];
    const std::array<QLineEdit *, SlotCount> &Text7 = m_rows.Octet[5];
    QToolBar *const &Toolbar1 = m_actions.Toolbar1;
    MainStatusBar *const &StatusBar1 = m_statusBar;
    QTimer &Timer1 = m_scheduler.Timer1;

    // Where the "-" after octet k of slot i stands, in the coordinates of Frame1[i / 10], which
    // paints it (RosterRows).
    static QRect Label1(int i, int k) { return RosterRows::Label1(i, k); }
    // Toolbar button at a position (1 to 23; separators too), nullptr outside that range.
    QAction *Toolbar1Button(int position) const { return m_actions.Toolbar1Button(position); }
    // Status bar panel 1 to 5, nullptr outside that range.
    QLabel *StatusPanel(int panel) const { return m_statusBar->panel(panel); }
    // The current row (RosterRows).
    qint16 T_Index() const { return m_rows.T_Index(); }
    const DragIcons &dragIcons() const { return m_dragCopy.dragIcons(); }
    DragIcons &dragIcons() { return m_dragCopy.dragIcons(); }
    bool insertMode() const { return m_events.insertMode(); }

    // --- Commands (menu items and toolbar buttons, through the command table) ---
    // The save command; true when the roster reached the disk.
    bool mnuFileSave_Click();
    void mnuFileCompOn_Click();
    // Group g's command; done (may be empty) gets how it ended once its run is over.
    void Power_On_Group(int g, const WakeSender::Done &done = {});
    // Arming is a save the user asks for: a failure to write it is told every time.
    void Toggle_Armed(int g);
    void mnuFileEnd_Click();
    void mnuEditCutCopyPaste_Click(int index) { m_edits.mnuEditCutCopyPaste_Click(index); }
    void mnuEditDelete_Click() { m_edits.mnuEditDelete_Click(); }
    void mnuEditAllDelete_Click() { m_edits.mnuEditAllDelete_Click(); }
    void mnuOptSettei_Click() { m_windows.Show_Settings_Dialog(); }
    void mnuOptMAC_Address_Click() { m_windows.Show_Network_Info(); }
    void mnuOptPowerState_Click() { m_windows.Show_Power_State(); }
    void mnuHelpContents_KeyWord_Click(int index);
    void mnuHelpAbout_Click() { m_windows.Show_About_Box(); }
    // The toolbar's one click handler: the command of the button at that position.
    void Toolbar1_ButtonClick(int position);

    // The tick of Timer1 (GroupScheduler).
    void Timer1_Timer() { m_scheduler.Timer1_Timer(); }
    // The shared double-click target: the exit command when OptDbl is "1".
    void Form_DblClick();
    // The group names in the frames, the tooltips of toolbar buttons 6 to 11 and the group menu
    // captions.
    void Show_Group_Names();

    // Ends the process after the user confirmed the exit command: at once, without the close
    // handler (the roster is saved only when the user said so to the question about its
    // changes). Tests put an observer in its place.
    std::function<void()> endProcess;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // Load handler steps
    void Form_Load();
    void applyWindowSize();
    void applyWindowPosition();
    void showKeys();

    void savePosition();
    bool Settle_Roster_Changes();
    // The wake-up command of a slot range, not waited for (WakeSender::Start_Range).
    void Send_Range(int first, int last, const WakeSender::Done &done);
    // The network's MAC into the slot's six octet boxes, as if typed.
    void Fill_Mac_Address(int slot, const MacAddress &mac);
    QSet<const QObject *> doubleClickSources() const;
};
