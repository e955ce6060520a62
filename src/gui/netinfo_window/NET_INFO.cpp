#include "netinfo_window/NET_INFO.h"

#include "accessibility/AccessibleFactory.h"
#include "accessibility/CaptionedLabel.h"
#include "accessibility/ReaderTexts.h"
#include "accessibility/ToolWindowAccessible.h"
#include "design/DesignColours.h"
#include "design/DesignFonts.h"
#include "design/TextsAsTyped.h"
#include "design/Twips.h"
#include "design/WindowChores.h"
#include "help/HelpViewer.h"
#include "netinfo/AdapterTexts.h"
#include "netinfo/ReadAdapters.h"
#include "netinfo_window/EtchedFrame.h"
#include "system/FramingBlanks.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace {
// Compared as text with the record's IP address: an adapter with this one has no address, and so
// no lease to show.
const QString NoAddress = QStringLiteral("0.0.0.0");

// One heading with its value field on the same line. Positions and widths are in twips; the height
// is FieldHeight for all.
struct FieldDesign
{
    const char16_t *heading; // the heading's caption; its tooltip adds a closing blank
    const char16_t *field;   // the value field's name
    int left, top;           // of the heading; the field stands right of it
    int headingWidth, fieldLeft, fieldWidth;
};

// The order must match the lists of value labels in the constructor and in valueFields(), since
// the constructor pairs them with this table by index. The first four entries form the left
// column, the other five the right.
const std::array<FieldDesign, 9> Fields{{
    {u" MAC ｱﾄﾞﾚｽ", u"lblMACAddr", 180, 1350, 1785, 1950, 2325},
    {u" IP ｱﾄﾞﾚｽ", u"lblIPAddr", 180, 1740, 1785, 1950, 2325},
    {u" ｻﾌﾞﾈｯﾄ ﾏｽｸ", u"lblSubnet", 180, 2130, 1785, 1950, 2325},
    {u" ﾃﾞﾌｫﾙﾄ ｹﾞｰﾄｳｪｲ", u"lblGateway", 180, 2520, 1785, 1950, 2325},
    {u" DHCP ｻｰﾊﾞｰ", u"lblDHCP", 4500, 1350, 2145, 6630, 2535},
    {u" ﾌﾟﾗｲﾏﾘ WINS ｻｰﾊﾞｰ", u"lblWINS1", 4500, 1740, 2145, 6630, 2535},
    {u" ｾｶﾝﾀﾞﾘ WINS ｻｰﾊﾞｰ", u"lblWINS2", 4500, 2130, 2145, 6630, 2535},
    {u" ﾘｰｽ 取得日", u"lblLeaseObtain", 4500, 2970, 2145, 6630, 2535},
    {u" ﾘｰｽ 有効期限", u"lblLeaseExpire", 4500, 3360, 2145, 6630, 2535},
}};
constexpr int FieldHeight = 285;

QLabel *heading(QWidget *parent, int index, const FieldDesign &design)
{
    auto *label = new QLabel(QString::fromUtf16(design.heading), parent);
    label->setObjectName(QStringLiteral("Label1(%1)").arg(index));
    label->setToolTip(QString::fromUtf16(design.heading) + QLatin1Char(' '));
    label->setGeometry(Twips::rect(design.left, design.top, design.headingWidth, FieldHeight));
    label->setFrameStyle(QFrame::Box | QFrame::Plain);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setFont(Design_Font(DesignFace::ProportionalGothic, 11.25));
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, Qt::white); // text and border; the grey shows through
    label->setPalette(pal);
    return label;
}

// A screen reader hears the field's heading, then the value: "IP ｱﾄﾞﾚｽ、192.168.1.10".
QLabel *valueField(QWidget *parent, const FieldDesign &design)
{
    auto *label = new CaptionedLabel(parent);
    label->setReaderCaption(Spoken_Text(QString::fromUtf16(design.heading)));
    label->setObjectName(QString::fromUtf16(design.field));
    label->setGeometry(Twips::rect(design.fieldLeft, design.top, design.fieldWidth, FieldHeight));
    label->setFrameStyle(QFrame::Box | QFrame::Plain);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setFont(Design_Font(DesignFace::FixedGothic, 11.25));
    // Keeps QLabel from guessing at rich text, so that a value is shown character by character.
    label->setTextFormat(Qt::PlainText);
    Show_Tooltip_As_Typed(label);
    QPalette pal = label->palette();
    pal.setColor(QPalette::Window, Qt::white);
    pal.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(pal);
    // A label does not fill its background by default; without this the white set in the palette
    // would not show.
    label->setAutoFillBackground(true);
    label->setMouseTracking(true); // its tooltip follows the caption on every move over it
    return label;
}
} // namespace

