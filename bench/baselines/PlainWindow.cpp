// baseline-plain: the yardstick for the program's start-up. The main window's controls built
// the plain way with Qt Widgets, as anyone would from the window's design: the design's places,
// sizes, fonts, colours and texts, one widget per control, each given its font and tooltip,
// SVG toolbar pictures and window icon, nothing tuned. It shows the benchmark's sample roster.
// It links only Qt; bench_startup starts it with its first-paint probe.
#include "SampleRoster.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTime>
#include <QTimer>
#include <QToolBar>

namespace {
// Twips to pixels at 96 dpi (15 twips a pixel).
int px(int twips)
{
    // The division is done in floating point and then rounded, so sizes that are not multiples of
    // 15 land on the nearest pixel: 3670 twips give 244.67 and become 245, where integer division
    // would give 244.
    return qRound(twips / 15.0);
}

// The menu owns the returned action. The default shortcut is an empty key sequence, which leaves
// the action without one, so callers pass a sequence only where the design has it.
QAction *item(QMenu *menu, const QString &caption, const QKeySequence &shortcut = {})
{
    QAction *action = menu->addAction(caption);
    action->setShortcut(shortcut);
    return action;
}

void addMenus(QMainWindow &window)
{
    QMenuBar *bar = window.menuBar();
    QMenu *file = bar->addMenu(QStringLiteral("ﾌｧｲﾙ(&F)"));
    item(file, QStringLiteral("保存(&S)"), QKeySequence(Qt::CTRL | Qt::Key_S));
    file->addSeparator();
    item(file, QStringLiteral("全ての電源 ON(&O)"), QKeySequence(Qt::CTRL | Qt::Key_O));
    file->addSeparator();
    for (int g = 0; g < 3; ++g) {
        // arg() binds to the literal alone, before the group's name is joined on, so the name is
        // never searched for place markers. Group 0 becomes " 経理部 (&1)", with the digit as its
        // mnemonic.
        QMenu *group =
            file->addMenu(SampleRoster::groupName(g) + QStringLiteral("(&%1)").arg(g + 1));
        item(group, QStringLiteral("電源 ON(&D)"));
        QAction *timer = item(group, QStringLiteral("ﾀｲﾏｰ電源 ON(&T)"));
        timer->setCheckable(true);
        // Only the middle group's timer is ticked. The toolbar has actions of its own, so the same
        // state is set a second time there, at position 9; change both together.
        timer->setChecked(g == 1);
    }
    file->addSeparator();
    item(file, QStringLiteral("Kiroda の終了(&X)..."));

    QMenu *edit = bar->addMenu(QStringLiteral("編集(&E)"));
    item(edit, QStringLiteral("切り取り(&T)"), QKeySequence(Qt::CTRL | Qt::Key_X));
    item(edit, QStringLiteral("ｺﾋﾟｰ(&C)"), QKeySequence(Qt::CTRL | Qt::Key_C));
    item(edit, QStringLiteral("貼り付け(&P)"), QKeySequence(Qt::CTRL | Qt::Key_V));
    edit->addSeparator();
    item(edit, QStringLiteral("削除(&D)..."), QKeySequence(Qt::CTRL | Qt::Key_D));
    item(edit, QStringLiteral("全削除(&A)..."));

    QMenu *option = bar->addMenu(QStringLiteral("ｵﾌﾟｼｮﾝ(&O)"));
    item(option, QStringLiteral("各種設定(&K)"), QKeySequence(Qt::CTRL | Qt::Key_K));
    option->addSeparator();
    item(option, QStringLiteral("ﾈｯﾄﾜｰｸ情報確認(&N)"));

    QMenu *help = bar->addMenu(QStringLiteral("ﾍﾙﾌﾟ(&H)"));
    item(help, QStringLiteral("ﾄﾋﾟｯｸによる検索(&H)"), QKeySequence(Qt::Key_F1));
    item(help, QStringLiteral("目次(&C)"));
    help->addSeparator();
    item(help, QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報(&A)..."));
}

void addToolbar(QMainWindow &window)
{
    struct Button
    {
        const char16_t *picture; // nullptr: a separator
        QString toolTip;
    };
    // Both suffixes carry their own outer spaces, as the group names do, so a joined tooltip has
    // two spaces between its parts.
    const QString on = QStringLiteral(" 電源 ON ");
    const QString timer = QStringLiteral(" ﾀｲﾏｰ電源 ON ");
    // The order matters beyond the looks: the loop below finds the timer buttons by their place in
    // this table, separators included. Adding or removing an entry before them shifts those
    // places.
    const Button buttons[] = {
        {nullptr, {}},
        {u"01-save.svg", QStringLiteral(" 登録情報の保存 ")},
        {nullptr, {}},
        {u"02-power-all.svg", QStringLiteral(" 全ての電源 ON ")},
        {nullptr, {}},
        {u"03-power-group1.svg", SampleRoster::groupName(0) + on},
        {u"04-timer-group1.svg", SampleRoster::groupName(0) + timer},
        {u"05-power-group2.svg", SampleRoster::groupName(1) + on},
        {u"06-timer-group2.svg", SampleRoster::groupName(1) + timer},
        {u"07-power-group3.svg", SampleRoster::groupName(2) + on},
        {u"08-timer-group3.svg", SampleRoster::groupName(2) + timer},
        {nullptr, {}},
        {u"09-cut.svg", QStringLiteral(" 切り取り ")},
        {u"10-copy.svg", QStringLiteral(" ｺﾋﾟｰ ")},
        {u"11-paste.svg", QStringLiteral(" 貼り付け ")},
        {nullptr, {}},
        {u"12-delete.svg", QStringLiteral(" 削除 ")},
        {u"13-delete-all.svg", QStringLiteral(" 全削除 ")},
        {nullptr, {}},
        {u"14-settings.svg", QStringLiteral(" 各種設定 ")},
        {nullptr, {}},
        {u"15-about.svg", QStringLiteral(" ﾊﾞｰｼﾞｮﾝ情報 ")},
        {u"16-help.svg", QStringLiteral(" ﾍﾙﾌﾟ ")},
    };
    QToolBar *toolbar = window.addToolBar(QStringLiteral("Toolbar1"));
    toolbar->setMovable(false);
    toolbar->setIconSize(QSize(16, 16));
    // 360 twips are 24 px. addFrames subtracts the same 360 from its frame tops, so the two must
    // change together.
    toolbar->setFixedHeight(px(360));
    int position = 0;
    for (const Button &button : buttons) {
        // Counted before the separator test, so that separators take a number too: the first
        // separator is 1, save is 2, and the first group's timer is 7.
        ++position;
        if (!button.picture) {
            toolbar->addSeparator();
            continue;
        }
        QAction *action = toolbar->addAction(
            QIcon(QStringLiteral(":/toolbar/") + QString::fromUtf16(button.picture)), QString());
        // The action has no text, from which Qt would otherwise derive a tooltip, so it is given
        // here.
        action->setToolTip(button.toolTip);
        // Places 7, 9 and 11 are the timer buttons of groups 1, 2 and 3; 9, the second group's,
        // starts pressed, like its menu entry.
        if (position == 7 || position == 9 || position == 11) {
            action->setCheckable(true);
            action->setChecked(position == 9);
        }
    }
}

// Fills one frame with ten rows of widgets at fixed places relative to the frame; no layout is
// involved. The frame owns them all. Creation order sets both the tab order and the stacking:
// check box, name, then the octets from left to right.
void addRows(QWidget *frame, int g)
{
    // The constructor takes whole point sizes only, so -1 leaves the size open and each copy sets
    // its fractional size afterwards.
    const QFont boxFont(QStringLiteral("IPAGothic"), -1, QFont::Bold);
    for (int k = 0; k < 10; ++k) {
        // Slots run through the groups: row 9 of group 2 is slot 29, the last. Row 9 of each group
        // is the slot the roster leaves empty, so its boxes are built but hold no text.
        const int i = 10 * g + k;
        // 675 twips are exactly 45 px, so every row rounds alike and the spacing stays even.
        const int top = 675 * k;

        auto *check = new QCheckBox(frame);
        check->setGeometry(px(240), px(320 + top), px(225), px(345));
        check->setToolTip(QStringLiteral(" 電源操作対象 ON/OFF "));
        check->setChecked(SampleRoster::ticked(i));

        auto *name = new QLineEdit(frame);
        name->setGeometry(px(540), px(345 + top), px(2745), px(285));
        QFont nameFont = boxFont;
        nameFont.setPointSizeF(11.25);
        name->setFont(nameFont);
        name->setToolTip(QStringLiteral(" コンピュータ名 "));
        name->setText(SampleRoster::name(i));

        // The octets stand 480 twips (32 px) apart, each 23 px wide. The last ends at 2940 + 345 =
        // 3285, flush with the right edge of the name box (540 + 2745).
        const int octetLeft[] = {540, 1020, 1500, 1980, 2460, 2940};
        for (int j = 0; j < 6; ++j) {
            auto *octet = new QLineEdit(frame);
            octet->setGeometry(px(octetLeft[j]), px(615 + top), px(345), px(285));
            octet->setFont(nameFont);
            octet->setMaxLength(2);
            octet->setToolTip(QStringLiteral(" MAC アドレス "));
            octet->setText(SampleRoster::octet(i, j));
        }

        // Each dash fits the gap between two octets: the first octet ends at pixel 59, the dash
        // covers 60 to 66, and the next octet starts at 68.
        const int dashLeft[] = {900, 1380, 1860, 2340, 2820};
        for (int left : dashLeft) {
            auto *dash = new QLabel(QStringLiteral("-"), frame);
            dash->setGeometry(px(left), px(615 + top), px(105), px(285));
            QFont dashFont = boxFont;
            dashFont.setPointSizeF(14.25);
            dash->setFont(dashFont);
            dash->setAlignment(Qt::AlignCenter);
            QPalette white = dash->palette();
            white.setColor(QPalette::WindowText, Qt::white);
            dash->setPalette(white);
            dash->setToolTip(QStringLiteral(" MAC アドレス "));
        }
    }
}

void addFrames(QMainWindow &window)
{
    auto *background = new QWidget(&window);
    // A plain child widget does not paint its own background unless told to; without this the grey
    // set below would not show.
    background->setAutoFillBackground(true);
    QPalette grey = background->palette();
    grey.setColor(QPalette::Window, QColor(128, 128, 128));
    background->setPalette(grey);
    window.setCentralWidget(background);

    // Neighbouring frames overlap slightly: the first spans 10 to 247 px and the second starts at
    // 245. Later frames are stacked above earlier ones.
    const int left[] = {150, 3670, 7200};
    const int width[] = {3555, 3555, 3525};
    for (int g = 0; g < 3; ++g) {
        auto *frame = new QGroupBox(SampleRoster::groupName(g), background);
        // Frame tops count from the top of the toolbar, which stands above this widget.
        frame->setGeometry(px(left[g]), px(480 - 360), px(width[g]), px(7215));
        QFont font(QStringLiteral("IPAPGothic"));
        font.setPointSizeF(9.75);
        frame->setFont(font);
        QPalette white = frame->palette();
        white.setColor(QPalette::WindowText, Qt::white);
        frame->setPalette(white);
        frame->setToolTip(SampleRoster::groupName(g));
        addRows(frame, g);
    }
}

void addStatusBar(QMainWindow &window)
{
    QStatusBar *bar = window.statusBar();
    bar->setSizeGripEnabled(false);
    bar->setFixedHeight(px(300));
    const int widths[] = {7200, 700, 700, 1100, 1100};
    const QString texts[] = {QString(), QString(), QString(),
                             QLocale().toString(QDate::currentDate(), QLocale::ShortFormat),
                             QLocale().toString(QTime::currentTime(), QLocale::ShortFormat)};
    // The bound must match both arrays. Panels with empty text still show their sunken frame, and
    // the date and time are read once, when the bar is built.
    for (int panel = 0; panel < 5; ++panel) {
        auto *label = new QLabel(texts[panel]);
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setFixedWidth(px(widths[panel]));
        bar->addWidget(label);
    }
}
} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/kiroda.svg")));

    // CustomizeWindowHint turns off the default title bar hints, so only those listed are asked
    // for; the maximise button is left out, in keeping with the fixed size.
    QMainWindow window(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                    Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                    Qt::WindowCloseButtonHint);
    window.setWindowTitle(QStringLiteral("Kiroda for Windows"));
    addMenus(window);
    addToolbar(window);
    addFrames(window);
    addStatusBar(window);
    QTimer timer; // the scheduled power-on's tick
    timer.start(33000);
    // Must follow addMenus, since the menu bar's size hint depends on its entries. The rest is 727
    // px wide and 545 px high, which includes the toolbar's 24 and the status bar's 20.
    window.setFixedSize(px(10905), window.menuBar()->sizeHint().height() + px(8175));
    window.show();
    return QApplication::exec();
}
