#include "power_window/POWER_STATE.h"

#include "accessibility/AccessibleFactory.h"
#include "accessibility/ReaderTexts.h"
#include "accessibility/ToolWindowAccessible.h"
#include "design/DesignFonts.h"
#include "design/TextsAsTyped.h"
#include "design/Twips.h"
#include "design/WindowChores.h"
#include "feedback/MessageBoxes.h"
#include "help/HelpViewer.h"
#include "power_window/DEST_SET.h"
#include "presence/PresenceBoard.h"
#include "presence/WakeWatch.h"
#include "roster/HostRoster.h"
#include "system/FramingBlanks.h"

#include <QAccessible>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <QTableWidget>
#include <QtMath>
#include <QToolTip>

namespace {
constexpr int WindowWidth = 10800;
constexpr int WindowHeight = 5400;
constexpr int ButtonTop = 4890;

const std::array<const char16_t *, POWER_STATE::ColumnCount> Headings{
    u"ｸﾞﾙｰﾌﾟ", u"ｺﾝﾋﾟｭｰﾀ名", u"MACｱﾄﾞﾚｽ", u"IPｱﾄﾞﾚｽ", u"状態", u"最終応答", u"起動時間",
};

// The texts a column shows at their widest (each digit as wide as the widest one); none for the
// group and name columns, which share what the others leave.
QStringList widestTexts(int column)
{
    switch (column) {
    case POWER_STATE::MacColumn:
        return {QStringLiteral("00-00-00-00-00-00"), QStringLiteral("DD-DD-DD-DD-DD-DD"),
                QStringLiteral("dd-dd-dd-dd-dd-dd")};
    case POWER_STATE::AddressColumn:
        return {QStringLiteral("255.255.255.255"), QStringLiteral("188.188.188.188")};
    case POWER_STATE::VerdictColumn: {
        QStringList texts;
        for (Verdict v : {Verdict::Running, Verdict::Answering, Verdict::Down, Verdict::OtherDevice,
                          Verdict::Unknown, Verdict::Checking})
            texts.append(Verdict_Text(v));
        return texts;
    }
    case POWER_STATE::LastAnswerColumn:
        return {QStringLiteral("00:00:00"), QStringLiteral("88:88:88")};
    case POWER_STATE::TimeToWakeColumn:
        return {QStringLiteral("確認中"), QStringLiteral("起動済み"), QStringLiteral("応答なし"),
                QStringLiteral("188.8 秒"), Evidence_Text(Evidence::Of(Evidence::Kind::NoAddress))};
    default:
        return {};
    }
}

// The width a cell needs for the text: the text laid out in the table's font (to the next whole
// pixel, as the style lays it out before it cuts it), the style's margin either side and the
// grid line.
int cellWidthFor(const QTableWidget *grid, const QString &text)
{
    const int margin =
        2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1) + 1;
    return qCeil(QFontMetricsF(grid->font()).horizontalAdvance(text)) + 1 + margin;
}

// Empty only when no octet is typed. A partly typed row keeps its gaps: "00", "1B" and four empty
// boxes give "00-1B----".
QString octetsText(const HostSlot &slot)
{
    const bool empty = std::all_of(slot.octets.begin(), slot.octets.end(),
                                   [](const QString &o) { return o.isEmpty(); });
    if (empty)
        return {};
    QStringList octets(slot.octets.begin(), slot.octets.end());
    return octets.join(QLatin1Char('-'));
}

// 起動時間: from the packet to the first answer; 起動済み for a computer that ran before it, and
// for one never probed, why.
QString timeToWakeText(const SlotPresence &s)
{
    if (s.alreadyUp)
        return QStringLiteral("起動済み");
    if (s.timeToWakeMs >= 0)
        return QStringLiteral("%1 秒").arg(double(s.timeToWakeMs) / 1000.0, 0, 'f', 1);
    if (s.confirming)
        return QStringLiteral("確認中");
    if (s.confirmationEnded)
        return s.neverProbed ? Evidence_Text(s.whyNotProbed) : QStringLiteral("応答なし");
    return {};
}
} // namespace

