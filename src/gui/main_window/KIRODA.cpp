// The main window: its rows and frames, the load handler, closing, the exit command and the
// double-click target.
#include "main_window/KIRODA.h"

#include "design/DesignFonts.h"
#include "design/Twips.h"
#include "feedback/MessageBoxes.h"
#include "main_window/GroupFrame.h"
#include "main_window/MainWindowDesign.h"
#include "main_window/OctetBox.h"
#include "main_window/WindowSize.h"
#include "platform/KeyboardState.h"
#include "roster/HostRoster.h"
#include "settings/LoadedSettings.h"
#include "settings/NumericValue.h"
#include "settings/SettingReaders.h"
#include "settings/SettingsTable.h"
#include "system/SystemProbes.h"
#include "wake/DatagramEndpoint.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

#include <algorithm>
#include <cmath>
#include <cstdlib>

using namespace MainDesign;

namespace {
// A position of the design (twips from the top of the client area) within the central widget,
// which starts below the toolbar.
QRect centralRect(int left, int top, int width, int height)
{
    return Twips::rect(left, top - ToolbarHeight, width, height);
}
} // namespace

KIRODA::KIRODA(const AppContext &context, QWidget *parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                              Qt::WindowCloseButtonHint),
      m_context(context), m_keyboard(Make_Keyboard_State())
{
    setObjectName(QStringLiteral("KIRODA"));
    setWindowTitle(QStringLiteral("Kiroda for Windows"));
    // The exit command ends the process at once; nothing of the window runs any more.
    endProcess = [] {
        std::_Exit(0);
    };
    if (m_context.makeEndpoint)
        m_endpoint = m_context.makeEndpoint();

    createMenus();
    createToolbar();
    createRows();
    createStatusBar();
    connectCommands();
    installDoubleClickExit();
    qApp->installEventFilter(this); // key and focus events for the status bar indicators

    Timer1.setObjectName(QStringLiteral("Timer1"));
    Timer1.setTimerType(Qt::PreciseTimer);
    Timer1.setInterval(TimerIntervalMs);
    connect(&Timer1, &QTimer::timeout, this, &KIRODA::Timer1_Timer);

    Form_Load();
}

KIRODA::~KIRODA()
{
    qApp->removeEventFilter(this);
}

// ---------------------------------------------------------------------------------------------
// Rows and frames

void KIRODA::createRows()
{
    auto *background = new QWidget(this);
    background->setObjectName(QStringLiteral("Background"));
    background->setAutoFillBackground(true);
    QPalette grey = background->palette();
    grey.setColor(QPalette::Window, Grey);
    background->setPalette(grey);
    setCentralWidget(background);

    for (int g = 0; g < GroupCount; ++g) {
        auto *frame = new GroupFrame(background);
        frame->setObjectName(QStringLiteral("Frame1_%1").arg(g));
        frame->setGeometry(centralRect(FrameLeft[g], FrameTop, FrameWidth[g], FrameHeight));
        frame->setFont(Design_Font(DesignFace::ProportionalGothic, 9.75));
        // One palette for the frame and all its rows: white caption and "-" on grey, boxes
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
    }
    for (int i = 0; i < SlotCount; ++i)
        createRow(i);
    setTabOrderOfRows();
    for (int i = 0; i < SlotCount; ++i) {
        bindRowToRoster(i);
        connectFieldEntry(i);
    }
    installDragAreas();
}

// The one place where the widgets of row i are made.
void KIRODA::createRow(int i)
{
    QGroupBox *frame = Frame1[i / 10];
    const int rowTop = (i % 10) * RowPitch;
    const QFont boxFont = Design_Font(DesignFace::FixedGothic, 11.25, true);
    const QString macTip = QStringLiteral(" MAC アドレス ");

    auto *check = new QCheckBox(frame);
    check->setObjectName(QStringLiteral("Check1_%1").arg(i));
    check->setGeometry(Twips::rect(CheckLeft, CheckTop + rowTop, CheckWidth, CheckHeight));
    check->setToolTip(QStringLiteral(" 電源操作対象 ON/OFF "));
    Check1[i] = check;

    auto *name = new NameBox(frame);
    name->setObjectName(QStringLiteral("Text1_%1").arg(i));
    name->setGeometry(Twips::rect(NameLeft, NameTop + rowTop, NameWidth, NameHeight));
    name->setFont(boxFont);
    name->setToolTip(QStringLiteral(" コンピュータ名 "));
    name->setTextMargins(0, 0, 0, 0);
    Text1[i] = name;

    for (int j = 0; j < OctetCount; ++j) {
        auto *octet = new OctetBox(frame);
        octet->setObjectName(QStringLiteral("Text%1_%2").arg(j + 2).arg(i));
        octet->setGeometry(Twips::rect(OctetLeft[j], OctetTop + rowTop, OctetWidth, OctetHeight));
        octet->setFont(boxFont);
        octet->setMaxLength(HostRoster::OctetMaxLength);
        octet->setToolTip(macTip);
        octet->setTextMargins(0, 0, 0, 0);
        Octet[j][i] = octet;
    }

    const QFont dashFont = Design_Font(DesignFace::FixedGothic, 14.25, true);
    for (int k = 0; k < OctetCount - 1; ++k) {
        auto *dash = new QLabel(QStringLiteral("-"), frame);
        dash->setObjectName(QStringLiteral("Label1_%1").arg(5 * i + k));
        dash->setGeometry(Twips::rect(DashLeft[k], OctetTop + rowTop, DashWidth, DashHeight));
        dash->setFont(dashFont);
        dash->setAlignment(Qt::AlignCenter);
        dash->setToolTip(macTip);
        Label1[i][k] = dash;
    }
}