NET_INFO::NET_INFO(const AppContext &context, QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      m_context(context)
{
    Install_Accessible_Interface<ToolWindowAccessible, NET_INFO>();
    setObjectName(QStringLiteral("NET_INFO"));
    setWindowTitle(QStringLiteral("ﾈｯﾄﾜｰｸ情報確認"));
    setFixedSize(Twips::size(9390, 4440));
    Paint_Grey_Background(this);

    Frame1 = new EtchedFrame(QStringLiteral(" ﾈｯﾄﾜｰｸｶｰﾄﾞ "), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setToolTip(QStringLiteral(" ﾈｯﾄﾜｰｸｶｰﾄﾞ "));
    Frame1->setGeometry(Twips::rect(180, 150, 8985, 945));
    Frame1->setFont(Design_Font(DesignFace::ProportionalGothic, 9.75));
    QPalette framePal = Frame1->palette();
    framePal.setColor(QPalette::WindowText, Qt::white); // the caption
    Frame1->setPalette(framePal);

    Combo1 = new QComboBox(Frame1);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setEditable(false);
    Combo1->setGeometry(Twips::rect(210, 360, 8535, 315));
    Combo1->setFont(Design_Font(DesignFace::ProportionalGothic, 9.75));
    Show_Tooltip_As_Typed(Combo1); // the adapter's name

    for (int i = 0; i < int(Fields.size()); ++i)
        Label1[i] = heading(this, i, Fields[i]);
    std::array<QLabel **, 9> fields{&lblMACAddr, &lblIPAddr,      &lblSubnet,
                                    &lblGateway, &lblDHCP,        &lblWINS1,
                                    &lblWINS2,   &lblLeaseObtain, &lblLeaseExpire};
    for (int i = 0; i < int(Fields.size()); ++i) {
        *fields[i] = valueField(this, Fields[i]);
        (*fields[i])->installEventFilter(this);
    }

    constexpr std::array<ButtonDesign, 2> buttons{{
        {u"OK", u" OK ", 3340},
        {u"ヘルプ", u" ヘルプ ", 4750},
    }};
    Make_Button_Row(this, buttons, 3930, Command1, [this](int i) { Command1_Click(i); });
}

// The value labels in the order of Fields, for code that treats them alike, as eventFilter does.
std::array<QLabel *, 9> NET_INFO::valueFields() const
{
    return {lblMACAddr, lblIPAddr, lblSubnet,      lblGateway,    lblDHCP,
            lblWINS1,   lblWINS2,  lblLeaseObtain, lblLeaseExpire};
}

// To be run once, after the constructor: a second run would add the adapters to the combo box and
// connect its signal again. A context without an adapter source counts as NotSupported. Any
// outcome but Success leaves the combo box and the fields empty and is reported if the context has
// message boxes.
void NET_INFO::Form_Load(QObject *messageOwner)
{
    const AdapterOutcome outcome = m_context.adapters
                                       ? Read_Adapters(*m_context.adapters, m_adapters)
                                       : AdapterOutcome::NotSupported;
    if (outcome != AdapterOutcome::Success) {
        if (m_context.boxes)
            Report_Adapter_Outcome(*m_context.boxes, messageOwner, outcome);
    } else {
        for (const AdapterRecord &record : m_adapters)
            Combo1->addItem(record.Description);
        Combo1->setCurrentIndex(0);
        // Called directly, because no signal is connected yet to bring the first adapter's values
        // into the fields.
        Combo1_Click();
    }
    // Connected only now: adding the first entry already selects it, before the others are in.
    connect(Combo1, &QComboBox::currentIndexChanged, this, &NET_INFO::Combo1_Click);
    // Set after a failed read too: it tells that the load has run, not that there are adapters.
    m_loaded = true;
}

void NET_INFO::Combo1_Click()
{
    const int n = Combo1->currentIndex();
    // An empty combo box has the index -1; the fields then stay as they are.
    if (n < 0 || n >= m_adapters.size())
        return;
    const AdapterRecord &record = m_adapters[n];
    const QChar blank(QLatin1Char(' '));
    // The blank in front of each value keeps the text off the field's border.
    lblMACAddr->setText(blank + Format_MAC_Address(record.Address, record.AddressLength));
    lblIPAddr->setText(blank + record.IpAddressList.IpAddress);
    lblSubnet->setText(blank + record.IpAddressList.IpMask);
    lblGateway->setText(blank + record.GatewayList.IpAddress);
    lblDHCP->setText(blank + record.DhcpServer.IpAddress);
    lblWINS1->setText(blank + record.PrimaryWinsServer.IpAddress);
    lblWINS2->setText(blank + record.SecondaryWinsServer.IpAddress);
    if (record.IpAddressList.IpAddress == NoAddress || record.DhcpEnabled == 0) {
        lblLeaseObtain->setText(QString());
        lblLeaseExpire->setText(QString());
    } else {
        lblLeaseObtain->setText(blank + Format_Lease_Time(record.LeaseObtained));
        lblLeaseExpire->setText(blank + Format_Lease_Time(record.LeaseExpires));
    }
    // Renewed at each choice, as a tooltip does not follow the current entry by itself.
    Combo1->setToolTip(Framed_By_Blanks(Combo1->currentText()));
}

// Without a help viewer in the context the help button does nothing.
void NET_INFO::Command1_Click(int index)
{
    if (index == 0) {
        close();
    } else if (m_context.help) {
        m_context.help->Show_Topic(this, HelpViewer::TopicNetworkInfo);
    }
}

void NET_INFO::showEvent(QShowEvent *event)
{
    // Centred when opened; brought to the front later, it stays where the user put it.
    if (!m_placed) {
        m_placed = true;
        Centre_Window(this, CentreOn::WorkArea);
    }
    QWidget::showEvent(event);
}

void NET_INFO::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Cancel))
        close();
    else
        QWidget::keyPressEvent(event);
}

// Receives the events of the value fields, where the constructor installed it. The tooltip is set
// on the move, so it is up to date before the pointer rests and Qt asks for it. The event is not
// consumed: the base class returns false, and the label still handles the move itself.
bool NET_INFO::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseMove) {
        for (QLabel *field : valueFields()) {
            if (watched == field)
                field->setToolTip(Framed_By_Blanks(field->text()));
        }
    }
    return QWidget::eventFilter(watched, event);
}
