#include "main_window/KIRODA.h"

#include "design/Twips.h"
#include "feedback/MessageBoxes.h"
#include "help/HelpViewer.h"
#include "main_window/CommandTable.h"
#include "main_window/MainWindowDesign.h"
#include "main_window/WindowSize.h"
#include "presence/WakeWatch.h"
#include "roster/HostRoster.h"
#include "roster/MacAddress.h"
#include "settings/LoadedSettings.h"
#include "settings/NumericValue.h"
#include "settings/SettingReaders.h"
#include "settings/SettingsStore.h"
#include "settings/SettingsTable.h"
#include "system/SystemProbes.h"
#include "wake/DatagramEndpoint.h"
#include "wake/WakeSender.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QToolBar>

#include <algorithm>
#include <cmath>
#include <cstdlib>

using namespace MainDesign;

KIRODA::KIRODA(const AppContext &context, QWidget *parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                              Qt::WindowCloseButtonHint),
      m_context(context), m_endpoint(m_context.makeEndpoint ? m_context.makeEndpoint() : nullptr),
      m_actions(*this), m_rows(this, *m_context.roster), m_statusBar(new MainStatusBar(this)),
      m_edits(m_rows, *m_context.settings, *m_context.boxes, this),
      m_dragCopy(this, m_rows, *m_context.settings),
      m_scheduler(
          *m_context.store, *m_context.settings, *m_context.roster, *m_context.clock,
          *m_context.boxes,
          [this](int g, const WakeSender::Done &done) { Power_On_Group(g, done); }, this),
      m_events(
          *this, [this] { Form_DblClick(); }, [this] { showKeys(); }),
      m_windows(this, m_context)
{
    setObjectName(QStringLiteral("KIRODA"));
    setWindowTitle(QStringLiteral("Kiroda for Windows"));
    // The exit command ends the process at once; nothing of the window runs any more.
    endProcess = [] {
        std::_Exit(0);
    };
    setCentralWidget(m_rows.background());
    setStatusBar(m_statusBar);

    connect(&m_rows, &RosterRows::hint, m_statusBar, &MainStatusBar::showHint);
    connect(&m_scheduler, &GroupScheduler::armedChanged, &m_actions, &MainActions::showArmedState);
    connect(&m_scheduler, &GroupScheduler::dateTimeRefreshed, m_statusBar,
            &MainStatusBar::showDateTime);
    connect(&m_windows, &WindowOpeners::groupNamesChanged, this, &KIRODA::Show_Group_Names);
    connect(&m_windows, &WindowOpeners::mainWindowPositionChosen, this,
            [this](QPoint topLeft) { move(topLeft); });
    connect(&m_windows, &WindowOpeners::macAddressChosen, this, &KIRODA::Fill_Mac_Address);
    m_events.setDoubleClickSources(doubleClickSources());
    m_events.setShortcutActions(m_actions.shortcutActions());

    Form_Load();
}

KIRODA::~KIRODA() = default;

// The background, the frames (the "-" they paint among them), every name and octet box, the
// toolbar and the status bar ask to exit on a double-click. Not the check boxes.
QSet<const QObject *> KIRODA::doubleClickSources() const
{
    QSet<const QObject *> sources{m_rows.background(), m_actions.Toolbar1, m_statusBar};
    for (GroupFrame *frame : m_rows.Frame1)
        sources.insert(frame);
    for (int i = 0; i < SlotCount; ++i) {
        sources.insert(m_rows.Text1[i]);
        for (int j = 0; j < OctetCount; ++j)
            sources.insert(m_rows.Octet[j][i]);
    }
    return sources;
}

// ---------------------------------------------------------------------------------------------
// Load

void KIRODA::Form_Load()
{
    Get_Appearance_Scheme();
    applyWindowSize();
    applyWindowPosition();
    m_scheduler.Load_Armed_State();
    m_rows.loadRows();
    Show_Group_Names();
    m_statusBar->showDateTime();
    showKeys();
    m_scheduler.Timer1.start();
}

// The stored size is the outer size the window was designed with; the client area is that less
// the design's border, title and menu bar, and the menu bar of this toolkit sits on top of it.
void KIRODA::applyWindowSize()
{
    const LoadedSettings &s = *m_context.settings;
    const QSize outer =
        Main_Window_Outer_Twips(s.F_Width, s.F_Height, Get_OS_Name(), Appearance_Current);
    const int clientWidth = std::max(0, outer.width() - FrameAllowanceWidth);
    const int clientHeight = std::max(0, outer.height() - FrameAllowanceHeight);
    const int menuHeight = menuBar()->sizeHint().height();
    setFixedSize(Twips::toPixels(clientWidth), menuHeight + Twips::toPixels(clientHeight));
}

void KIRODA::applyWindowPosition()
{
    const LoadedSettings &s = *m_context.settings;
    double left = 0;
    double top = 0;
    if (Is_On(s.OptCent)) {
        const QSize outer =
            Main_Window_Outer_Twips(s.F_Width, s.F_Height, Get_OS_Name(), Appearance_Current);
        const QSize screen = Twips::screenSize();
        top = (screen.height() - outer.height()) / 2.0;
        left = (screen.width() - outer.width()) / 2.0;
    } else {
        top = Numeric_Value(s.O_Top);
        left = Numeric_Value(s.O_Left);
    }
    // Off-screen places are applied as stored; only numbers no screen could hold are bounded.
    const auto bounded = [](double twips) {
        return static_cast<int>(std::lround(std::clamp(twips, -1e9, 1e9)));
    };
    move(Twips::toPixels(bounded(left)), Twips::toPixels(bounded(top)));
}

