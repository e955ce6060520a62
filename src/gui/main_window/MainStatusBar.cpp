#include "main_window/MainStatusBar.h"

#include "design/Twips.h"
#include "main_window/MainWindowDesign.h"
#include "system/SystemProbes.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>

#include <algorithm>

MainStatusBar::MainStatusBar(QWidget *parent) : QStatusBar(parent)
{
    setObjectName(QStringLiteral("StatusBar1"));
    setSizeGripEnabled(false); // the window has a fixed size
    setFixedHeight(Twips::toPixels(MainDesign::StatusBarHeight));

    // One strip of panels, side by side at their design widths.
    auto *strip = new QWidget(this);
    auto *layout = new QHBoxLayout(strip);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (int number = 1; number <= PanelCount; ++number) {
        auto *label = new QLabel(strip);
        label->setObjectName(QStringLiteral("StatusBar1_Panel%1").arg(number));
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setFixedWidth(Twips::toPixels(MainDesign::PanelWidth[number - 1]));
        label->setAlignment(number == 1 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
        label->setIndent(2);
        label->setTextFormat(Qt::PlainText); // panel 1 shows a name as typed
        layout->addWidget(label);
        m_panels[number] = label;
    }
    layout->addStretch(1);
    addWidget(strip, 1);
}

QLabel *MainStatusBar::panel(int number) const
{
    if (number < 1 || number > PanelCount)
        return nullptr;
    return m_panels[number];
}

void MainStatusBar::showHint(const QString &text)
{
    m_panels[1]->setText(text);
}

void MainStatusBar::showKeys(bool capsLock, bool insertMode)
{
    // Called at every key and focus event of the window: a panel is touched only when it changes.
    showInPanel(2, capsLock ? QStringLiteral("CAPS") : QString());
    showInPanel(3, insertMode ? QStringLiteral("INS") : QString());
}

void MainStatusBar::showDateTime()
{
    showInPanel(4, Today_String);
    showInPanel(5, Now_Time_String);
}

void MainStatusBar::showInPanel(int number, const QString &text)
{
    if (m_panels[number]->text() == text)
        return;
    m_panels[number]->setText(text);
    fitPanels();
}

void MainStatusBar::changeEvent(QEvent *event)
{
    QStatusBar::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        fitPanels();
}

// The design's widths hold the texts in the design's font; a desktop set to a larger one (a
// dark theme's tool, a larger font for reading) would cut the date to "026/12/2".
void MainStatusBar::fitPanels()
{
    int taken = 0;
    for (int number = 2; number <= PanelCount; ++number) {
        QLabel *label = m_panels[number];
        const QMargins margins = label->contentsMargins();
        const int needs = label->fontMetrics().horizontalAdvance(label->text()) +
                          2 * label->frameWidth() + margins.left() + margins.right() +
                          2 * label->margin();
        const int design = Twips::toPixels(MainDesign::PanelWidth[number - 1]);
        const int width = std::max(design, needs);
        label->setFixedWidth(width);
        taken += width - design;
    }
    m_panels[1]->setFixedWidth(Twips::toPixels(MainDesign::PanelWidth[0]) - taken);
}
