#include "power_window/POWER_STATE.h"

#include "accessibility/ReaderTexts.h"
#include "design/DesignFonts.h"
#include "design/Twips.h"
#include "design/WindowChores.h"
#include "feedback/MessageBoxes.h"
#include "help/HelpViewer.h"
#include "presence/PresenceBoard.h"
#include "presence/WakeWatch.h"
#include "roster/HostRoster.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

namespace {
constexpr int WindowWidth = 10800;
constexpr int WindowHeight = 5400;
constexpr int ButtonTop = 4890;
constexpr int ButtonHeight = 300;

struct ColumnDesign
{
    const char16_t *heading;
    int width; // twips
};
constexpr std::array<ColumnDesign, POWER_STATE::ColumnCount> Columns{{
    {u"ｸﾞﾙｰﾌﾟ", 1400},
    {u"ｺﾝﾋﾟｭｰﾀ名", 1800},
    {u"MAC ｱﾄﾞﾚｽ", 2200}, // 17 characters
    {u"IP ｱﾄﾞﾚｽ", 1500},
    {u"状態", 1000},
    {u"最終応答", 1000},
    {u"起動時間", 1000},
}};

struct WideButton
{
    const char16_t *caption;
    const char16_t *name;
    int left, width;
};
constexpr std::array<WideButton, 4> Buttons{{
    {u"最新の情報に更新", u"Command1(0)", 180, 2100},
    {u"MACアドレス取得", u"Command1(1)", 2400, 2100},
    {u"閉じる", u"Command1(2)", 7680, 1300},
    {u"ヘルプ", u"Command1(3)", 9120, 1300},
}};

QString octetsText(const HostSlot &slot)
{
    const bool empty = std::all_of(slot.octets.begin(), slot.octets.end(),
                                   [](const QString &o) { return o.isEmpty(); });
    if (empty)
        return {};
    QStringList octets(slot.octets.begin(), slot.octets.end());
    return octets.join(QLatin1Char('-'));
}

QString timeToWakeText(const SlotPresence &s)
{
    if (s.timeToWakeMs >= 0)
        return QStringLiteral("%1 秒").arg(double(s.timeToWakeMs) / 1000.0, 0, 'f', 1);
    if (s.confirming)
        return QStringLiteral("確認中");
    if (s.confirmationEnded)
        return QStringLiteral("応答なし");
    return {};
}

void setCell(QTableWidget *grid, int row, int column, const QString &text,
             const QString &toolTip = {})
{
    QTableWidgetItem *item = grid->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        grid->setItem(row, column, item);
    }
    item->setText(text);
    item->setToolTip(toolTip);
    // A reader hears the column's heading with the value: "状態、起動中、TCP 22 接続".
    const QString heading = Spoken_Text(QString::fromUtf16(Columns[column].heading));
    QString spoken =
        heading + QStringLiteral("、") + (text.isEmpty() ? QStringLiteral("なし") : text);
    if (!toolTip.isEmpty())
        spoken += QStringLiteral("、") + toolTip;
    item->setData(Qt::AccessibleTextRole, spoken);
}
} // namespace

