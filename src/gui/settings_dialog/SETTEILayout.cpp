// The controls of the settings dialog's two tabs, placed in twips as designed.
#include "settings_dialog/SETTEI.h"

#include "accessibility/CaptionedLabel.h"
#include "accessibility/ReaderTexts.h"
#include "design/DesignFonts.h"
#include "design/Pictures.h"
#include "design/TextsAsTyped.h"
#include "design/Twips.h"
#include "settings_dialog/DesignTabWidget.h"
#include "settings_dialog/UpDownSpinner.h"
#include "system/FramingBlanks.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {
// Makes the object name of one array element: "Check1" and 2 give "Check1(2)". The base must hold
// no place marker such as %1, since the second arg() would fill that one.
QString indexedName(const char *base, int i)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(base)).arg(i);
}

// The design's white field, and a text colour that reads on it whatever the desktop's palette
// (a dark one has white text).
void whiteBackground(QWidget *w)
{
    QPalette pal = w->palette();
    // Two pairs of roles, so that one helper serves both kinds of widget: a label uses Window and
    // WindowText, a text box's viewport Base and Text.
    pal.setColor(QPalette::Window, Qt::white);
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::WindowText, Qt::black);
    pal.setColor(QPalette::Text, Qt::black);
    w->setPalette(pal);
    // A plain child widget does not fill its own background; without this the frame's colour would
    // show through a label.
    w->setAutoFillBackground(true);
}

// A bordered white label in bold 12-point fixed-pitch type: the date and the time labels. A
// screen reader hears the caption, then the date or time shown.
QLabel *valueLabel(QWidget *parent, const QString &name, const QRect &place, const QString &tip,
                   const QString &readerCaption)
{
    auto *label = new CaptionedLabel(parent);
    // Also read back by CALEND, which names its month calendar with the date label's caption.
    label->setReaderCaption(readerCaption);
    label->setObjectName(name);
    label->setGeometry(place);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setLineWidth(1);
    // Left: a time label's spinner covers the right part of it.
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setIndent(2);
    label->setFont(Design_Font(DesignFace::FixedGothic, 12, true));
    // For a date label this is only the first tooltip; SETTEI::eventFilter replaces it with the
    // date shown.
    label->setToolTip(tip);
    // A stored date or time, shown as it is stored.
    label->setTextFormat(Qt::PlainText);
    Show_Tooltip_As_Typed(label);
    whiteBackground(label);
    return label;
}
} // namespace

void SETTEI::Build_Environment_Tab(QWidget *page)
{
    struct CheckDesign
    {
        const char16_t *caption;
        const char16_t *tip;
        int top;
        int width;
    };
    // The order counts: a row's position becomes its Check1 index, which Load_Settings ties to
    // OptLogo, OptDbl, OptCent and OptLAct in turn.
    const std::array<CheckDesign, 4> checks{{
        {u"ロゴの表示(&L)", u" ロゴの表示 ", 900, 1695},
        {u"ダブルクリックで終了(&D)", u" ダブルクリックで終了 ", 1260, 2625},
        {u"画面のセンタリング(&C)", u" 画面のセンタリング ", 1620, 2475},
        {u"最後のアクティブタブ(&A)", u" 最後のアクティブタブ ", 1980, 2565},
    }};
    for (int i = 0; i < 4; ++i) {
        auto *box = new QCheckBox(QString::fromUtf16(checks[i].caption), page);
        box->setObjectName(indexedName("Check1", i));
        box->setToolTip(QString::fromUtf16(checks[i].tip));
        // The tops count from the tab control's edge, tab row included. designRect takes off the
        // row's 520 twips, so a top of 900 becomes 380 on the page, before the shift for the
        // pane's border.
        box->setGeometry(SSTab1->designRect(2050, checks[i].top, checks[i].width, 345));
        Check1[i] = box;
    }
    // Same look in both frames, different numbering: the stored delete mode counts "both" first.
    Build_Mode_Frame(page, 0, Option2, {0, 1, 2}, C_Index);
    // The list gives the option index for each row from the top: the first row, name only, becomes
    // Option1[1], and the last, both, becomes Option1[0].
    Build_Mode_Frame(page, 1, Option1, {1, 2, 0}, S_Index);
}

