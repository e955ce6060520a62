#include "main_window/RosterRows.h"

#include "design/DesignFonts.h"
#include "design/TextsAsTyped.h"
#include "design/Twips.h"
#include "design/WindowChores.h"
#include "main_window/MainWindowDesign.h"
#include "main_window/OctetBox.h"
#include "main_window/RosterReaderNames.h"
#include "roster/HostRoster.h"
#include "system/FramingBlanks.h"

#include <QCheckBox>

using namespace MainDesign;

namespace {
const QString MacToolTip = QStringLiteral(" MAC アドレス ");

// A position of the design (twips from the top of the client area) within the background, which
// starts below the toolbar.
QRect centralRect(int left, int top, int width, int height)
{
    return Twips::rect(left, top - ToolbarHeight, width, height);
}
} // namespace

RosterRows::RosterRows(QWidget *window, HostRoster &roster)
    : m_roster(roster), m_background(new QWidget(window))
{
    QWidget *background = m_background;
    background->setObjectName(QStringLiteral("Background"));
    Paint_Grey_Background(background);

    const QFont captionFont = Design_Font(DesignFace::ProportionalGothic, 9.75);
    const QFont boxFont = Design_Font(DesignFace::FixedGothic, 11.25, true);
    for (int g = 0; g < GroupCount; ++g) {
        auto *frame = new GroupFrame(background);
        frame->setObjectName(QStringLiteral("Frame1_%1").arg(g));
        frame->setGeometry(centralRect(FrameLeft[g], FrameTop, FrameWidth[g], FrameHeight));
        // Font and palette are set once here, before the rows are made, and every box of the
        // frame's rows takes them from the frame as it is made.
        frame->setCaptionFont(captionFont);
        frame->setFont(boxFont);
        // One palette for the frame and all its rows: white caption and dashes on grey, boxes
        // black on white.
        QPalette pal = frame->palette();
        pal.setColor(QPalette::Window, Grey);
        pal.setColor(QPalette::WindowText, Qt::white);
        pal.setColor(QPalette::Base, Qt::white);
        pal.setColor(QPalette::Text, Qt::black);
        pal.setColor(QPalette::Dark, QColor(64, 64, 64));
        pal.setColor(QPalette::Light, QColor(192, 192, 192));
        frame->setPalette(pal);
        Frame1[g] = frame;
        placeDashes(g);
    }
    for (int i = 0; i < SlotCount; ++i)
        createRow(i);
    setTabOrder();
    Describe_Roster_Controls(*this);
    for (int i = 0; i < SlotCount; ++i) {
        bindToRoster(i);
        connectFieldEntry(i);
    }
}

// The one place where the widgets of row i are made.
void RosterRows::createRow(int i)
{
    GroupFrame *frame = Frame1[i / 10];
    const int rowTop = (i % 10) * RowPitch;

    auto *check = new QCheckBox(frame);
    check->setObjectName(QStringLiteral("Check1_%1").arg(i));
    check->setGeometry(Twips::rect(CheckLeft, CheckTop + rowTop, CheckWidth, CheckHeight));
    check->setToolTip(QStringLiteral(" 電源操作対象 ON/OFF "));
    Check1[i] = check;

    auto *name = new NameBox(frame);
    name->setObjectName(QStringLiteral("Text1_%1").arg(i));
    name->setGeometry(Twips::rect(NameLeft, NameTop + rowTop, NameWidth, NameHeight));
    name->setToolTip(QStringLiteral(" コンピュータ名 "));
    Text1[i] = name;

    for (int j = 0; j < OctetCount; ++j) {
        auto *octet = new OctetBox(frame);
        octet->setObjectName(QStringLiteral("Text%1_%2").arg(j + 2).arg(i));
        octet->setGeometry(Twips::rect(OctetLeft[j], OctetTop + rowTop, OctetWidth, OctetHeight));
        octet->setToolTip(MacToolTip);
        Octet[j][i] = octet;
    }
}

// The "-" after octet k of slot i, where its frame paints it.
QRect RosterRows::Label1(int i, int k)
{
    const int rowTop = (i % 10) * RowPitch;
    return Twips::rect(DashLeft[k], OctetTop + rowTop, DashWidth, DashHeight);
}