POWER_STATE::POWER_STATE(const AppContext &context, PresenceBoard &board, QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      m_context(context), m_board(board)
{
    Install_Accessible_Interface<ToolWindowAccessible, POWER_STATE>();
    setObjectName(QStringLiteral("POWER_STATE"));
    setWindowTitle(QStringLiteral("電源状態確認"));
    setFixedSize(Twips::size(WindowWidth, WindowHeight));
    Paint_Grey_Background(this);

    const QFont tableFont = Design_Font(DesignFace::ProportionalGothic, 9.75);
    Grid1 = new QTableWidget(0, ColumnCount, this);
    Grid1->setObjectName(QStringLiteral("Grid1"));
    Grid1->setAccessibleName(QStringLiteral("電源状態"));
    Grid1->setGeometry(Twips::rect(180, 150, WindowWidth - 360, 4200));
    Grid1->setFont(tableFont);
    // The headings in the table's type, not the desktop's: the columns are sized for them.
    Grid1->horizontalHeader()->setFont(tableFont);
    Grid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid1->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // One stop of Tab: the arrows move between the rows, Tab on to the buttons.
    Grid1->setTabKeyNavigation(false);
    Grid1->setWordWrap(false);
    Grid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Grid1->verticalHeader()->hide();
    Grid1->horizontalHeader()->setHighlightSections(false);
    Grid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    QStringList headings;
    for (const char16_t *heading : Headings)
        headings.append(QString::fromUtf16(heading));
    Grid1->setHorizontalHeaderLabels(headings);
    Grid1->viewport()->installEventFilter(this); // its tips show names as typed
    sizeColumns();

    lblStatus = new QLabel(this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->setGeometry(Twips::rect(180, 4440, WindowWidth - 360, 285));
    lblStatus->setFont(Design_Font(DesignFace::ProportionalGothic, 9.75));
    // Black on the design's grey reads (5.3:1); white would not (3.9:1).
    QPalette pal = lblStatus->palette();
    pal.setColor(QPalette::WindowText, Qt::black);
    lblStatus->setPalette(pal);

    constexpr std::array<ButtonDesign, ButtonCount> buttons{{
        {u"最新の情報に更新(&R)", u" 最新の情報に更新 ", 180, 2100},
        {u"MACｱﾄﾞﾚｽ取得(&M)", u" MACｱﾄﾞﾚｽ取得 ", 2400, 2100},
        {u"送信先の設定(&D)...", u" 送信先の設定 ", 4620, 2100},
        {u"閉じる(&C)", u" 閉じる ", 7680, 1300},
        {u"ヘルプ(&H)", u" ヘルプ ", 9120, 1300},
    }};
    Make_Button_Row(this, buttons, ButtonTop, Command1, [this](int i) {
        switch (Button(i)) {
        case RefreshButton:
            Refresh();
            break;
        case MacButton:
            fetchMacAddress();
            break;
        case ReachButton:
            setReach();
            break;
        case CloseButton:
            close();
            break;
        case HelpButton:
        case ButtonCount:
            showHelp();
            break;
        }
    });
    for (QPushButton *button : Command1) {
        button->setAutoDefault(false); // Enter in the table does not refresh
        // Heard by its name; the reader tells the access key apart ("(R)" is no word).
        button->setAccessibleName(Spoken_Text(button->toolTip()));
    }

    connect(&m_board, &PresenceBoard::changed, this, &POWER_STATE::showSlot);
    connect(&m_board, &PresenceBoard::roundFinished, this, &POWER_STATE::showProbing);
    connect(Grid1, &QTableWidget::currentCellChanged, this, &POWER_STATE::updateMacButton);
    connect(Grid1, &QTableWidget::cellDoubleClicked, this, [this](int row) {
        Grid1->setCurrentCell(row, 0);
        setReach();
    });
    updateMacButton();
}

// Each column as wide as its heading and its widest text, in the fonts they are shown in; the
// group and name columns share the rest (a longer name is cut off and shown whole by its tip).
void POWER_STATE::sizeColumns()
{
    QHeaderView *header = Grid1->horizontalHeader();
    const auto headingWidth = [header](const QString &text) {
        QStyleOptionHeader option;
        option.initFrom(header);
        option.fontMetrics = QFontMetrics(header->font());
        option.text = text;
        return header->style()
            ->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), header)
            .width();
    };
    int used = 0;
    std::array<int, ColumnCount> widths{};
    for (int c = 0; c < ColumnCount; ++c) {
        widths[c] = headingWidth(QString::fromUtf16(Headings[c]));
        const QStringList widest = widestTexts(c);
        for (const QString &text : widest)
            widths[c] = std::max(widths[c], cellWidthFor(Grid1, text));
        if (!widest.isEmpty())
            used += widths[c];
    }
    const int room = Grid1->width() - 2 * Grid1->frameWidth() -
                     Grid1->verticalScrollBar()->sizeHint().width() - used;
    widths[GroupColumn] = std::max(widths[GroupColumn], room * 2 / 5);
    widths[NameColumn] = std::max(widths[NameColumn], room - widths[GroupColumn]);
    for (int c = 0; c < ColumnCount; ++c)
        Grid1->setColumnWidth(c, widths[c]);
}

