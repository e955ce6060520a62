#include "settings_dialog/CALEND.h"

#include "accessibility/CaptionedLabel.h"
#include "design/DesignColours.h"
#include "design/DesignFonts.h"
#include "design/Twips.h"
#include "design/WindowChores.h"
#include "help/HelpViewer.h"
#include "settings_dialog/CalendarGroup.h"
#include "settings_dialog/SETTEI.h"
#include "system/Clock.h"
#include "system/DateTexts.h"

#include <QCalendarWidget>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

qint16 Calendar_Group = 0;

CALEND::CALEND(SETTEI &settingsDialog, const AppContext &context, QWidget *parent)
    : QDialog(parent, FixedDialogFlags), m_settingsDialog(settingsDialog), m_context(context)
{
    setObjectName(QStringLiteral("CALEND"));
    setWindowTitle(QStringLiteral("日付の設定 （ｶﾚﾝﾀﾞｰ形式）"));
    setModal(true);
    setFixedSize(Twips::size(5010, 5550));

    auto *prompt = new QLabel(QStringLiteral("日付を設定して、OKボタンを押して下さい。"), this);
    prompt->setObjectName(QStringLiteral("Label1(0)"));
    prompt->setGeometry(Twips::rect(60, 210, 4905, 255));
    prompt->setAlignment(Qt::AlignCenter);
    prompt->setFont(Design_Font(DesignFace::ProportionalGothic, 11.25));
    QPalette pal = prompt->palette();
    pal.setColor(QPalette::WindowText, QColor(255, 255, 0));
    prompt->setPalette(pal);
    Label1[0] = prompt;

    MonthView1 = new QCalendarWidget(this);
    MonthView1->setObjectName(QStringLiteral("MonthView1"));
    MonthView1->setGeometry(Twips::rect(683, 735, 3645, 4020));
    MonthView1->setLocale(QLocale(QLocale::Japanese, QLocale::Japan));
    MonthView1->setFirstDayOfWeek(Qt::Sunday);
    MonthView1->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    MonthView1->setFont(Design_Font(DesignFace::UiGothic, 9));
    // Every opening starts on today, whatever date the group's label holds.
    const QDate today = m_context.clock ? m_context.clock->now().date() : QDate::currentDate();
    MonthView1->setSelectedDate(today);
    // After a click on a day, Enter confirms that day.
    connect(MonthView1, &QCalendarWidget::clicked, this, [this] { Command1[0]->setFocus(); });
    nameCalendarForReaders();

    constexpr std::array<ButtonDesign, 3> buttons{{
        {u"OK", u" OK ", 455},
        {u"キャンセル", u" キャンセル ", 1855},
        {u"ヘルプ", u" ヘルプ ", 3265},
    }};
    Make_Button_Row(this, buttons, 5100, Command1, [this](int i) { Command1_Click(i); });
}

// The month calendar is named as the date label it sets ("第 2 グループ ﾀｲﾏｰ電源 ON 日付"); its
// month buttons, pictures only, say what they do. The calendar's parts are found by the names Qt
// gives them; a part that is not there is left alone.
void CALEND::nameCalendarForReaders()
{
    if (Calendar_Group < 0 || Calendar_Group >= static_cast<qint16>(m_settingsDialog.Label2.size()))
        return;
    const auto *label =
        qobject_cast<const CaptionedLabel *>(m_settingsDialog.Label2[Calendar_Group]);
    const QString date = label ? label->readerCaption() : QString();
    MonthView1->setAccessibleName(date);
    const struct
    {
        const char16_t *part;
        QString name;
    } parts[] = {
        {u"qt_calendar_calendarview", date},
        {u"qt_calendar_prevmonth", QStringLiteral("前の月")},
        {u"qt_calendar_nextmonth", QStringLiteral("次の月")},
        {u"qt_calendar_yearedit", QStringLiteral("年")},
    };
    for (const auto &[part, name] : parts) {
        if (auto *widget = MonthView1->findChild<QWidget *>(QString::fromUtf16(part)))
            widget->setAccessibleName(name);
    }
}

void CALEND::Command1_Click(int i)
{
    switch (i) {
    case 0:
        if (Calendar_Group >= 0 &&
            Calendar_Group < static_cast<qint16>(m_settingsDialog.Label2.size()))
            m_settingsDialog.Label2[Calendar_Group]->setText(
                Short_Date_Text(MonthView1->selectedDate()));
        accept();
        break;
    case 1:
        reject();
        break;
    case 2:
        // The dates are set on the settings dialog's 初期設定 tab; its help topic explains them.
        if (m_context.help)
            m_context.help->Show_Topic(this, HelpViewer::TopicInitialTab);
        break;
    default:
        break;
    }
}

void CALEND::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), DesignColour::Grey);
}

void CALEND::showEvent(QShowEvent *event)
{
    Centre_Window(this, CentreOn::Screen);
    QDialog::showEvent(event);
}
