#include "about/INFO_VER.h"

#include "about/AuthorLinks.h"
#include "about/LinkLabel.h"
#include "about/LinkOpener.h"
#include "design/DesignColours.h"
#include "design/DesignFonts.h"
#include "design/Pictures.h"
#include "design/ShadowText.h"
#include "design/Twips.h"
#include "design/WindowChores.h"
#include "feedback/MessageBoxes.h"
#include "system/FramingBlanks.h"
#include "system/ProgramIdentity.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QUrl>

const QColor INFO_VER::PaleGreen(192, 255, 192);
const QColor INFO_VER::BrightGreen(0, 255, 0);

namespace {
// The window, 6375 x 4125 twips, framed 90 twips in; the separator between the product lines
// (with the OK button) and the links.
constexpr int WidthTwips = 6375;
constexpr int HeightTwips = 4125;
constexpr int FrameLeft = 90, FrameTop = 90, FrameRight = 6270, FrameBottom = 4020;
constexpr int SeparatorY = 2190, SeparatorLeft = 240, SeparatorRight = 6120;

bool isMailLink(int index)
{
    return index == 10 || index == 11;
}

bool isWebLink(int index)
{
    return index >= 12 && index <= 14;
}
} // namespace

INFO_VER::INFO_VER(const AppContext &context, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      m_context(context)
{
    setObjectName(QStringLiteral("INFO_VER"));
    setWindowTitle(QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報"));
    setFixedSize(Twips::size(WidthTwips, HeightTwips));
    Paint_Grey_Background(this);
    setMouseTracking(true); // a move over the background puts the links back to pale green

    auto *icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("iconPicture"));
    icon->setGeometry(Twips::rect(930, 420, 480, 480));
    icon->setPixmap(Picture_Icon({QStringLiteral(":/icons/kiroda.png")})
                        .pixmap(icon->size(), devicePixelRatioF()));

    const auto placeText = [this](const QString &name, const QString &text, const QFont &font,
                                  const QColor &colour, int shadowTwips, int x, int y,
                                  int maxWidth = 0) {
        auto *line = new ShadowText(text, font, colour, shadowTwips, this);
        line->setObjectName(name);
        line->placeAt(x, y, maxWidth);
    };
    placeText(QStringLiteral("productName"), QStringLiteral("Kiroda"),
              Design_Font(DesignFace::Serif, 48, true), DesignColour::Yellow, 120, 1980, 300);
    placeText(QStringLiteral("versionLine"), Version_Text(), Design_Font(DesignFace::Serif, 14.25),
              DesignColour::PaleYellow, 30, 630, 930);
    placeText(QStringLiteral("platformLine"), QStringLiteral("for    Windows 2000/XP/Vista"),
              Design_Font(DesignFace::Serif, 15.75), DesignColour::Yellow, 30, 420, 1380,
              4620 - 420 - 60); // ends short of the OK button

    const QString mail = Author_Mail_Address();
    const QString web = Author_Web_Page();
    const struct
    {
        QString text;
        int y;
    } links[] = {
        {QStringLiteral("E-Mail Address："), 2475},
        {mail, 2700},
        {QStringLiteral("URL Address："), 3120},
        {Web_Page_Host_Part(web), 3345},
        {Web_Page_Path_Part(web), 3570},
    };
    const QFont linkFont = Design_Font(DesignFace::Serif, 11.25, false, true);
    for (int index = FirstLink; index <= LastLink; ++index) {
        auto *label = new LinkLabel(index, links[index - FirstLink].text, this);
        label->setFont(linkFont);
        label->setColour(PaleGreen);
        label->setToolTip(Framed_By_Blanks(isMailLink(index) ? mail : web));
        // A reader says the text, "link", and then which link it is and where it leads.
        label->setAccessibleDescription(isMailLink(index)
                                            ? QStringLiteral("メールのリンク、") + mail
                                            : QStringLiteral("Web ページのリンク、") + web);
        label->move(Twips::point(630, links[index - FirstLink].y));
        label->adjustSize();
        connect(label, &LinkLabel::mouseMoved, this, &INFO_VER::Label1_MouseMove);
        connect(label, &LinkLabel::clicked, this, &INFO_VER::Label1_Click);
        m_links[index - FirstLink] = label;
    }

    Command1 = new QPushButton(QStringLiteral("OK"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setToolTip(QStringLiteral(" OK "));
    Command1->setFont(Design_Font(DesignFace::UiGothic, 9));
    Command1->setGeometry(Twips::rect(4620, 1590, 1300, 300));
    Command1->setDefault(true);
    connect(Command1, &QPushButton::clicked, this, &INFO_VER::Command1_Click);

    m_frameLines = {
        QLine(Twips::point(FrameLeft, FrameTop), Twips::point(FrameRight, FrameTop)),
        QLine(Twips::point(FrameRight, FrameTop), Twips::point(FrameRight, FrameBottom)),
        QLine(Twips::point(FrameLeft, FrameBottom), Twips::point(FrameRight, FrameBottom)),
        QLine(Twips::point(FrameLeft, FrameTop), Twips::point(FrameLeft, FrameBottom)),
        QLine(Twips::point(SeparatorLeft, SeparatorY), Twips::point(SeparatorRight, SeparatorY)),
    };
}

QLabel *INFO_VER::Label1(int index) const
{
    if (index < FirstLink || index > LastLink)
        return nullptr;
    return m_links[index - FirstLink];
}

void INFO_VER::showEvent(QShowEvent *event)
{
    Centre_Window(this, CentreOn::WorkArea);
    QDialog::showEvent(event);
}

void INFO_VER::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setPen(QPen(Qt::white, 1));
    p.drawLines(m_frameLines);
}

bool INFO_VER::onFrame(QPoint pos) const
{
    for (const QLine &line : m_frameLines) {
        if (QRect(line.p1(), line.p2()).normalized().adjusted(-1, -1, 1, 1).contains(pos))
            return true;
    }
    return false;
}

// Moves over the link labels arrive at Label1_MouseMove. Qt drops plain moves over the other
// children (button, icon, product lines: they do not track the mouse), so what reaches the box
// is a move over the background; the frame lines, drawn on it, leave the colours as they are
// too. The child test keeps that so should a child ever track the mouse and pass moves on.
void INFO_VER::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    if (childAt(pos) || onFrame(pos))
        return;
    Form_MouseMove();
}

void INFO_VER::lightUp(int first, int last)
{
    for (int index = FirstLink; index <= LastLink; ++index)
        m_links[index - FirstLink]->setColour(index >= first && index <= last ? BrightGreen
                                                                              : PaleGreen);
}

void INFO_VER::Label1_MouseMove(int index)
{
    if (isMailLink(index))
        lightUp(10, 11);
    else if (isWebLink(index))
        lightUp(12, 14);
}

void INFO_VER::Form_MouseMove()
{
    lightUp(0, -1);
}

// The box stays open after a link is followed; the mail program or browser runs on its own.
void INFO_VER::Label1_Click(int index)
{
    LinkOpener *links = m_context.links;
    if (isMailLink(index)) {
        if (links && links->hasMailProgram()) {
            links->open(QUrl(QStringLiteral("mailto:") + Author_Mail_Address()));
        } else {
            m_context.boxes->inform(
                this, QStringLiteral("「Outlook Express」 が ｲﾝｽﾄｰﾙ されていません。"),
                QStringLiteral("OE ｲﾝｽﾄｰﾙ 確認"), BoxIcon::Exclamation);
        }
    } else if (isWebLink(index)) {
        // The desktop's default browser, whatever the system is called: the fixed Windows
        // browser paths mean nothing here.
        if (links && links->hasWebBrowser()) {
            links->open(QUrl::fromUserInput(Author_Web_Page()));
        } else {
            m_context.boxes->inform(
                this, QStringLiteral("「Internet Explorer」 が ｲﾝｽﾄｰﾙ されていません。"),
                QStringLiteral("IE ｲﾝｽﾄｰﾙ 確認"), BoxIcon::Exclamation);
        }
    }
}

void INFO_VER::Command1_Click()
{
    accept();
}
