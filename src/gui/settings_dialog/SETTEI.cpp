/*
 * Builds the settings dialog, fills its controls from the loaded settings and answers its buttons.
 * The constructor makes both tabs before it calls Load_Settings, because loading writes straight
 * into their controls. OK then saves both tabs and closes, Apply saves the tab in front and stays
 * open, and Cancel closes without saving. A group's calendar button passes its number through
 * Calendar_Group to a modal CALEND, which writes the picked date back into that group's Label2.
 */
#include "settings_dialog/SETTEI.h"

#include "design/DesignColours.h"
#include "design/DesignFonts.h"
#include "design/Twips.h"
#include "design/WindowChores.h"
#include "help/HelpViewer.h"
#include "settings/LoadedSettings.h"
#include "settings/SettingReaders.h"
#include "settings/SettingsStore.h"
#include "settings_dialog/CALEND.h"
#include "settings_dialog/CalendarGroup.h"
#include "settings_dialog/DesignTabWidget.h"
#include "system/FramingBlanks.h"

#include <QCheckBox>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

SETTEI::SETTEI(const AppContext &context, QWidget *mainWindow, QWidget *parent)
    : QDialog(parent, FixedDialogFlags), m_mainWindow(mainWindow), m_context(context)
{
    setObjectName(QStringLiteral("SETTEI"));
    setWindowTitle(QStringLiteral("各種設定"));
    setFont(Design_Font(DesignFace::UiGothic, 9));
    setFixedSize(Twips::size(6900, 5430));

    SSTab1 = new DesignTabWidget(6645, 4815, 520, this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SSTab1->move(Twips::point(120, 120));
    Build_Environment_Tab(SSTab1->addDesignPage(QStringLiteral("環境設定")));
    Build_Initial_Tab(SSTab1->addDesignPage(QStringLiteral("初期設定")));

    constexpr std::array<ButtonDesign, 4> buttons{{
        {u"OK", u" OK ", 677},
        {u"キャンセル", u" キャンセル ", 2087},
        {u"適用(&A)", u" 適用 ", 3497},
        {u"ヘルプ", u" ヘルプ ", 4907},
    }};
    Make_Button_Row(this, buttons, 5040, Command1, [this](int i) { Command1_Click(i); });

    Load_Settings();
}

void SETTEI::Load_Settings()
{
    const LoadedSettings &s = *m_context.settings;
    Check1[0]->setChecked(Is_On(s.OptLogo));
    Check1[1]->setChecked(Is_On(s.OptDbl));
    Check1[2]->setChecked(Is_On(s.OptCent));
    Check1[3]->setChecked(Is_On(s.OptLAct));

    // The last tab is reopened whatever OptLAct says; OptLAct only decides whether it is saved.
    SSTab1->setCurrentIndex(Stored_Tab_Index(s.OptLATab));

    // The readers return only 0 .. 2, so their results can index the option arrays unchecked.
    const qint16 n = Stored_Copy_Mode(s.OptInfo_Copy);
    Option2[n]->setChecked(true);
    // The button's toggled handler sets C_Index too, but only when the state changes; this line
    // holds in either case.
    C_Index = n;
    const qint16 m = Stored_Delete_Mode(s.OptInfo_Del);
    Option1[m]->setChecked(true);
    S_Index = m;

    for (int g = 0; g < 3; ++g)
        Text1[g]->setPlainText(Trim_Blanks(s.OptGroupName[g]));
    for (int g = 0; g < 3; ++g)
        Label2[g]->setText(s.OptHiduke[g]);
    // OptTime is flat, hour before minute for each group: the third group (g = 2) takes entries 4
    // and 5.
    for (int g = 0; g < 3; ++g)
        Load_Time_Pair(m_timePairs[g], s.OptTime[2 * g], s.OptTime[2 * g + 1]);

    Check2->setChecked(Is_On(s.OptRel));
}

void SETTEI::Command1_Click(int i)
{
    switch (i) {
    case 0: {
        // OK and Apply are saves the user asks for: a failure to write is told every time.
        SettingsStore::Batch asked(*m_context.store, SaveOrigin::User);
        Save_Environment_Tab();
        Save_Initial_Tab();
        // Ended by hand, so that the batch does not stay open across the closing of the dialog.
        asked.close();
        close();
        break;
    }
    case 1:
        close();
        break;
    case 2: {
        SettingsStore::Batch asked(*m_context.store, SaveOrigin::User);
        // Edits on the other tab stay unsaved in its controls until OK, or until Apply is pressed
        // there.
        if (SSTab1->currentIndex() == EnvironmentTab)
            Save_Environment_Tab();
        else
            Save_Initial_Tab();
        break;
    }
    case 3:
        if (m_context.help) {
            m_context.help->Show_Topic(this, SSTab1->currentIndex() == EnvironmentTab
                                                 ? HelpViewer::TopicEnvironmentTab
                                                 : HelpViewer::TopicInitialTab);
        }
        break;
    default:
        break;
    }
}

void SETTEI::Command2_Click(int g)
{
    // Set before CALEND is built: its constructor names the calendar after this group, and its OK
    // picks the label by it.
    Calendar_Group = static_cast<qint16>(g);
    CALEND calendar(*this, m_context, this);
    // The result is not needed: only OK in the calendar touches the label, and a cancel leaves the
    // old date.
    calendar.exec();
}

void SETTEI::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), DesignColour::Grey);
}

void SETTEI::showEvent(QShowEvent *event)
{
    // Centred once, when first shown; brought to the front later, it stays where the user put it.
    if (!m_placed) {
        m_placed = true;
        Centre_Window(this, CentreOn::Screen);
    }
    QDialog::showEvent(event);
}

void SETTEI::keyPressEvent(QKeyEvent *event)
{
    // The dialog has no default button: Enter presses only a button that has the focus, so an
    // Enter on a check box or an option does not save and close the dialog behind the user's back.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // With no focus widget the cast gives null, so Enter is swallowed then too. A group name box
    // takes Enter itself, as a line break.
    if (enter && !qobject_cast<QPushButton *>(focusWidget())) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool SETTEI::eventFilter(QObject *watched, QEvent *event)
{
    // Refreshing on each move over the label catches a new date from the calendar and from loading
    // alike, with no call needed where the text is set.
    if (event->type() == QEvent::MouseMove) {
        for (QLabel *date : Label2) {
            if (watched == date)
                date->setToolTip(Framed_By_Blanks(date->text()));
        }
    }
    return QDialog::eventFilter(watched, event);
}
