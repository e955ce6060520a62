#include "splash/INITDISP.h"

#include "design/DesignColours.h"
#include "design/DesignFonts.h"
#include "design/Pictures.h"
#include "design/ShadowText.h"
#include "design/Twips.h"
#include "design/WindowChores.h"
#include "system/ProgramIdentity.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>

INITDISP::INITDISP(QWidget *parent, int displayMs)
    : QDialog(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("INITDISP"));
    setModal(true);
    setFixedSize(Twips::size(7965, 3675));
    Paint_Grey_Background(this);
    setCursor(Qt::WaitCursor);

    const auto placeText = [this](const QString &name, const QString &text, const QFont &font,
                                  const QColor &colour, int shadowTwips, int x, int y) {
        auto *line = new ShadowText(text, font, colour, shadowTwips, this);
        line->setObjectName(name);
        line->placeAt(x, y);
    };
    placeText(QStringLiteral("productName"), QStringLiteral("Kiroda"),
              Design_Font(DesignFace::Serif, 72, true), DesignColour::Yellow, 150, 2010, 300);
    placeText(QStringLiteral("versionLine"), Version_Text(), Design_Font(DesignFace::Serif, 18),
              DesignColour::PaleYellow, 30, 420, 1290);
    placeText(QStringLiteral("platformLine"), QStringLiteral("for     Windows 2000/XP/Vista"),
              Design_Font(DesignFace::Serif, 20.25), DesignColour::Yellow, 30, 1335, 1860);

    Timer1.setSingleShot(true);
    Timer1.setTimerType(Qt::PreciseTimer); // a coarse timer may fire up to 5% early
    Timer1.setInterval(displayMs);
    connect(&Timer1, &QTimer::timeout, this, &INITDISP::Timer1_Timer);
}

void INITDISP::showEvent(QShowEvent *event)
{
    Centre_Window(this, CentreOn::Screen);
    QDialog::showEvent(event);
    if (!Timer1.isActive() && !m_timerFired)
        Timer1.start();
}

int INITDISP::exec()
{
    // Our own loop, not QDialog's: should the timer fire while the window is still being shown
    // (a busy machine), QDialog::exec would go on to wait for a window that has already closed.
    QEventLoop loop;
    connect(this, &QDialog::finished, &loop, &QEventLoop::quit);
    show();
    if (!m_timerFired)
        loop.exec(QEventLoop::DialogExec);
    return result();
}

void INITDISP::Timer1_Timer()
{
    m_timerFired = true;
    QDialog::done(Accepted);
}

void INITDISP::closeEvent(QCloseEvent *event)
{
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

void INITDISP::done(int result)
{
    if (m_timerFired)
        QDialog::done(result);
}

// The dialog border, the white frame and separator line, and the program icon; the three
// lines of text are ShadowText children.
void INITDISP::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(64, 64, 64), 2));
    p.drawRect(rect().adjusted(1, 1, -1, -1));
    p.setRenderHint(QPainter::Antialiasing, false); // crisp one-pixel white lines
    p.setPen(QPen(Qt::white, 1));
    const QPoint topLeft = Twips::point(90, 90), bottomRight = Twips::point(7860, 3570);
    p.drawLine(topLeft, QPoint(bottomRight.x(), topLeft.y()));
    p.drawLine(QPoint(bottomRight.x(), topLeft.y()), bottomRight);
    p.drawLine(bottomRight, QPoint(topLeft.x(), bottomRight.y()));
    p.drawLine(QPoint(topLeft.x(), bottomRight.y()), topLeft);
    p.drawLine(Twips::point(240, 3060), Twips::point(7740, 3060));

    Picture_Icon({QStringLiteral(":/icons/kiroda.png")}).paint(&p, Twips::rect(870, 690, 480, 480));
}