// Builds one frame of three options and keeps chosen at the index of the selected one. The
// handlers hold on to chosen after this method returns, so it must be a member that lives as long
// as the buttons, as C_Index and S_Index do; a caller's local would dangle.
void SETTEI::Build_Mode_Frame(QWidget *page, int frame, std::array<QRadioButton *, 3> &options,
                              const std::array<int, 3> &indexByRow, qint16 &chosen)
{
    const QString caption =
        frame == 0 ? QStringLiteral(" 登録情報のコピー ") : QStringLiteral(" 登録情報の削除 ");
    auto *box = new QGroupBox(caption, page);
    box->setObjectName(indexedName("Frame1", frame));
    box->setToolTip(caption);
    box->setGeometry(SSTab1->designRect(frame == 0 ? 865 : 3460, 2490, 2295, 1635));
    Frame1[frame] = box;

    // The numbers cross over: copy frame 0 holds Picture1[1], and delete frame 1 holds
    // Picture1[0].
    const int picture = frame == 0 ? 1 : 0;
    // Radio buttons exclude each other among the children of one parent, so a container for each
    // frame keeps the copy and delete choices independent.
    auto *container = new QWidget(box);
    container->setObjectName(indexedName("Picture1", picture));
    container->setToolTip(QStringLiteral(" せき順 "));
    container->setGeometry(Twips::rect(210, 360, 1905, 1035));
    Picture1[picture] = container;

    const std::array<QString, 3> captions{QStringLiteral("ｺﾝﾋﾟｭｰﾀ名のみ"),
                                          QStringLiteral("MACｱﾄﾞﾚｽのみ"), QStringLiteral("両方")};
    const std::array<int, 3> rowTop{30, 390, 750};
    const char *base = frame == 0 ? "Option2" : "Option1";
    for (int row = 0; row < 3; ++row) {
        // The row sets only the caption and the place; the name, the array slot and the stored
        // mode all follow i.
        const int i = indexByRow[row];
        auto *option = new QRadioButton(captions[row], container);
        option->setObjectName(indexedName(base, i));
        option->setToolTip(Framed_By_Blanks(captions[row]));
        option->setGeometry(Twips::rect(0, rowTop[row], 1905, 270));
        // A change of choice toggles two buttons, one off and one on. Only the one going on
        // writes, so the order of the two signals does not matter.
        connect(option, &QRadioButton::toggled, this, [&chosen, i](bool on) {
            if (on)
                chosen = static_cast<qint16>(i);
        });
        options[i] = option;
    }
}

void SETTEI::Build_Initial_Tab(QWidget *page)
{
    for (int g = 0; g < 3; ++g)
        Build_Group_Frame(page, g);

    // Ticking this does not link the spinners at once: a TimeSpinPair reads the flag from the
    // settings, as last saved.
    Check2 = new QCheckBox(QStringLiteral("時と分の関連付け(&C)"), page);
    Check2->setObjectName(QStringLiteral("Check2"));
    Check2->setToolTip(QStringLiteral(" 時と分の関連付け "));
    Check2->setGeometry(SSTab1->designRect(3480, 2730, 2355, 345));
}

