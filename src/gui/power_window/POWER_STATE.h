// The power state window 電源状態確認: one row per filled slot of the roster with its group,
// name, MAC address, IP address, verdict (its evidence as the tooltip), last answer and the time
// the last wake-up took. A tool window of the main window (it stays above it, and the main window
// stays usable); it probes when it opens and on 最新の情報に更新, and shows what the wake-up
// confirmations find while it is open. MACｱﾄﾞﾚｽ取得 offers the MAC the network gives for the
// selected row; the main window fills the row's six octet boxes with it. 送信先の設定... (and a
// double-click on a row) opens the selected computer's reach in a dialog of its own (DEST_SET).
//
// By keyboard: the table is one stop of Tab (the arrows move in it), the buttons have access
// keys, Esc closes the window and F1 opens its help page. A screen reader hears each cell with its
// column's heading, and a cell whose text changes says so (the state turning 起動中).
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
    // The buttons along the bottom, Command1(0), Command1(1)... in this order; a new one is a
    // name here and a row of the window's button table.
    enum Button
    {
        RefreshButton,
        MacButton,
        ReachButton,
        CloseButton,
        HelpButton,
        ButtonCount
    };

    POWER_STATE(const AppContext &context, PresenceBoard &board, QWidget *parent = nullptr);

    // Lists the filled slots afresh and starts a probe round over them (最新の情報に更新).
    void Refresh();
    // The slot shown in a row, -1 for none.
    int slotOfRow(int row) const;
    int rowOfSlot(int slot) const;

    QTableWidget *Grid1 = nullptr;
    QLabel *lblStatus = nullptr;
    std::array<QPushButton *, ButtonCount> Command1{};

signals:
    // The user chose to put the network's MAC into the slot's octet boxes.
    void macAddressChosen(int slot, const MacAddress &mac);

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void sizeColumns();
    void setCell(int row, int column, const QString &text, const QString &toolTip = {});
    void showSlot(int slot);
    void showProbing();
    void updateMacButton();
    void fetchMacAddress();
    // The reach of the selected row's computer, in its dialog; probed again once it is saved.
    void setReach();
    void showHelp();
    // The MAC the network gives for the slot when it is not what the row holds.
    std::optional<MacAddress> offeredMac(int slot) const;

    AppContext m_context;
    PresenceBoard &m_board;
    QList<int> m_slots; // the slot of each row
    bool m_placed = false;
};