// Row by row: check box, name, six octets; the check box of row 0 comes last of all, after
// which the order wraps round to the name of row 0.
void KIRODA::setTabOrderOfRows()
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
}

// Every edit of a row goes into the roster at once, so the roster always equals the window.
void KIRODA::bindRowToRoster(int i)
{
    HostRoster *roster = m_context.roster;
    connect(Check1[i], &QCheckBox::toggled, this,
            [roster, i](bool on) { roster->SetCheck(i, on); });
    connect(Text1[i], &QLineEdit::textChanged, this,
            [roster, i](const QString &text) { roster->SetName(i, text); });
    for (int j = 0; j < OctetCount; ++j)
        connect(Octet[j][i], &QLineEdit::textChanged, this,
                [roster, i, j](const QString &text) { roster->SetOctet(i, j, text); });
}

// ---------------------------------------------------------------------------------------------
// Load

void KIRODA::Form_Load()
{
    Get_Appearance_Scheme();
    applyWindowSize();
    applyWindowPosition();
    for (int g = 0; g < GroupCount; ++g)
        showArmedState(g, m_context.settings->OptTimer[g] != QLatin1String("0"));
    loadRows();
    Show_Group_Names();
    showDateTime();
    refreshKeyIndicators();
    Timer1.start();
}

// The stored size is the outer size the window was designed with; the client area is that less
// the design's border, title and menu bar, and the menu bar of this toolkit sits on top of it.
void KIRODA::applyWindowSize()
{
    const LoadedSettings &s = *m_context.settings;
    const QSize outer =
        Main_Window_Outer_Twips(s.F_Width, s.F_Height, Get_OS_Name(), Appearance_Current);
    const int clientWidth = std::max(0, outer.width() - FrameAllowanceWidth);
    const int clientHeight = std::max(0, outer.height() - FrameAllowanceHeight);
    const int menuHeight = menuBar()->sizeHint().height();
    setFixedSize(Twips::toPixels(clientWidth), menuHeight + Twips::toPixels(clientHeight));
}

void KIRODA::applyWindowPosition()
{
    const LoadedSettings &s = *m_context.settings;
    double left = 0;
    double top = 0;
    if (Is_On(s.OptCent)) {
        const QSize outer =
            Main_Window_Outer_Twips(s.F_Width, s.F_Height, Get_OS_Name(), Appearance_Current);
        const QSize screen = Twips::screenSize();
        top = (screen.height() - outer.height()) / 2.0;
        left = (screen.width() - outer.width()) / 2.0;
    } else {
        top = Numeric_Value(s.O_Top);
        left = Numeric_Value(s.O_Left);
    }
    // Off-screen places are applied as stored; only numbers no screen could hold are bounded.
    const auto bounded = [](double twips) {
        return static_cast<int>(std::lround(std::clamp(twips, -1e9, 1e9)));
    };
    move(Twips::toPixels(bounded(left)), Twips::toPixels(bounded(top)));
}

void KIRODA::loadRows()
{
    const HostRoster &roster = *m_context.roster;
    for (int i = 0; i < SlotCount; ++i) {
        // Copy first: filling a box writes straight back into the roster slot.
        const HostSlot slot = roster.Slot(i);
        Check1[i]->setChecked(slot.check == 1);
        Text1[i]->setText(slot.name);
        for (int j = 0; j < OctetCount; ++j)
            Octet[j][i]->setText(slot.octets[j]);
    }
}

void KIRODA::Show_Group_Names()
{
    for (int g = 0; g < GroupCount; ++g) {
        const QString name = m_context.roster->GroupName(g);
        Frame1[g]->setTitle(name);
        Frame1[g]->setToolTip(name);
        m_toolbarButtons[6 + 2 * g]->setToolTip(name + QStringLiteral(" 電源 ON "));
        m_toolbarButtons[7 + 2 * g]->setToolTip(name + QStringLiteral(" ﾀｲﾏｰ電源 ON "));
        mnuFileGroup[g]->setTitle(name + QStringLiteral("(&%1)").arg(g + 1));
    }
}

// ---------------------------------------------------------------------------------------------
// Closing and exiting

void KIRODA::savePosition()
{
    const QRect frame = frameGeometry();
    LoadedSettings &s = *m_context.settings;
    const QString top = QString::number(Twips::fromPixels(frame.top()));
    const QString left = QString::number(Twips::fromPixels(frame.left()));
    Remember(*m_context.store, s, &LoadedSettings::O_Top, top);
    Remember(*m_context.store, s, &LoadedSettings::O_Left, left);
}

// Closing never asks and never cancels; the roster is not saved.
void KIRODA::closeEvent(QCloseEvent *event)
{
    savePosition();
    event->accept();
}

void KIRODA::mnuFileEnd_Click()
{
    savePosition();
    const BoxRequest question{QStringLiteral("「Kiroda for Windows」 を終了しますか？　"),
                              QStringLiteral("終了確認"), BoxIcon::Question, BoxButtons::OkCancel};
    if (m_context.boxes->show(this, question) == BoxAnswer::Ok)
        endProcess();
}

void KIRODA::Form_DblClick()
{
    if (Is_On(m_context.settings->OptDbl))
        mnuFileEnd_Click();
}
