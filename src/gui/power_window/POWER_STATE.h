// The power state window 電源状態確認: one row per filled slot of the roster with its group,
// name, MAC address, IP address, verdict (its evidence as the tooltip), last answer and the time
// the last wake-up took. Modeless; it probes when it opens and on 最新の情報に更新, and shows what
// the wake-up confirmations find while it is open. MACアドレス取得 offers the MAC the network
// gives for the selected row; the main window fills the row's six octet boxes with it.
#pragma once

#include "AppContext.h"
#include "presence/PresenceTypes.h"

#include <QWidget>

#include <array>

class PresenceBoard;
class QLabel;
class QPushButton;
class QTableWidget;

class POWER_STATE final : public QWidget
{
    Q_OBJECT
public:
    enum Column
    {
        GroupColumn,
        NameColumn,
        MacColumn,
        AddressColumn,
        VerdictColumn,
        LastAnswerColumn,
        TimeToWakeColumn,
        ColumnCount
    };

    POWER_STATE(const AppContext &context, PresenceBoard &board, QWidget *parent = nullptr);

    // Lists the filled slots afresh and starts a probe round over them (最新の情報に更新).
    void Refresh();
    // The slot shown in a row, -1 for none.
    int slotOfRow(int row) const;
    int rowOfSlot(int slot) const;

    QTableWidget *Grid1 = nullptr;
    QLabel *lblStatus = nullptr;
    std::array<QPushButton *, 4> Command1{}; // 最新の情報に更新, MACアドレス取得, 閉じる, ヘルプ

signals:
    // The user chose to put the network's MAC into the slot's octet boxes.
    void macAddressChosen(int slot, const MacAddress &mac);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void showSlot(int slot);
    void showProbing();
    void updateMacButton();
    void fetchMacAddress();
    // The MAC the network gives for the slot when it is not what the row holds.
    std::optional<MacAddress> offeredMac(int slot) const;

    AppContext m_context;
    PresenceBoard &m_board;
    QList<int> m_slots; // the slot of each row
    bool m_placed = false;
};
