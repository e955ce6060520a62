/*
 * Builds the dialog from one table of field designs, fills it from the roster and writes it back
 * on OK. The constructor makes a box, caption and note for each row of the table, then the check
 * box, the stored texts, the buttons and the tab order. On OK the texts go from shownTexts through
 * Read_Reach to the roster, and a text that does not read stops them before anything is saved.
 * ReachField ties the parts together: its values index the table and the boxes, and a reading's
 * error names its box by them.
 */
#include "power_window/DEST_SET.h"

#include "accessibility/ReaderTexts.h"
#include "design/DesignColours.h"
#include "design/DesignFonts.h"
#include "design/TextsAsTyped.h"
#include "design/Twips.h"
#include "design/WindowChores.h"
#include "feedback/MessageBoxes.h"
#include "help/HelpViewer.h"
#include "roster/HostRoster.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
// All measures here are twips, 1440 to the inch, and go through Twips::size or Twips::rect before
// Qt sees them.
constexpr int WindowWidth = 6720;
constexpr int WindowHeight = 4500;
constexpr int CaptionLeft = 180;
constexpr int CaptionWidth = 2220;
constexpr int FieldLeft = 2460;
constexpr int FieldHeight = 330;
constexpr int NoteHeight = 255;
constexpr int FirstRowTop = 720;
// A row takes 600 of its 645 twips: box 330, gap 15, note 255. The fifth row starts at 720 + 4 *
// 645 = 3300 and its note ends at 3900, 120 above the buttons, so another row would need a taller
// window.
constexpr int RowPitch = 645;
constexpr int ButtonTop = 4020;

// One row of the table below. Its index is also that of the box, the caption and the note made
// from it.
struct FieldDesign
{
    const char16_t *name; // what a reader hears
    const char16_t *caption;
    const char16_t *toolTip; // framed by blanks; never a value
    const char16_t *note;    // what an empty box means, and the form
    int width;               // of the box, twips
    int maxLength;
};

// In the order of ReachField.
constexpr std::array<FieldDesign, DEST_SET::FieldCount> Fields{{
    {u"送信先", u"送信先(&T)",
     u" 送信先：192.168.20.15/24（そのサブネットのブロードキャスト）、192.168.20.15、nas.example、"
     u"2001:db8::15、ff02::1%eth0 ",
     u"空欄：このコンピュータの全ネットワーク", 4080, 300},
    {u"ポート", u"ポート(&P)", u" ポート ", u"1～65535。空欄：9001", 1200, 10},
    {u"回数", u"回数(&N)", u" 回数 ", u"1～5（100 ミリ秒おき）。空欄：1", 600, 10},
    {u"SecureOn パスワード", u"SecureOn パスワード(&W)", u" SecureOn パスワード ",
     u"01-23-45-67-89-AB の形。空欄：なし", 2580, 40},
    {u"経由", u"経由(&V)",
     u" 経由：[ユーザー名@]ホスト。ssh で接続し、そのコンピュータから送ります ",
     u"[ユーザー名@]ホスト（ssh）。空欄：なし", 4080, 300},
}};

constexpr int PasswordField = int(ReachField::Password);

// Black on the design's grey: it reads (5.3:1), white would not (3.9:1). The boxes black on
// white, whatever the desktop's palette.
void paintDialog(QWidget *dialog)
{
    // Changes a copy of the palette, so the other roles keep the desktop's colours. The labels and
    // boxes made later inherit these from the dialog.
    QPalette pal = dialog->palette();
    pal.setColor(QPalette::Window, DesignColour::Grey);
    pal.setColor(QPalette::WindowText, Qt::black);
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::Text, Qt::black);
    dialog->setPalette(pal);
    dialog->setAutoFillBackground(true);
}

// 「PC01」（00-1A-2B-3C-4D-5E）: the computer by its name, else by its slot.
QString whichComputer(const HostRoster &roster, int slot)
{
    // Slots run in tens, one ten to a group: slot 23 is in group 2 and, without a name, shows as
    // "4 行目".
    const HostSlot &s = roster.Slot(slot);
    QStringList octets(s.octets.begin(), s.octets.end());
    // Left out only when no octet is typed. A half typed address keeps its empty places: 00 and 1A
    // alone give "00-1A----".
    const QString mac =
        std::all_of(octets.begin(), octets.end(), [](const QString &o) { return o.isEmpty(); })
            ? QString()
            : QStringLiteral("（%1）").arg(octets.join(QLatin1Char('-')));
    // Trimming only decides whether there is a name; the name itself is shown with its blanks.
    const QString name = s.name.trimmed().isEmpty() ? QStringLiteral("%1 行目").arg(slot % 10 + 1)
                                                    : QStringLiteral("「%1」").arg(s.name);
    return Spoken_Text(roster.GroupName(slot / 10)) + QLatin1Char(' ') + name + mac +
           QStringLiteral(" の送信先");
}
} // namespace