// Qt's currentRow is -1 when there is no current cell, and that passes through here as slot -1.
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
    // A row is always current, so that the keyboard starts from one; the one chosen before stays
    // chosen, and none is chosen for the user.
    const int row = rowOfSlot(selected);
    if (row >= 0)
        Grid1->setCurrentCell(row, 0);
    else if (!m_slots.isEmpty())
        Grid1->selectionModel()->setCurrentIndex(Grid1->model()->index(0, 0),
                                                 QItemSelectionModel::NoUpdate);
    m_board.Probe(queries);
    showProbing();
}

void POWER_STATE::showProbing()
{
    lblStatus->setText(m_board.probing() ? QStringLiteral(" 確認しています...") : QString());
}

// A cell's text, its tip (the whole text where the column cuts it off) and what a reader hears:
// the column's heading with the value, "状態、起動中、TCP 22 接続". A changed text is announced.
void POWER_STATE::setCell(int row, int column, const QString &text, const QString &toolTip)
{
    QTableWidgetItem *item = Grid1->item(row, column);
    const bool fresh = !item;
    if (fresh) {
        item = new QTableWidgetItem;
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        Grid1->setItem(row, column, item);
    }
    const bool changed = item->text() != text;
    const bool cut = cellWidthFor(Grid1, text) > Grid1->columnWidth(column);
    item->setText(text);
    item->setToolTip(!toolTip.isEmpty() ? toolTip : cut ? Framed_By_Blanks(text) : QString());
    const QString heading = Spoken_Text(QString::fromUtf16(Headings[column]));
    QString spoken =
        heading + QStringLiteral("、") + (text.isEmpty() ? QStringLiteral("なし") : text);
    if (!toolTip.isEmpty())
        spoken += QStringLiteral("、") + toolTip;
    item->setData(Qt::AccessibleTextRole, spoken);
    // Qt tells readers of the table's changed data by a table-model event, which the AT-SPI
    // bridge passes on to nobody; a changed name of the cell is what Orca hears.
    if (changed && !fresh && QAccessible::isActive()) {
        if (QAccessibleInterface *table = QAccessible::queryAccessibleInterface(Grid1)) {
            if (QAccessibleTableInterface *cells = table->tableInterface()) {
                if (QAccessibleInterface *cell = cells->cellAt(row, column)) {
                    QAccessibleEvent event(cell, QAccessible::NameChanged);
                    QAccessible::updateAccessibility(&event);
                }
            }
        }
    }
}

