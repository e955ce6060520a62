// The network information window: a list of the local network adapters and nine fields with
// the addresses of the one selected. Modeless; it reads the adapters once, when loaded. Esc
// closes it, as OK does.
#pragma once

#include "AppContext.h"
#include "netinfo/AdapterRecord.h"

#include <QWidget>

#include <array>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

class NET_INFO final : public QWidget
{
    Q_OBJECT
public:
    explicit NET_INFO(const AppContext &context, QWidget *parent = nullptr);

    // Reads the adapters and fills the list, selecting entry 0. A failure's message is shown
    // (owned by messageOwner) while the window is not yet shown; the list then stays empty.
    void Form_Load(QObject *messageOwner);
    bool loaded() const { return m_loaded; }
    const AdapterList &adapters() const { return m_adapters; }

    QGroupBox *Frame1 = nullptr;
    QComboBox *Combo1 = nullptr;
    std::array<QLabel *, 9> Label1{}; // the headings of the value fields
    QLabel *lblMACAddr = nullptr;
    QLabel *lblIPAddr = nullptr;
    QLabel *lblSubnet = nullptr;
    QLabel *lblGateway = nullptr;
    QLabel *lblDHCP = nullptr;
    QLabel *lblWINS1 = nullptr;
    QLabel *lblWINS2 = nullptr;
    QLabel *lblLeaseObtain = nullptr;
    QLabel *lblLeaseExpire = nullptr;
    std::array<QPushButton *, 2> Command1{}; // OK, ヘルプ

    // The nine value fields in heading order (Label1(i) heads valueFields()[i]).
    std::array<QLabel *, 9> valueFields() const;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Combo1_Click();
    void Command1_Click(int index);

    AppContext m_context;
    AdapterList m_adapters; // the window's own, for as long as it is loaded
    bool m_loaded = false;
    bool m_placed = false;
};