// The frame's dashes in the order of the design's control array: Label1(5i + k).
void RosterRows::placeDashes(int g)
{
    GroupFrame::Dashes dashes{
        QStringLiteral("-"), Design_Font(DesignFace::FixedGothic, 14.25, true), MacToolTip, {}};
    const auto [first, last] = HostRoster::GroupRange(g);
    for (int i = first; i <= last; ++i) {
        for (int k = 0; k < DashesPerRow; ++k)
            dashes.places.push_back(Label1(i, k));
    }
    Frame1[g]->setDashes(std::move(dashes));
}

// Row by row: check box, name, six octets; the check box of row 0 comes last of all, after
// which the order wraps round to the name of row 0. The window opens with the focus at the start
// of the order, so that the first keys typed go into the first name box.
void RosterRows::setTabOrder()
{
    QList<QWidget *> order;
    for (int i = 0; i < SlotCount; ++i) {
        if (i > 0)
            order.append(Check1[i]);
        order.append(Text1[i]);
        for (int j = 0; j < OctetCount; ++j)
            order.append(Octet[j][i]);
    }
    order.append(Check1[0]);
    for (int n = 1; n < order.size(); ++n)
        QWidget::setTabOrder(order[n - 1], order[n]);
    // The window is not shown yet: the box takes the focus (and T_Index follows) when the window
    // is first activated.
    order.first()->setFocus();
}

// Every edit of a row goes into the roster at once, so the roster always equals the window.
void RosterRows::bindToRoster(int i)
{
    HostRoster *roster = &m_roster;
    connect(Check1[i], &QCheckBox::toggled, this,
            [roster, i](bool on) { roster->SetCheck(i, on); });
    connect(Text1[i], &QLineEdit::textChanged, this,
            [roster, i](const QString &text) { roster->SetName(i, text); });
    for (int j = 0; j < OctetCount; ++j)
        connect(Octet[j][i], &QLineEdit::textChanged, this,
                [roster, i, j](const QString &text) { roster->SetOctet(i, j, text); });
}

void RosterRows::loadRows()
{
    const HostRoster &roster = m_roster;
    for (int i = 0; i < SlotCount; ++i) {
        // Copy first: filling a box writes straight back into the roster slot.
        const HostSlot slot = roster.Slot(i);
        Check1[i]->setChecked(slot.check == 1);
        Text1[i]->setText(slot.name);
        for (int j = 0; j < OctetCount; ++j)
            Octet[j][i]->setText(slot.octets[j]);
    }
}

void RosterRows::showGroupNames()
{
    for (int g = 0; g < GroupCount; ++g) {
        const QString &name = m_roster.GroupName(g);
        Frame1[g]->setTitle(Caption_As_Typed(name));
        Frame1[g]->setToolTip(name);
    }
    Name_Roster_Controls(*this, m_roster);
}

void RosterRows::connectFieldEntry(int i)
{
    NameBox *name = Text1[i];
    connect(name, &NameBox::gotFocus, this, [this, i] { Text1_GotFocus(i); });
    connect(name, &NameBox::hovered, this, [this, i] { Text1_MouseMove(i); });
    connect(name, &NameBox::pressed, this, [this, i] { emit namePressed(i); });
    connect(name, &NameBox::rowDraggedOver, this, [this, i] { emit nameDraggedOver(i); });
    connect(name, &NameBox::rowDropped, this,
            [this, i](int source) { emit rowDropped(source, i); });
    // Any change of the box's state, the program's own included (the load, the deletes, a
    // drop), makes this the current row, as a click does.
    connect(Check1[i], &QCheckBox::toggled, this, [this, i] { Check1_Click(i); });
}

void RosterRows::Text1_GotFocus(int i)
{
    m_tIndex = static_cast<qint16>(i);
}

void RosterRows::Check1_Click(int i)
{
    m_tIndex = static_cast<qint16>(i);
}

// Panel 1 shows the name under the pointer and keeps it when the pointer leaves; an empty box
// clears the panel but leaves its tooltip as it was.
void RosterRows::Text1_MouseMove(int i)
{
    const QString name = Text1[i]->text();
    if (!name.isEmpty())
        Text1[i]->setToolTip(Framed_By_Blanks(name));
    emit hint(name);
}