// Needs a roster in the context, which is read here, and a store by the time OK is pressed; boxes
// and help may be null. The widgets are children of the dialog and are deleted with it.
DEST_SET::DEST_SET(const AppContext &context, int slot, QWidget *parent)
    : QDialog(parent, FixedDialogFlags), m_context(context), m_slot(slot)
{
    setObjectName(QStringLiteral("DEST_SET"));
    setWindowTitle(QStringLiteral("送信先の設定"));
    setModal(true);
    setFixedSize(Twips::size(WindowWidth, WindowHeight));
    paintDialog(this);

    const HostRoster &roster = *m_context.roster;
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(Twips::rect(CaptionLeft, 120, WindowWidth - 2 * CaptionLeft, 510));
    Label1->setFont(Design_Font(DesignFace::ProportionalGothic, 9.75));
    Label1->setTextFormat(Qt::PlainText); // the name as typed
    Label1->setWordWrap(true);
    Label1->setText(whichComputer(roster, slot));

    const QFont captionFont = Design_Font(DesignFace::ProportionalGothic, 9.75);
    const QFont boxFont = Design_Font(DesignFace::FixedGothic, 11.25, true);
    const QFont noteFont = Design_Font(DesignFace::ProportionalGothic, 9);
    for (int i = 0; i < FieldCount; ++i) {
        const FieldDesign &design = Fields[i];
        const int top = FirstRowTop + i * RowPitch;
        auto *box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("Text1(%1)").arg(i));
        box->setGeometry(Twips::rect(FieldLeft, top, design.width, FieldHeight));
        box->setFont(boxFont);
        // Also cuts a text put in by setText, so a stored text longer than this would be shown,
        // and saved by OK, cut to it.
        box->setMaxLength(design.maxLength);
        box->setToolTip(QString::fromUtf16(design.toolTip));
        Show_Tooltip_As_Typed(box);
        Text1[i] = box;

        auto *caption = new QLabel(QString::fromUtf16(design.caption), this);
        caption->setObjectName(QStringLiteral("Label2(%1)").arg(i));
        caption->setGeometry(Twips::rect(CaptionLeft, top, CaptionWidth, FieldHeight));
        caption->setFont(captionFont);
        caption->setBuddy(box); // its access key goes to the box
        Label2[i] = caption;

        auto *note = new QLabel(QString::fromUtf16(design.note), this);
        note->setObjectName(QStringLiteral("Label3(%1)").arg(i));
        // The note is 6720 - 2460 - 180 = 4080 twips wide, as wide as the widest boxes, whatever
        // the width of its own box.
        note->setGeometry(Twips::rect(FieldLeft, top + FieldHeight + 15,
                                      WindowWidth - FieldLeft - CaptionLeft, NoteHeight));
        note->setFont(noteFont);
        Label3[i] = note;

        // Heard as its caption, then what an empty box means; the password box never with its
        // text (Qt gives readers dots for it while they show).
        box->setAccessibleName(QString::fromUtf16(design.name));
        box->setAccessibleDescription(note->text());
    }
    QLineEdit *password = Text1[PasswordField];
    // Set before the stored password is put in below, so that it starts out as dots.
    password->setEchoMode(QLineEdit::Password);
    Check1 = new QCheckBox(QStringLiteral("表示(&S)"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    // Stands right of the password box: 2460 + 2580 + 150 = 5190, and 1350 more ends at 6540, the
    // right edge of the notes.
    Check1->setGeometry(Twips::rect(FieldLeft + Fields[PasswordField].width + 150,
                                    FirstRowTop + PasswordField * RowPitch, 1350, FieldHeight));
    Check1->setFont(captionFont);
    Check1->setToolTip(QStringLiteral(" パスワードを表示 "));
    Check1->setAccessibleName(QStringLiteral("パスワードを表示"));
    // Changes only how the text is drawn; text() gives the real password in either mode, so OK
    // does not depend on the tick.
    connect(Check1, &QCheckBox::toggled, this, [password](bool shown) {
        password->setEchoMode(shown ? QLineEdit::Normal : QLineEdit::Password);
    });

    const ReachTexts &stored = roster.Reach_Texts_Of(slot);
    Text1[int(ReachField::Address)]->setText(stored.address);
    Text1[int(ReachField::Port)]->setText(stored.port);
    Text1[int(ReachField::Repeat)]->setText(stored.repeat);
    Text1[int(ReachField::Password)]->setText(stored.password);
    Text1[int(ReachField::Via)]->setText(stored.via);

    // The order is that of the cases in Command1_Click, which gets the index of the button
    // pressed.
    constexpr std::array<ButtonDesign, 3> buttons{{
        {u"OK", u" OK ", 1230},
        {u"キャンセル", u" キャンセル ", 2710},
        {u"ヘルプ", u" ヘルプ ", 4190},
    }};
    // Fills Command1, so the names, the default button and the tab order have to come after it.
    Make_Button_Row(this, buttons, ButtonTop, Command1, [this](int i) { Command1_Click(i); });
    for (QPushButton *button : Command1)
        button->setAccessibleName(Spoken_Text(button->toolTip()));
    // Enter in a box is OK, as in the design's dialogs that have one.
    Command1[0]->setDefault(true);

    // The boxes in their order, the check box after the password, then the buttons.
    QWidget::setTabOrder(Text1[0], Text1[1]);
    QWidget::setTabOrder(Text1[1], Text1[2]);
    QWidget::setTabOrder(Text1[2], Text1[3]);
    // The check box was made after all five boxes and would follow the last of them; this link and
    // the next put it between the password and 経由.
    QWidget::setTabOrder(Text1[3], Check1);
    QWidget::setTabOrder(Check1, Text1[4]);
    QWidget::setTabOrder(Text1[4], Command1[0]);
    QWidget::setTabOrder(Command1[0], Command1[1]);
    QWidget::setTabOrder(Command1[1], Command1[2]);
    Text1[0]->setFocus();
}

// The braces fill ReachTexts by position. All five are plain texts, so two in the wrong order
// would still compile and be saved under each other's setting.
ReachTexts DEST_SET::shownTexts() const
{
    return {Text1[int(ReachField::Address)]->text(), Text1[int(ReachField::Port)]->text(),
            Text1[int(ReachField::Repeat)]->text(), Text1[int(ReachField::Password)]->text(),
            Text1[int(ReachField::Via)]->text()};
}

void DEST_SET::Command1_Click(int i)
{
    switch (i) {
    case 0: {
        // Taken once, so that the texts checked are the very ones saved.
        const ReachTexts texts = shownTexts();
        const ReachReading reading = Read_Reach(texts);
        if (!reading.ok()) {
            // The first setting that does not read, in the program's words; its box again.
            const ReachError &error = reading.errors.first();
            // Without message boxes in the context, only the moved focus and the selection show
            // which setting is wrong.
            if (m_context.boxes)
                m_context.boxes->inform(this, Reach_Error_Text(error), QStringLiteral("設定確認"),
                                        BoxIcon::Exclamation);
            QLineEdit *box = Text1[int(error.field)];
            box->setFocus(Qt::OtherFocusReason);
            // Selected whole, so that typing replaces the wrong text.
            box->selectAll();
            return;
        }
        // One write the user asked for; a failure is told by the store, as every failed save.
        m_context.roster->Save_Reach(*m_context.store, m_slot, texts);
        // Comes after the save because accepted makes the power state window probe the slot again,
        // with a query built from the roster.
        accept();
        break;
    }
    case 1:
        // The roster is untouched and accepted is not emitted, so no new probe follows.
        reject();
        break;
    case 2:
        showHelp();
        break;
    default:
        break;
    }
}

void DEST_SET::showHelp()
{
    if (m_context.help)
        m_context.help->Show_Topic(this, HelpViewer::TopicDestination);
}

void DEST_SET::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::HelpContents)) {
        showHelp();
        return;
    }
    QDialog::keyPressEvent(event); // Esc closes it unsaved, Enter is OK
}

void DEST_SET::showEvent(QShowEvent *event)
{
    // The size was fixed in the constructor, so the window can be centred before it appears.
    Centre_Window(this, CentreOn::WorkArea);
    QDialog::showEvent(event);
}
