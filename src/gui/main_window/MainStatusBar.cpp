// The status bar StatusBar1: panel 1 the hint text, 2 the Caps Lock indicator, 3 the insert-mode
// indicator, 4 today's date and 5 the time.
#include "main_window/KIRODA.h"

#include "design/Twips.h"
#include "main_window/MainWindowDesign.h"
#include "platform/KeyboardState.h"
#include "system/SystemProbes.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStatusBar>

void KIRODA::createStatusBar()
{
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false); // the window has a fixed size
    StatusBar1->setFixedHeight(Twips::toPixels(MainDesign::StatusBarHeight));
    setStatusBar(StatusBar1);

    // One strip of panels, side by side at their design widths.
    auto *strip = new QWidget(StatusBar1);
    auto *layout = new QHBoxLayout(strip);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (int panel = 1; panel <= StatusPanelCount; ++panel) {
        auto *label = new QLabel(strip);
        label->setObjectName(QStringLiteral("StatusBar1_Panel%1").arg(panel));
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setFixedWidth(Twips::toPixels(MainDesign::PanelWidth[panel - 1]));
        label->setAlignment(panel == 1 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
        label->setIndent(2);
        layout->addWidget(label);
        m_panels[panel] = label;
    }
    layout->addStretch(1);
    StatusBar1->addWidget(strip, 1);
}

QLabel *KIRODA::StatusPanel(int panel) const
{
    if (panel < 1 || panel > StatusPanelCount)
        return nullptr;
    return m_panels[panel];
}

void KIRODA::showDateTime()
{
    m_panels[4]->setText(Today_String);
    m_panels[5]->setText(Now_Time_String);
}

void KIRODA::refreshKeyIndicators()
{
    m_panels[2]->setText(m_keyboard->capsLockOn() ? QStringLiteral("CAPS") : QString());
    m_panels[3]->setText(m_insertMode ? QStringLiteral("INS") : QString());
}
