// The windows the main window opens, and the one owner of those that exist once: the settings
// dialog SETTEI, the network information window NET_INFO and the power state window POWER_STATE
// are modeless and brought to the front when already open; the about box INFO_VER is modal and made
// afresh for each opening. What the settings dialog saves for the main window reaches it through
// this object's signals. The power state window shows the PresenceBoard kept here, which also
// confirms the wake-ups; what they find is told by a desktop notification (WakeNotices).
#pragma once

#include "AppContext.h"
#include "presence/PresenceBoard.h"

#include <QObject>
#include <QPoint>
#include <QPointer>

#include <memory>

class NET_INFO;
class POWER_STATE;
class WakeNotices;
class QWidget;
class SETTEI;

class WindowOpeners final : public QObject
{
    Q_OBJECT
public:
    // mainWindow owns the windows opened here (it may be null in tests).
    WindowOpeners(QWidget *mainWindow, const AppContext &context);
    ~WindowOpeners() override;

    void Show_Settings_Dialog();
    void Show_Network_Info();
    void Show_About_Box();
    void Show_Power_State();
    // After a wake-up command: confirms that the woken slots answer.
    void Confirm_Wake(const QList<WokenSlot> &woken);
    PresenceBoard &presence();

    // The open single-instance windows, null while closed.
    SETTEI *settingsDialog() const;
    NET_INFO *networkInfo() const;
    POWER_STATE *powerState() const;

signals:
    // Relayed from the settings dialog: the group names were saved, and where the main window
    // is to stand (its frame's top left corner, pixels).
    void groupNamesChanged();
    void mainWindowPositionChosen(QPoint topLeft);
    // Relayed from the power state window: the MAC to put into the slot's octet boxes.
    void macAddressChosen(int slot, const MacAddress &mac);

private:
    QWidget *m_mainWindow;
    AppContext m_context;
    QPointer<SETTEI> m_settings;
    QPointer<NET_INFO> m_networkInfo;
    QPointer<POWER_STATE> m_powerState;
    std::unique_ptr<PresenceBoard> m_presence; // made when first needed
    std::unique_ptr<WakeNotices> m_notices;    // with it
};