void POWER_STATE::showSlot(int slot)
{
    const int row = rowOfSlot(slot);
    if (row < 0)
        return;
    const HostRoster &roster = *m_context.roster;
    const HostSlot &s = roster.Slot(slot);
    const SlotPresence &p = m_board.state(slot);
    setCell(row, GroupColumn, Spoken_Text(roster.GroupName(slot / 10)));
    setCell(row, NameColumn, s.name);
    setCell(row, MacColumn, octetsText(s));
    setCell(row, AddressColumn, p.report.address ? Ipv4_Text(*p.report.address) : QString());
    setCell(row, VerdictColumn, Verdict_Text(p.report.verdict), Evidence_Text(p.report.evidence));
    setCell(row, LastAnswerColumn,
            p.lastAnswer.isValid() ? p.lastAnswer.toString(QStringLiteral("HH:mm:ss")) : QString());
    setCell(row, TimeToWakeColumn, timeToWakeText(p));
    if (row == Grid1->currentRow())
        updateMacButton();
}

// Nothing is offered for slot -1, for a slot whose network MAC is unknown, or when the typed
// octets already give the same address. Octets that yield no address do not hold the offer back.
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

// Offered where the row's boxes are empty or half typed. Where they hold a whole MAC and the
// address answers with another, that is another device's: taking its MAC would send every later
// wake-up to it, so the button says why it cannot.
void POWER_STATE::updateMacButton()
{
    QPushButton *button = Command1[MacButton];
    const int slot = slotOfRow(Grid1->currentRow());
    Command1[ReachButton]->setEnabled(slot >= 0 && m_context.store);
    const bool otherDevice =
        slot >= 0 && m_board.state(slot).report.verdict == Verdict::OtherDevice;
    button->setEnabled(!otherDevice && offeredMac(slot).has_value());
    button->setToolTip(otherDevice ? QStringLiteral(" このアドレスには別の機器が応答しています。"
                                                    "　MACｱﾄﾞﾚｽは書き換えられません ")
                                   : QStringLiteral(" MACｱﾄﾞﾚｽ取得 "));
}

// A row with octets typed is asked about before they are overwritten.
void POWER_STATE::fetchMacAddress()
{
    const int slot = slotOfRow(Grid1->currentRow());
    const std::optional<MacAddress> mac = offeredMac(slot);
    if (!mac || m_board.state(slot).report.verdict == Verdict::OtherDevice)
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

void POWER_STATE::setReach()
{
    const int slot = slotOfRow(Grid1->currentRow());
    if (slot < 0 || !m_context.store)
        return;
    // Modal, as the design's dialogs are, but on the event loop of all: the window and its
    // confirmations go on behind it.
    auto *dialog = new DEST_SET(m_context, slot, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::ApplicationModal);
    connect(dialog, &QDialog::accepted, this, [this, slot] {
        // Where the computer is probed at may have changed with its reach.
        m_board.Probe({Slot_Query(*m_context.roster, slot)});
        showProbing();
    });
    dialog->show();
}

void POWER_STATE::showHelp()
{
    if (m_context.help)
        m_context.help->Show_Topic(this, HelpViewer::TopicPowerState);
}

void POWER_STATE::showEvent(QShowEvent *event)
{
    // Centred on the first showing only, so a window the user has moved stays where it is when
    // shown again.
    if (!m_placed) {
        m_placed = true;
        Centre_Window(this, CentreOn::WorkArea);
    }
    QWidget::showEvent(event);
}

void POWER_STATE::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Cancel)) {
        close();
    } else if (event->matches(QKeySequence::HelpContents)) {
        showHelp();
    } else {
        QWidget::keyPressEvent(event);
    }
}

// The table's tips show names and evidence as the characters they are, not as markup.
bool POWER_STATE::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Grid1->viewport() && event->type() == QEvent::ToolTip) {
        const auto *help = static_cast<QHelpEvent *>(event);
        const QModelIndex index = Grid1->indexAt(help->pos());
        const QTableWidgetItem *item = Grid1->itemFromIndex(index);
        if (item && !item->toolTip().isEmpty())
            Show_Tip_As_Typed(Grid1->viewport(), *help, item->toolTip(), Grid1->visualRect(index));
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
