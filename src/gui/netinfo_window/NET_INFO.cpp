#include "netinfo_window/NET_INFO.h"

#include "design/DesignColours.h"
#include "design/DesignFonts.h"
#include "design/Twips.h"
#include "help/HelpViewer.h"
#include "netinfo/AdapterTexts.h"
#include "netinfo/ReadAdapters.h"
#include "netinfo_window/EtchedFrame.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace {
const QString NoAddress = QStringLiteral("0.0.0.0");

QString framed(const QString &text)
{
    return QLatin1Char(' ') + text + QLatin1Char(' ');
}

struct FieldDesign
{
    const char16_t *heading; // the heading's caption; its tooltip adds a closing blank
    const char16_t *field;   // the value field's name
    int left, top;           // of the heading; the field stands right of it
    int headingWidth, fieldLeft, fieldWidth;
};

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

QLabel *valueField(QWidget *parent, const FieldDesign &design)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromUtf16(design.field));
    label->setGeometry(Twips::rect(design.fieldLeft, design.top, design.fieldWidth, FieldHeight));
    label->setFrameStyle(QFrame::Box | QFrame::Plain);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setFont(Design_Font(DesignFace::FixedGothic, 11.25));
    label->setTextFormat(Qt::PlainText);
    QPalette pal = label->palette();
    pal.setColor(QPalette::Window, Qt::white);
    pal.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(pal);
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
    setObjectName(QStringLiteral("NET_INFO"));
    setWindowTitle(QStringLiteral("ﾈｯﾄﾜｰｸ情報確認"));
    setFixedSize(Twips::size(9390, 4440));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, DesignColour::Grey);
    setPalette(pal);
    setAutoFillBackground(true);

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

    for (int i = 0; i < int(Fields.size()); ++i)
        Label1[i] = heading(this, i, Fields[i]);
    std::array<QLabel **, 9> fields{&lblMACAddr, &lblIPAddr,      &lblSubnet,
                                    &lblGateway, &lblDHCP,        &lblWINS1,
                                    &lblWINS2,   &lblLeaseObtain, &lblLeaseExpire};
    for (int i = 0; i < int(Fields.size()); ++i) {
        *fields[i] = valueField(this, Fields[i]);
        (*fields[i])->installEventFilter(this);
    }

    const std::array<QString, 2> captions{QStringLiteral("OK"), QStringLiteral("ヘルプ")};
    const std::array<int, 2> left{3340, 4750};
    for (int i = 0; i < 2; ++i) {
        auto *button = new QPushButton(captions[i], this);
        button->setObjectName(QStringLiteral("Command1(%1)").arg(i));
        button->setToolTip(framed(captions[i]));
        button->setFont(Design_Font(DesignFace::UiGothic, 9));
        button->setGeometry(Twips::rect(left[i], 3930, 1300, 300));
        connect(button, &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
        Command1[i] = button;
    }
}

std::array<QLabel *, 9> NET_INFO::valueFields() const
{
    return {lblMACAddr, lblIPAddr, lblSubnet,      lblGateway,    lblDHCP,
            lblWINS1,   lblWINS2,  lblLeaseObtain, lblLeaseExpire};
}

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
        Combo1_Click();
    }
    // Connected only now: adding the first entry already selects it, before the others are in.
    connect(Combo1, &QComboBox::currentIndexChanged, this, &NET_INFO::Combo1_Click);
    m_loaded = true;
}

void NET_INFO::Combo1_Click()
{
    const int n = Combo1->currentIndex();
    if (n < 0 || n >= m_adapters.size())
        return;
    const AdapterRecord &record = m_adapters[n];
    const QChar blank(QLatin1Char(' '));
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
    Combo1->setToolTip(framed(Combo1->currentText()));
}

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
        const QScreen *screen =
            parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
        if (screen) {
            QRect frame = frameGeometry(); // the frame's size as far as it is known yet
            frame.moveCenter(screen->availableGeometry().center());
            move(frame.topLeft());
        }
    }
    QWidget::showEvent(event);
}

bool NET_INFO::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseMove) {
        for (QLabel *field : valueFields()) {
            if (watched == field)
                field->setToolTip(framed(field->text()));
        }
    }
    return QWidget::eventFilter(watched, event);
}
