/*
 * A modal, frameless splash that closes by its own timer. The first show starts Timer1, and its
 * timeout sets m_timerFired and ends the dialog with Accepted; until then closeEvent, reject and
 * done refuse every other way out. The picture is painted by hand at positions given in twips.
 */
#include "app/INITDISP.h"

#include "ui/platform/DesignFonts.h"
#include "ui/platform/Twips.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>

namespace {
const QColor Grey(128, 128, 128);
const QColor Yellow(255, 255, 0);
const QColor PaleYellow(255, 255, 192);

// A text with a black copy of itself offset down and to the right as its shadow.
void drawShadowed(QPainter &p, const QFont &font, const QColor &colour, int xTwips, int yTwips,
                  int shadowTwips, const QString &text)
{
    p.setFont(font);
    // yTwips is the top of the text, but drawText takes the baseline, hence the added ascent.
    const QPoint at = Twips::point(xTwips, yTwips) + QPoint(0, QFontMetrics(font).ascent());
    const int shadow = Twips::toPixels(shadowTwips);
    p.setPen(Qt::black);
    p.drawText(at + QPoint(shadow, shadow), text);
    p.setPen(colour);
    p.drawText(at, text);
}
} // namespace

INITDISP::INITDISP(QWidget *parent, int displayMs)
    : QDialog(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("INITDISP"));
    setModal(true);
    // A twip is 1/1440 inch, so at 96 dpi this is 531 by 245 pixels.
    setFixedSize(Twips::size(7965, 3675));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Grey);
    setPalette(pal);
    setCursor(Qt::WaitCursor);

    Timer1.setSingleShot(true);
    Timer1.setTimerType(Qt::PreciseTimer); // a coarse timer may fire up to 5% early
    Timer1.setInterval(displayMs);
    connect(&Timer1, &QTimer::timeout, this, &INITDISP::Timer1_Timer);
}

void INITDISP::showEvent(QShowEvent *event)
{
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    QDialog::showEvent(event);
    // A repeated show event neither restarts a running timer nor starts one that has fired, so the
    // time counts from the first show.
    if (!Timer1.isActive() && !m_timerFired)
        Timer1.start();
}

void INITDISP::Timer1_Timer()
{
    // Set before closing, since the overrides below let a close through only once it is true.
    m_timerFired = true;
    QDialog::done(Accepted);
}

void INITDISP::closeEvent(QCloseEvent *event)
{
    // An ignored close event leaves the window open.
    if (m_timerFired)
        event->accept();
    else
        event->ignore();
}

void INITDISP::keyPressEvent(QKeyEvent *event)
{
    event->accept(); // no key closes the splash, Esc included
}

void INITDISP::reject()
{
    if (m_timerFired)
        QDialog::reject();
}

// QDialog's accept() and reject() both end in done(), so this check covers them too.
void INITDISP::done(int result)
{
    if (m_timerFired)
        QDialog::done(result);
}

void INITDISP::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    // The dialog border, then the white frame and the separator line.
    p.setPen(QPen(QColor(64, 64, 64), 2));
    // A pen 2 wide reaches 1 to each side of its line; the inset of 1 keeps the border inside the
    // widget.
    p.drawRect(rect().adjusted(1, 1, -1, -1));
    p.setPen(QPen(Qt::white, 1));
    // Two corners, not a corner and a size: the frame stays 90 twips from the left and top, 105
    // from the right and bottom.
    p.drawRect(QRect(Twips::point(90, 90), Twips::point(7860, 3570)));
    p.drawLine(Twips::point(240, 3060), Twips::point(7740, 3060));

    QIcon(QStringLiteral(":/icons/kiroda.svg")).paint(&p, Twips::rect(870, 690, 480, 480));

    // The last three numbers are left, top and shadow offset; 150 twips are 10 pixels at 96 dpi.
    drawShadowed(p, Design_Font(DesignFace::Serif, 72, true), Yellow, 2010, 300, 150,
                 QStringLiteral("Kiroda"));
    drawShadowed(p, Design_Font(DesignFace::Serif, 18), PaleYellow, 420, 1290, 30,
                 QStringLiteral("Ver.2.1.0"));
    drawShadowed(p, Design_Font(DesignFace::Serif, 20.25), Yellow, 1335, 1860, 30,
                 QStringLiteral("for     Windows 2000/XP/Vista"));
}