void KIRODA::Show_Group_Names()
{
    m_rows.showGroupNames();
    m_actions.showGroupNames(*m_context.roster);
}

void KIRODA::showKeys()
{
    m_statusBar->showKeys(m_events.capsLockOn(), m_events.insertMode());
}

// ---------------------------------------------------------------------------------------------
// Commands

void KIRODA::Toolbar1_ButtonClick(int position)
{
    if (const MainCommand *command = Command_For_Button(position))
        command->run(*this);
}

bool KIRODA::mnuFileSave_Click()
{
    return m_context.roster->Save_Roster(*m_context.store);
}

void KIRODA::mnuFileCompOn_Click()
{
    Send_Range(0, SlotCount - 1, {});
}

void KIRODA::Power_On_Group(int g, const WakeSender::Done &done)
{
    const auto [first, last] = HostRoster::GroupRange(g);
    Send_Range(first, last, done);
}

void KIRODA::Toggle_Armed(int g)
{
    SettingsStore::Batch asked(*m_context.store, SaveOrigin::User);
    m_scheduler.Toggle_Armed(g);
}

// The wake-up command of a slot range, on the live roster (what the window shows) and the
// window's own endpoint. Every outcome is told to the user by the sender itself, at the run's
// end; the window stays live meanwhile (a name to look up, repeats and ssh wait on its event
// loop). Another command may start while one runs: each run has its own packets, boxes and
// watch, and goes on as if alone.
void KIRODA::Send_Range(int first, int last, const WakeSender::Done &done)
{
    if (!m_endpoint) { // a context without datagram endpoint cannot send (the program has one)
        if (done)
            done({});
        return;
    }
    // The run sends through a watch of the endpoint, which it keeps until it is over: each
    // computer's wake-up is confirmed as its first packet goes out (nothing of it shows unless
    // the power state window is open).
    auto watch = std::make_shared<WakeWatch>(*m_endpoint, *m_context.clock);
    watch->follow(Ticked_Slot_Queries(*m_context.roster, first, last),
                  [this](const WokenSlot &woken) { m_windows.Confirm_Wake({woken}); });
    WakeSender sender(*m_context.roster, *watch, *m_context.boxes, this,
                      m_context.wake ? *m_context.wake : WakeServices{});
    sender.Start_Range(static_cast<qint16>(first), static_cast<qint16>(last),
                       [watch, done](const WakeResult &result) {
                           if (done)
                               done(result);
                       });
}

void KIRODA::Fill_Mac_Address(int slot, const MacAddress &mac)
{
    const std::array<QString, OctetCount> texts = Octet_Texts(mac);
    for (int j = 0; j < OctetCount; ++j)
        m_rows.Octet[j][slot]->setText(texts[j]);
}

void KIRODA::mnuHelpContents_KeyWord_Click(int index)
{
    if (!m_context.help)
        return;
    if (index == 0)
        m_context.help->Show_Index(this);
    else if (index == 1)
        m_context.help->Show_Contents(this);
}

// ---------------------------------------------------------------------------------------------
// Closing and exiting

void KIRODA::savePosition()
{
    const QRect frame = frameGeometry();
    LoadedSettings &s = *m_context.settings;
    const QString top = QString::number(Twips::fromPixels(frame.top()));
    const QString left = QString::number(Twips::fromPixels(frame.left()));
    SettingsStore::Batch batch(*m_context.store); // both in one write
    Remember(*m_context.store, s, &LoadedSettings::O_Top, top);
    Remember(*m_context.store, s, &LoadedSettings::O_Left, left);
}

// Before the window goes, a roster that differs from what the file holds is asked about: はい
// runs the save command, いいえ leaves the changes, キャンセル stays. True when the window may
// go; false to stay (キャンセル, or a save that failed and has said so).
bool KIRODA::Settle_Roster_Changes()
{
    if (!m_context.roster->Differs_From_Stored(*m_context.store))
        return true;
    const BoxRequest question{QStringLiteral("登録情報が変更されています。　\n保存しますか？　"),
                              QStringLiteral("保存確認"), BoxIcon::Question,
                              BoxButtons::YesNoCancel};
    switch (m_context.boxes->show(this, question)) {
    case BoxAnswer::Yes:
        return mnuFileSave_Click();
    case BoxAnswer::No:
        return true;
    default:
        return false;
    }
}

// Closing saves the position; the roster only when the user says so.
void KIRODA::closeEvent(QCloseEvent *event)
{
    if (!Settle_Roster_Changes()) {
        event->ignore();
        return;
    }
    savePosition();
    event->accept();
}

void KIRODA::mnuFileEnd_Click()
{
    savePosition();
    const BoxRequest question{QStringLiteral("「Kiroda for Windows」 を終了しますか？　"),
                              QStringLiteral("終了確認"), BoxIcon::Question, BoxButtons::OkCancel};
    if (m_context.boxes->show(this, question) == BoxAnswer::Ok && Settle_Roster_Changes())
        endProcess();
}

void KIRODA::Form_DblClick()
{
    if (Is_On(m_context.settings->OptDbl))
        mnuFileEnd_Click();
}