// Builds the frame of group g (0 .. 2) and fills that group's slots in the member arrays and in
// m_timePairs. Load_Settings uses these without null checks, so it can run only after this has
// been done for all three groups.
void SETTEI::Build_Group_Frame(QWidget *page, int g)
{
    // A top of 510 lies 10 twips inside the 520-twip tab row; designRect moves such a frame to the
    // page's top edge.
    const std::array<QPoint, 3> framePlace{QPoint(280, 510), QPoint(3450, 510), QPoint(280, 2610)};
    // What screen readers call the frame's controls: the group, then the control's tooltip. The
    // group goes by number, "第 1 グループ 時": "管理グループ 1 時" would be heard as one o'clock.
    const auto readerName = [g](const QString &tip) {
        return Group_Ordinal(g) + QLatin1Char(' ') + Spoken_Text(tip);
    };
    auto *frame = new QGroupBox(QStringLiteral(" 管理グループ %1 ").arg(g + 1), page);
    frame->setObjectName(indexedName("Frame1", g + 2));
    frame->setGeometry(SSTab1->designRect(framePlace[g].x(), framePlace[g].y(), 2895, 1935));
    Frame1[g + 2] = frame;

    auto *name = new QPlainTextEdit(frame);
    name->setObjectName(indexedName("Text1", g));
    name->setGeometry(Twips::rect(240, 360, 2415, 540));
    name->setFont(Design_Font(DesignFace::FixedGothic, 11.25, true));
    name->setToolTip(QStringLiteral(" 管理グループ名 "));
    name->setAccessibleName(readerName(name->toolTip()));
    // Tab goes on to the next control instead of being typed into the name; Enter still adds a
    // line.
    name->setTabChangesFocus(true);
    name->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    name->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Qt's default margin of 4 pixels would take room from the text in so low a box.
    name->document()->setDocumentMargin(1);
    whiteBackground(name->viewport());
    // The box draws its text in its own palette's colour, not its viewport's.
    QPalette text = name->palette();
    text.setColor(QPalette::Text, Qt::black);
    name->setPalette(text);
    Text1[g] = name;

    const QString dateTip = QStringLiteral(" ﾀｲﾏｰ電源 ON 日付 ");
    QLabel *date = valueLabel(frame, indexedName("Label2", g), Twips::rect(240, 1005, 1425, 300),
                              dateTip, readerName(dateTip));
    // Without tracking, moves arrive only while a mouse button is held, and the filter would miss
    // a plain hover.
    date->setMouseTracking(true); // the tooltip follows the date shown (eventFilter)
    date->installEventFilter(this);
    Label2[g] = date;

    auto *button = new QPushButton(frame);
    button->setObjectName(indexedName("Command2", g));
    button->setGeometry(Twips::rect(1800, 1000, 650, 300));
    button->setIcon(Picture_Icon({QStringLiteral(":/settings/calendar.png")}));
    button->setIconSize(QSize(16, 16));
    button->setToolTip(QStringLiteral(" 日付の設定 "));
    // The button shows only a picture, so its tooltip is the one text a reader's name can come
    // from.
    button->setAccessibleName(readerName(button->toolTip()));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter pressed
    // elsewhere could then open the calendar.
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, [this, g] { Command2_Click(g); });
    Command2[g] = button;

    // Group 1 uses Label1/UpDown1, group 2 Label4/UpDown2, group 3 Label5/UpDown3.
    std::array<std::array<QLabel *, 2> *, 3> labels{&Label1, &Label4, &Label5};
    // Pointers to the member arrays let one loop fill whichever set belongs to the group: g = 1, k
    // = 0 fills Label4[0] and UpDown2[0].
    std::array<std::array<UpDownSpinner *, 2> *, 3> spinners{&UpDown1, &UpDown2, &UpDown3};
    const std::array<const char *, 3> labelBase{"Label1", "Label4", "Label5"};
    const std::array<const char *, 3> spinnerBase{"UpDown1", "UpDown2", "UpDown3"};
    const std::array<QString, 2> unit{QStringLiteral("時"), QStringLiteral("分")};
    const std::array<int, 2> labelLeft{240, 1425};
    // Each spinner lies inside its label: the hour label spans 240 to 825 and its spinner 555 to
    // 795, leaving the left part for the digits.
    const std::array<int, 2> spinnerLeft{555, 1740};
    const std::array<int, 2> unitLeft{915, 2085};

    // A reference, not a copy: the change handling works on this pair for as long as the dialog
    // lives, and Load_Settings fills the same one later.
    TimeSpinPair &pair = m_timePairs[g];
    pair.settings = m_context.settings;
    for (int k = 0; k < 2; ++k) {
        const QString tip = Framed_By_Blanks(unit[k]);
        QLabel *label = valueLabel(frame, indexedName(labelBase[g], k),
                                   Twips::rect(labelLeft[k], 1415, 585, 300), tip, readerName(tip));
        (*labels[g])[k] = label;

        // Made after the label on purpose: of overlapping siblings the later one lies on top, so
        // the arrows stay visible and get the clicks.
        auto *spinner = new UpDownSpinner(frame);
        spinner->setObjectName(indexedName(spinnerBase[g], k));
        spinner->setGeometry(Twips::rect(spinnerLeft[k], 1445, 240, 240));
        spinner->setToolTip(tip);
        spinner->setAccessibleName(readerName(tip));
        (*spinners[g])[k] = spinner;

        auto *unitText = new QLabel(unit[k], frame);
        // Hour and minute alternate through the groups: the second group's minute text (g = 1, k =
        // 1) is Label3[3].
        unitText->setObjectName(indexedName("Label3", 2 * g + k));
        unitText->setGeometry(Twips::rect(unitLeft[k], 1445, 255, 225));
        unitText->setToolTip(tip);
        Label3[2 * g + k] = unitText;

        pair.label[k] = label;
        pair.spinner[k] = spinner;
    }
    // Comes last, when both labels, both spinners and the settings pointer are in the pair, since
    // a change of one spinner can carry over to the other. The stored times are loaded only
    // afterwards, when the spinners have their ranges.
    Connect_Time_Pair(pair);
}