POWER_STATE::POWER_STATE(const AppContext &context, PresenceBoard &board, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::WindowMinimizeButtonHint),
      m_context(context), m_board(board)
{
    setObjectName(QStringLiteral("POWER_STATE"));
    setWindowTitle(QStringLiteral("電源状態確認"));
    setFixedSize(Twips::size(WindowWidth, WindowHeight));
    Paint_Grey_Background(this);

    Grid1 = new QTableWidget(0, ColumnCount, this);
    Grid1->setObjectName(QStringLiteral("Grid1"));
    Grid1->setAccessibleName(QStringLiteral("電源状態"));
    Grid1->setGeometry(Twips::rect(180, 150, WindowWidth - 360, 4200));
    Grid1->setFont(Design_Font(DesignFace::ProportionalGothic, 9.75));
    Grid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid1->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid1->verticalHeader()->hide();
    Grid1->horizontalHeader()->setHighlightSections(false);
    QStringList headings;
    for (int c = 0; c < ColumnCount; ++c) {
        headings.append(QString::fromUtf16(Columns[c].heading));
        Grid1->setColumnWidth(c, Twips::toPixels(Columns[c].width));
    }
    Grid1->setHorizontalHeaderLabels(headings);
    Grid1->horizontalHeader()->setStretchLastSection(true);

    lblStatus = new QLabel(this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->setGeometry(Twips::rect(180, 4440, WindowWidth - 360, 285));
    lblStatus->setFont(Design_Font(DesignFace::ProportionalGothic, 9.75));
    QPalette pal = lblStatus->palette();
    pal.setColor(QPalette::WindowText, Qt::white);
    lblStatus->setPalette(pal);

    for (int i = 0; i < int(Buttons.size()); ++i) {
        const WideButton &design = Buttons[i];
        auto *button = new QPushButton(QString::fromUtf16(design.caption), this);
        button->setObjectName(QString::fromUtf16(design.name));
        button->setToolTip(QLatin1Char(' ') + button->text() + QLatin1Char(' '));
        button->setGeometry(Twips::rect(design.left, ButtonTop, design.width, ButtonHeight));
        button->setFont(Design_Font(DesignFace::UiGothic, 9));
        Command1[i] = button;
    }
    connect(Command1[0], &QPushButton::clicked, this, &POWER_STATE::Refresh);
    connect(Command1[1], &QPushButton::clicked, this, &POWER_STATE::fetchMacAddress);
    connect(Command1[2], &QPushButton::clicked, this, &QWidget::close);
    connect(Command1[3], &QPushButton::clicked, this, [this] {
        if (m_context.help)
            m_context.help->Show_Topic(this, HelpViewer::TopicPowerState);
    });

    connect(&m_board, &PresenceBoard::changed, this, &POWER_STATE::showSlot);
    connect(&m_board, &PresenceBoard::roundFinished, this, &POWER_STATE::showProbing);
    connect(Grid1, &QTableWidget::itemSelectionChanged, this, &POWER_STATE::updateMacButton);
    updateMacButton();
}

int POWER_STATE::slotOfRow(int row) const
{
    return row >= 0 && row < m_slots.size() ? m_slots[row] : -1;
}

int POWER_STATE::rowOfSlot(int slot) const
{
    return int(m_slots.indexOf(slot));
}

void POWER_STATE::Refresh()
{
    const int selected = slotOfRow(Grid1->currentRow());
    const QList<SlotQuery> queries = Filled_Slot_Queries(*m_context.roster);
    m_slots.clear();
    for (const SlotQuery &q : queries)
        m_slots.append(q.slot);
    Grid1->clearContents();
    Grid1->setRowCount(int(m_slots.size()));
    for (int slot : m_slots)
        showSlot(slot);
    if (const int row = rowOfSlot(selected); row >= 0)
        Grid1->selectRow(row);
    m_board.Probe(queries);
    showProbing();
}

void POWER_STATE::showProbing()
{
    lblStatus->setText(m_board.probing() ? QStringLiteral(" 確認しています...") : QString());
}

void POWER_STATE::showSlot(int slot)
{
    const int row = rowOfSlot(slot);
    if (row < 0)
        return;
    const HostRoster &roster = *m_context.roster;
    const HostSlot &s = roster.Slot(slot);
    const SlotPresence &p = m_board.state(slot);
    setCell(Grid1, row, GroupColumn, Spoken_Text(roster.GroupName(slot / 10)));
    setCell(Grid1, row, NameColumn, s.name);
    setCell(Grid1, row, MacColumn, octetsText(s));
    setCell(Grid1, row, AddressColumn, p.report.address ? Ipv4_Text(*p.report.address) : QString());
    setCell(Grid1, row, VerdictColumn, Verdict_Text(p.report.verdict),
            Evidence_Text(p.report.evidence));
    setCell(Grid1, row, LastAnswerColumn,
            p.lastAnswer.isValid() ? p.lastAnswer.toString(QStringLiteral("HH:mm:ss")) : QString());
    setCell(Grid1, row, TimeToWakeColumn, timeToWakeText(p));
    if (row == Grid1->currentRow())
        updateMacButton();
}

std::optional<MacAddress> POWER_STATE::offeredMac(int slot) const
{
    if (slot < 0)
        return std::nullopt;
    const std::optional<MacAddress> network = m_board.state(slot).report.networkMac;
    if (!network)
        return std::nullopt;
    const std::optional<MacAddress> typed = Mac_From_Octets(m_context.roster->Slot(slot).octets);
    if (typed && *typed == *network)
        return std::nullopt;
    return network;
}

void POWER_STATE::updateMacButton()
{
    Command1[1]->setEnabled(offeredMac(slotOfRow(Grid1->currentRow())).has_value());
}

// A row with octets typed is asked about before they are overwritten.
void POWER_STATE::fetchMacAddress()
{
    const int slot = slotOfRow(Grid1->currentRow());
    const std::optional<MacAddress> mac = offeredMac(slot);
    if (!mac)
        return;
    const HostSlot &s = m_context.roster->Slot(slot);
    const bool typed = std::any_of(s.octets.begin(), s.octets.end(),
                                   [](const QString &o) { return !o.isEmpty(); });
    if (typed && m_context.boxes &&
        !m_context.boxes->confirm(this,
                                  QStringLiteral("MACｱﾄﾞﾚｽを「%1」から「%2」に書き換えますか？　")
                                      .arg(octetsText(s), Mac_Text(*mac)),
                                  QStringLiteral("MACｱﾄﾞﾚｽ取得")))
        return;
    emit macAddressChosen(slot, *mac);
    showSlot(slot);
}

void POWER_STATE::showEvent(QShowEvent *event)
{
    if (!m_placed) {
        m_placed = true;
        Centre_Window(this, CentreOn::WorkArea);
    }
    QWidget::showEvent(event);
}
