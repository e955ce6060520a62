// The main window as it loads: its design, size and position, the armed state, the rows from the
// roster and the group names; rows that write into the roster; the keyboard focus order.
#include "MainWindowFixture.h"
#include "settings/SettingsTable.h"

#include "design/DesignFonts.h"
#include "design/Twips.h"
#include "main_window/GroupFrame.h"
#include "main_window/WindowSize.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTextDocument>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>

#include <utility>

// Starts the main window against a prepared store and checks it from outside. Each test builds its
// own MainWindowFixture, saves the values it needs and only then calls start(), because the window
// takes the stored values as it loads. Expected geometry is worked out from design twips at 15 to
// the pixel, and many widgets are reached both by object name and through the window's own arrays,
// so that the two must agree. Qt Test calls a _data slot to fill a table, then runs the slot of
// the same name once for each row.
class TestMainWindowLoad : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void windowDesign();
    void rowDesign_data();
    void rowDesign();
    void dashesLookAsLabels();
    void dashesDrawAsLabelsInAnyType_data();
    void dashesDrawAsLabelsInAnyType();
    void dashTips();
    void windowHeightBySystem_data();
    void windowHeightBySystem();
    void storedSizeSetsClientArea();
    void position_data();
    void position();
    void armedStateFromStore_data();
    void armedStateFromStore();
    void rowsShowTheRoster();
    void groupNamesWithTheirBlanks();
    void groupNamesShownAgainAfterRename();
    void editsGoIntoTheRoster();
    void focusOrderWalk();
};

// Runs after each test and each data row, when the test's local fixture has already been
// destroyed. A window still listed here was left open by the test that has just ended.
void TestMainWindowLoad::cleanup()
{
    QCOMPARE(Open_Windows(), QStringList());
}

// Goes from the outside in: window flags and size, bars, frames, status panels, then the toolbar.
// Pixel values are design twips divided by 15, such as 10905 / 15 = 727 and 8175 / 15 = 545.
void TestMainWindowLoad::windowDesign()
{
    MainWindowFixture f;
    KIRODA &w = f.start();
    QVERIFY(f.showExposed());
    QCOMPARE(w.windowTitle(), QStringLiteral("Kiroda for Windows"));
    QVERIFY(!(w.windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(w.windowFlags() & Qt::WindowMinimizeButtonHint);
    QCOMPARE(w.minimumSize(), w.maximumSize()); // not resizable
    // Client area 10905 x 8175 twips below the menu bar: toolbar 360, status bar 300.
    const int menu = w.menuBar()->height();
    QCOMPARE(w.size(), QSize(727, menu + 545));
    QCOMPARE(w.Toolbar1->geometry(), QRect(0, menu, 727, 24));
    QCOMPARE(w.StatusBar1->geometry(), QRect(0, menu + 545 - 20, 727, 20));
    QCOMPARE(w.centralWidget()->palette().color(QPalette::Window), QColor(128, 128, 128));
    QVERIFY(!w.Toolbar1->isMovable());

    // The frames overlap a little: the first ends at 150 + 3555 = 3705 twips, past the start of
    // the second at 3670, and the second ends at 7225, past 7200.
    const std::array<QRect, 3> frames{Twips::rect(150, 480, 3555, 7215),
                                      Twips::rect(3670, 480, 3555, 7215),
                                      Twips::rect(7200, 480, 3525, 7215)};
    for (int g = 0; g < 3; ++g) {
        auto *frame = f.find<GroupFrame>(QStringLiteral("Frame1_%1").arg(g));
        QVERIFY(frame && frame == w.Frame1[g]);
        // Positions of the design count from the top of the client area (the toolbar's top).
        QCOMPARE(QRect(frame->mapTo(&w, QPoint(0, 0)) - QPoint(0, menu), frame->size()), frames[g]);
        QCOMPARE(frame->palette().color(QPalette::WindowText), QColor(Qt::white));
        // The caption's font; the frame's own is the one its rows' boxes take.
        QCOMPARE(frame->captionFont().family(), Design_Family(DesignFace::ProportionalGothic));
        QCOMPARE(frame->captionFont().pointSizeF(), 9.75);
        QVERIFY(!frame->captionFont().bold());
    }

    // Status bar panels at their widths: 7200, 700, 700, 1100, 1100 twips.
    const QList<int> widths{480, 47, 47, 73, 73};
    // StatusPanel() counts from 1, the list from 0. Widths round to the nearest pixel: 700 / 15 =
    // 46.7 gives 47, and 1100 / 15 = 73.3 gives 73.
    for (int p = 1; p <= 5; ++p)
        QCOMPARE(w.StatusPanel(p)->width(), widths[p - 1]);

    // 23 toolbar positions, separators where the design has them, a picture on every button.
    const QList<int> separators{1, 3, 5, 12, 16, 19, 21};
    // One entry for each position, so entry n - 1 belongs to position n. The empty ones are
    // separators or positions 6 to 11, whose tips hold group names and are checked in
    // groupNamesWithTheirBlanks().
    const QStringList tips{QString(),
                           QStringLiteral(" 登録情報の保存 "),
                           QString(),
                           QStringLiteral(" 全ての電源 ON "),
                           QString(),
                           {},
                           {},
                           {},
                           {},
                           {},
                           {},
                           QString(),
                           QStringLiteral(" 切り取り "),
                           QStringLiteral(" ｺﾋﾟｰ "),
                           QStringLiteral(" 貼り付け "),
                           QString(),
                           QStringLiteral(" 削除 "),
                           QStringLiteral(" 全削除 "),
                           QString(),
                           QStringLiteral(" 各種設定 "),
                           QString(),
                           QStringLiteral(" ﾊﾞｰｼﾞｮﾝ情報 "),
                           QStringLiteral(" ﾍﾙﾌﾟ ")};
    QCOMPARE(w.Toolbar1->actions().size(), 23);
    QSet<size_t> pictures;
    for (int position = 1; position <= 23; ++position) {
        QAction *button = w.Toolbar1->actions().at(position - 1);
        QCOMPARE(button, w.Toolbar1Button(position));
        QCOMPARE(button->objectName(), QStringLiteral("Toolbar1_%1").arg(position));
        QCOMPARE(button->isSeparator(), separators.contains(position));
        if (!button->isSeparator()) {
            QVERIFY2(!button->icon().isNull(), qPrintable(button->objectName()));
            const QImage picture = button->icon().pixmap(16, 16).toImage();
            // A picture is reduced to a hash of its pixel bytes. Two buttons with the same picture
            // add one entry instead of two, so the count after the loop falls below 16 (23
            // positions less 7 separators).
            pictures.insert(qHash(QByteArray(reinterpret_cast<const char *>(picture.constBits()),
                                             picture.sizeInBytes())));
            if (position < 6 || position > 11)
                QCOMPARE(button->toolTip(), tips[position - 1]);
        }
        // These are the timer buttons of the three groups, 7 + 2 * g for g = 0 to 2; a pressed one
        // shows its group as armed.
        QCOMPARE(button->isCheckable(), position == 7 || position == 9 || position == 11);
    }
    QCOMPARE(pictures.size(), 16); // sixteen different pictures
    w.close();
}

// A slot numbers a row across the whole window: slot / 10 is the frame and slot % 10 the row in
// it, so 27 is row 7 of frame 2. The table reaches all three frames and both ends of one.
void TestMainWindowLoad::rowDesign_data()
{
    QTest::addColumn<int>("slot");
    QTest::newRow("first row of the left frame") << 0;
    QTest::newRow("last row of the left frame") << 9;
    QTest::newRow("first row of the middle frame") << 10;
    QTest::newRow("row 7 of the right frame") << 27;
}

// Rows are 675 twips (45 pixels) apart, and positions count from the frame's corner because the
// controls are its children. For slot 27, k is 7 and the check box's top is 320 + 4725 = 5045
// twips.
void TestMainWindowLoad::rowDesign()
{
    QFETCH(int, slot);
    MainWindowFixture f;
    KIRODA &w = f.start();
    const int k = slot % 10;
    GroupFrame *frame = w.Frame1[slot / 10];

    QCheckBox *check = f.find<QCheckBox>(QStringLiteral("Check1_%1").arg(slot));
    QVERIFY(check && check == w.Check1[slot] && check->parentWidget() == frame);
    QCOMPARE(check->geometry(), Twips::rect(240, 320 + 675 * k, 225, 345));
    QCOMPARE(check->toolTip(), QStringLiteral(" 電源操作対象 ON/OFF "));

    QLineEdit *name = f.find<QLineEdit>(QStringLiteral("Text1_%1").arg(slot));
    QVERIFY(name && name == w.Text1[slot] && name->parentWidget() == frame);
    QCOMPARE(name->geometry(), Twips::rect(540, 345 + 675 * k, 2745, 285));
    QCOMPARE(name->toolTip(), QStringLiteral(" コンピュータ名 "));
    const QFont box = Design_Font(DesignFace::FixedGothic, 11.25, true);
    QCOMPARE(name->font(), box);

    // Octet boxes begin 480 twips apart and are 345 wide. The 135 left between two of them hold a
    // dash of 105 and 15 twips, one pixel, on either side.
    const QList<int> lefts{540, 1020, 1500, 1980, 2460, 2940};
    for (int j = 0; j < 6; ++j) {
        // Text2 to Text7 are the boxes of octets 0 to 5, hence j + 2 in the name.
        QLineEdit *octet = f.find<QLineEdit>(QStringLiteral("Text%1_%2").arg(j + 2).arg(slot));
        QVERIFY(octet && octet == w.Octet[j][slot]);
        QCOMPARE(octet->geometry(), Twips::rect(lefts[j], 615 + 675 * k, 345, 285));
        QCOMPARE(octet->maxLength(), 2);
        QCOMPARE(octet->toolTip(), QStringLiteral(" MAC アドレス "));
        QCOMPARE(octet->font(), box);
    }
    QCOMPARE(w.Text2[slot], w.Octet[0][slot]);
    QCOMPARE(w.Text7[slot], w.Octet[5][slot]);

    // The "-" between the octets, painted by the frame in its text colour.
    const GroupFrame::Dashes &dashes = frame->dashes();
    QCOMPARE(dashes.text, QStringLiteral("-"));
    QCOMPARE(dashes.font, Design_Font(DesignFace::FixedGothic, 14.25, true));
    QCOMPARE(dashes.toolTip, QStringLiteral(" MAC アドレス "));
    QCOMPARE(frame->palette().color(QPalette::WindowText), QColor(Qt::white));
    // Ten rows with five dashes each, in one flat list: dash d of row k is entry 5 * k + d, so
    // dash 2 of slot 27 is entry 37. dashAt() must answer with the same index.
    QCOMPARE(dashes.places.size(), size_t(50));
    const QList<int> dashLefts{900, 1380, 1860, 2340, 2820};
    for (int d = 0; d < 5; ++d) {
        // The name box ends at 345 + 285 = 630 twips and the dash begins at 615, so the two share
        // one pixel row. That is why the childAt() check below starts one pixel down.
        const QRect place = KIRODA::Label1(slot, d);
        QCOMPARE(place, Twips::rect(dashLefts[d], 615 + 675 * k, 105, 285));
        QCOMPARE(dashes.places[5 * k + d], place);
        QCOMPARE(frame->dashAt(place.center()), 5 * k + d);
        // No control covers it, but for the lower edge of the name box along its top row.
        QCOMPARE(frame->childAt(place.topLeft() + QPoint(0, 1)), nullptr);
        QCOMPARE(frame->childAt(place.bottomRight()), nullptr);
    }
}

// A dash the frame paints looks exactly as the label it stands for: "-" centred in its place,
// white in the design's type, on the grey, clipped to the place as a label clips its text.
void TestMainWindowLoad::dashesLookAsLabels()
{
    MainWindowFixture f;
    KIRODA &w = f.start();
    QVERIFY(f.showExposed());
    // The label inherits its colours from this parent, so the frame's palette gives it the same
    // ground and text colour. Its font is set on the label itself, as the frame's own font is the
    // one for the boxes.
    QWidget reference;
    reference.setPalette(w.Frame1[0]->palette());
    reference.setFont(w.Frame1[0]->font());
    auto *label = new QLabel(QStringLiteral("-"), &reference);
    label->setFont(Design_Font(DesignFace::FixedGothic, 14.25, true));
    label->setAlignment(Qt::AlignCenter);
    label->setGeometry(QRect(QPoint(0, 0), KIRODA::Label1(0, 0).size()));
    const QImage expected = label->grab().toImage();
    // A place with nothing on it. Without this comparison a label that drew nothing would match a
    // frame that drew nothing.
    QImage grey(expected.size(), expected.format());
    grey.fill(QColor(128, 128, 128));
    QVERIFY(expected != grey); // the label shows something
    for (const auto &[slot, d] : {std::pair{0, 0}, {9, 4}, {13, 2}, {29, 4}}) {
        const QRect place = KIRODA::Label1(slot, d);
        // The frame's own painting: the name box above it covers the top row of the place
        // (the name line and the octet line overlap by 15 twips), as it did the label's.
        QImage shown(expected.size(), expected.format());
        // The region's corner lands on the image's corner, so the image holds just the place.
        // Leaving out DrawChildren keeps the name box off it. DrawWindowBackground is needed
        // because a new QImage has undefined contents, and each pixel compared has to come from
        // the frame.
        w.Frame1[slot / 10]->render(&shown, QPoint(), QRegion(place),
                                    QWidget::DrawWindowBackground);
        QCOMPARE(shown, expected);
    }
}

// The frame lays its dash out once and draws that line at every place: pixel for pixel what a
// label of the place shows, for other types and places too, larger than the line or clipping it.
void TestMainWindowLoad::dashesDrawAsLabelsInAnyType_data()
{
    QTest::addColumn<QFont>("font");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QSize>("size");
    const QFont design = Design_Font(DesignFace::FixedGothic, 14.25, true);
    QTest::newRow("design type, design place") << design << QStringLiteral("-") << QSize(7, 19);
    QTest::newRow("design type, tall odd place") << design << QStringLiteral("-") << QSize(9, 41);
    QTest::newRow("proportional, wide place")
        << Design_Font(DesignFace::ProportionalGothic, 9, false) << QStringLiteral("-")
        << QSize(30, 12);
    // Type of 28 points is larger than 11 x 13 pixels, so this row matches only if the frame clips
    // its text to the place.
    QTest::newRow("large serif, clipped both ways")
        << Design_Font(DesignFace::Serif, 28, false) << QStringLiteral("‐-") << QSize(11, 13);
    QTest::newRow("default type, two characters")
        << QFont() << QStringLiteral("- ") << QSize(16, 17);
}

// Needs no main window: a bare GroupFrame and a widget with real labels, both 200 x 200, are drawn
// and compared over the same area.
void TestMainWindowLoad::dashesDrawAsLabelsInAnyType()
{
    QFETCH(QFont, font);
    QFETCH(QString, text);
    QFETCH(QSize, size);
    const std::vector<QRect> places{
        {QPoint(8, 40), size}, {QPoint(70, 41), size}, {QPoint(130, 97), size}};
    // Labels where the frame has its dashes; the frame's inside, around them, is compared whole,
    // so that a dash drawn beyond its place (not clipped as a label's text is) shows too.
    QWidget reference;
    reference.resize(200, 200);
    for (const QRect &place : places) {
        auto *label = new QLabel(text, &reference);
        label->setFont(font);
        label->setAlignment(Qt::AlignCenter);
        label->setGeometry(place);
    }
    // Leaves out the edge and the caption strip of the frame, which the reference does not have,
    // yet holds each place whole: with the sizes in the table they reach at most x = 130 + 30 =
    // 160 and y = 97 + 41 = 138.
    const QRect inside(3, 25, 190, 165);
    const QImage expected = reference.grab(inside).toImage();

    GroupFrame frame;
    frame.resize(reference.size());
    frame.setDashes({text, font, QString(), places});
    for (int twice = 0; twice < 2; ++twice) { // the second paint draws the kept layout
        QImage shown(expected.size(), expected.format());
        frame.render(&shown, QPoint(), QRegion(inside), QWidget::DrawWindowBackground);
        QCOMPARE(shown, expected);
    }
}

// A pause of the pointer over a dash shows the address tip, as typed, for as long as the pointer
// stays on the dash; beside it the frame shows the group name.
void TestMainWindowLoad::dashTips()
{
    MainWindowFixture f;
    KIRODA &w = f.start();
    QVERIFY(f.showActive());
    GroupFrame *frame = w.Frame1[1];
    // Sends the frame the event that Qt sends when the pointer rests, so no real pointer has to
    // move. The tip is read back through a QTextDocument because its text may be rich text;
    // toPlainText() gives the words and blanks the user sees.
    const auto tipAt = [frame](QPoint pos) {
        QToolTip::hideText();
        QHelpEvent help(QEvent::ToolTip, pos, frame->mapToGlobal(pos));
        QApplication::sendEvent(frame, &help);
        QTextDocument shown;
        shown.setHtml(QToolTip::text());
        return QToolTip::isVisible() ? shown.toPlainText() : QString();
    };
    // Slot 13 is row 3 of the middle frame, and its dash 2 covers x 124 to 130 and y 176 to 194.
    // The octet boxes beside it end at x 122 and begin at 132, so the points tested at 123 and 131
    // lie in one-pixel gaps of bare frame.
    const QRect dash = KIRODA::Label1(13, 2);
    QCOMPARE(tipAt(dash.center()), QStringLiteral(" MAC アドレス "));
    QCOMPARE(tipAt(dash.topLeft()), QStringLiteral(" MAC アドレス "));
    QCOMPARE(tipAt(dash.bottomRight()), QStringLiteral(" MAC アドレス "));
    QCOMPARE(tipAt(dash.topLeft() - QPoint(1, 0)), QStringLiteral(" Workgroup 2 "));
    QCOMPARE(tipAt(dash.topRight() + QPoint(1, 0)), QStringLiteral(" Workgroup 2 "));
    QCOMPARE(tipAt(QPoint(4, 200)), QStringLiteral(" Workgroup 2 "));

    // The pointer moves off the dash onto the frame: the tip closes, as it did when the pointer
    // left a label.
    QCOMPARE(tipAt(dash.center()), QStringLiteral(" MAC アドレス "));
    const QPoint off = dash.bottomRight() + QPoint(0, 1);
    QMouseEvent move(QEvent::MouseMove, off, frame->mapToGlobal(off), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(frame, &move);
    // The tip may take a moment to hide after the move, so the check repeats while events are
    // processed instead of looking once.
    QTRY_VERIFY(!QToolTip::isVisible());
    w.close();
}

// Heights are in twips and start from a stored 8955: 8955 - 120 = 8835 and 8955 - 60 = 8895. XP
// has two rows because there the scheme decides whether anything is taken off.
void TestMainWindowLoad::windowHeightBySystem_data()
{
    QTest::addColumn<QString>("os");
    QTest::addColumn<QString>("scheme");
    QTest::addColumn<int>("height");
    QTest::newRow("XP with a scheme: 120 less") << "Windows XP"
                                                << "Luna" << 8835;
    QTest::newRow("XP without a scheme: full height") << "Windows XP"
                                                      << "" << 8955;
    QTest::newRow("2000: 120 less") << "Windows 2000"
                                    << "" << 8835;
    QTest::newRow("Vista: 60 less") << "Windows Vista"
                                    << "Aero" << 8895;
    QTest::newRow("no system name (Linux): stored height") << ""
                                                           << "" << 8955;
    QTest::newRow("Windows 98: stored height") << "Windows 98"
                                               << "" << 8955;
}

// Passes the system and the scheme as arguments, so the rule for each system can be tested on
// whichever machine runs this. The width stays at 10995 in each row.
void TestMainWindowLoad::windowHeightBySystem()
{
    QFETCH(QString, os);
    QFETCH(QString, scheme);
    QFETCH(int, height);
    QCOMPARE(Main_Window_Outer_Twips(QStringLiteral("10995"), QStringLiteral("8955"), os, scheme),
             QSize(10995, height));
}

// The stored outer size counts; its border and title allowance gives the client area.
void TestMainWindowLoad::storedSizeSetsClientArea()
{
    MainWindowFixture f;
    // The design's outer size is 10995 x 8955 twips. 300 twips more in each direction are 20
    // pixels, and they go to the client area in full because the allowance does not grow with the
    // window.
    f.save(Section::Position, QStringLiteral("F_Height"), QStringLiteral("9255")); // 300 more
    f.save(Section::Position, QStringLiteral("F_Width"), QStringLiteral("11295")); // 300 more
    KIRODA &w = f.start();
    QVERIFY(f.showExposed());
    QCOMPARE(w.size(), QSize(727 + 20, w.menuBar()->height() + 545 + 20));
    w.close();
    // A size that is no number counts as the design size.
    MainWindowFixture g;
    // Only the height is spoilt; the width is not saved at all. Both have to come out at the
    // design's 727 x 545.
    g.save(Section::Position, QStringLiteral("F_Height"), QStringLiteral("tall"));
    KIRODA &v = g.start();
    QVERIFY(g.showExposed());
    QCOMPARE(v.size(), QSize(727, v.menuBar()->height() + 545));
    v.close();
}

void TestMainWindowLoad::position_data()
{
    QTest::addColumn<QString>("cent");
    QTest::addColumn<QPoint>("expected"); // pixels; (-1,-1): centred on the screen
    QTest::newRow("OptCent 0: stored position") << "0" << QPoint(100, 80);
    QTest::newRow("OptCent 1: centred, stored position unused") << "1" << QPoint(-1, -1);
    QTest::newRow("OptCent 2: stored position") << "2" << QPoint(100, 80);
}

void TestMainWindowLoad::position()
{
    QFETCH(QString, cent);
    QFETCH(QPoint, expected);
    MainWindowFixture f;
    f.save(Section::Position, QStringLiteral("OptCent"), cent);
    f.save(Section::Position, QStringLiteral("O_Left"), QStringLiteral("1500"));
    f.save(Section::Position, QStringLiteral("O_Top"), QStringLiteral("1200"));
    KIRODA &w = f.start();
    // The centre depends on the screen, so it is worked out here and not in the table, from the
    // design's outer size. A screen 28800 twips wide gives (28800 - 10995) / 2 = 8902.5, rounded
    // to 8903 twips and then turned into pixels.
    if (expected == QPoint(-1, -1)) {
        const QSize screen = Twips::screenSize();
        expected = QPoint(Twips::toPixels(std::lround((screen.width() - 10995) / 2.0)),
                          Twips::toPixels(std::lround((screen.height() - 8955) / 2.0)));
        // If the centre were the stored position by chance, this row could not tell the two cases
        // apart.
        QVERIFY(expected != QPoint(100, 80));
    }
    QCOMPARE(w.pos(), expected);
}

void TestMainWindowLoad::armedStateFromStore_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("armed");
    QTest::newRow("0: not armed") << "0" << false;
    QTest::newRow("1: armed") << "1" << true;
    QTest::newRow("2: shown armed") << "2" << true;
    QTest::newRow("missing: default 0, not armed") << QString() << false;
}

// The group under test is the middle one: index 1 in the store, menu entry 2, toolbar button 7 + 2
// * 1 = 9. The other two are checked as well, so that a state shown for the wrong group is
// noticed.
void TestMainWindowLoad::armedStateFromStore()
{
    QFETCH(QString, stored);
    QFETCH(bool, armed);
    MainWindowFixture f;
    // A null text stands for the missing entry: nothing is saved and the default has to apply.
    if (!stored.isNull())
        f.save(Section::Config, Key::Of(&LoadedSettings::OptTimer, 1), stored);
    KIRODA &w = f.start();
    QCOMPARE(f.find<QAction>(QStringLiteral("mnuFileTimerCompOn2"))->isChecked(), armed);
    QCOMPARE(w.Toolbar1Button(9)->isChecked(), armed);
    QVERIFY(!w.actions().mnuFileTimerCompOn[0]->isChecked() && !w.Toolbar1Button(7)->isChecked());
    QVERIFY(!w.actions().mnuFileTimerCompOn[2]->isChecked() && !w.Toolbar1Button(11)->isChecked());
    // 33 seconds is less than a minute, so ticks that come on time leave no minute out, and some
    // minutes get two, such as 10:05:20 and 10:05:53. The scheduled power-on has to allow for
    // both.
    QCOMPARE(w.Timer1.interval(), 33000);
    QVERIFY(w.Timer1.isActive());
}

void TestMainWindowLoad::rowsShowTheRoster()
{
    MainWindowFixture f;
    f.saveSlot(12, true, QStringLiteral(" PC 十二 "));
    f.saveSlot(3, false, QStringLiteral("PC-3"));
    // The key takes the octet first and the slot second: this is octet 2 of slot 3, shown in
    // Text4.
    f.save(Section::MAC_Address, Key::Of(&LoadedSettings::OptMAC_Add, 2, 3),
           QStringLiteral("abc")); // too long
    f.save(Section::MAC_Address, Key::Of(&LoadedSettings::OptMAC_Add, 4, 3), QStringLiteral("5"));
    KIRODA &w = f.start();
    QVERIFY(w.Check1[12]->isChecked());
    QCOMPARE(w.Text1[12]->text(), QStringLiteral(" PC 十二 "));
    QCOMPARE(w.Text7[12]->text(), QStringLiteral("0c"));
    QVERIFY(!w.Check1[3]->isChecked());
    QCOMPARE(w.Text4[3]->text(), QStringLiteral("ab"));
    QCOMPARE(w.Text6[3]->text(), QStringLiteral("5"));
    for (int i : {0, 11, 29}) {
        QVERIFY(!w.Check1[i]->isChecked());
        QVERIFY(w.Text1[i]->text().isEmpty() && w.Text2[i]->text().isEmpty());
    }
    // The text is cut in the roster too and not just on screen, so a row shows what the program
    // works with.
    QCOMPARE(f.test.roster.Slot(3).octets[2], QStringLiteral("ab"));
}

// Group 1 is not saved, so its default name is checked beside two stored ones, whose blanks have
// to survive in each text built from them.
void TestMainWindowLoad::groupNamesWithTheirBlanks()
{
    MainWindowFixture f;
    f.save(Section::Computer_Name, Key::Of(&LoadedSettings::OptGroupName, 0),
           QStringLiteral(" 経理 部 "));
    f.save(Section::Computer_Name, Key::Of(&LoadedSettings::OptGroupName, 2),
           QStringLiteral("  Lab  "));
    KIRODA &w = f.start();
    const QStringList names{QStringLiteral(" 経理 部 "), QStringLiteral(" Workgroup 2 "),
                            QStringLiteral("  Lab  ")};
    for (int g = 0; g < 3; ++g) {
        QCOMPARE(w.Frame1[g]->title(), names[g]);
        QCOMPARE(w.Frame1[g]->toolTip(), names[g]);
        // Each group has two neighbouring buttons: 6 + 2 * g for power on and 7 + 2 * g for its
        // timer. Both tips are the untrimmed name plus a fixed text.
        QCOMPARE(w.Toolbar1Button(6 + 2 * g)->toolTip(), names[g] + QStringLiteral(" 電源 ON "));
        QCOMPARE(w.Toolbar1Button(7 + 2 * g)->toolTip(),
                 names[g] + QStringLiteral(" ﾀｲﾏｰ電源 ON "));
        QMenu *menu = f.find<QMenu>(QStringLiteral("mnuFileGroup%1").arg(g + 1));
        QCOMPARE(menu->title(), names[g] + QStringLiteral("(&%1)").arg(g + 1));
    }
    // The default name and the blank before 電源: two blanks between them.
    QCOMPARE(w.Toolbar1Button(8)->toolTip(), QStringLiteral(" Workgroup 2  電源 ON "));
}

// Changes the name in the roster and emits the signal by hand, so no dialog has to open. The new
// name must then reach the places filled at load: the frame's title and tip, two button tips and
// the menu.
void TestMainWindowLoad::groupNamesShownAgainAfterRename()
{
    MainWindowFixture f;
    KIRODA &w = f.start();
    f.test.roster.SetGroupName(1, QStringLiteral(" 新しい名前 "));
    // What the settings dialog says after it saved the names.
    emit w.windows().groupNamesChanged();
    QCOMPARE(w.Frame1[1]->title(), QStringLiteral(" 新しい名前 "));
    QCOMPARE(w.Frame1[1]->toolTip(), QStringLiteral(" 新しい名前 "));
    QCOMPARE(w.Toolbar1Button(8)->toolTip(), QStringLiteral(" 新しい名前  電源 ON "));
    QCOMPARE(w.Toolbar1Button(9)->toolTip(), QStringLiteral(" 新しい名前  ﾀｲﾏｰ電源 ON "));
    QCOMPARE(w.actions().mnuFileGroup[1]->title(), QStringLiteral(" 新しい名前 (&2)"));
    QCOMPARE(w.Frame1[0]->title(), QStringLiteral(" Workgroup 1 "));
    // And where it centres the window.
    emit w.windows().mainWindowPositionChosen(QPoint(40, 30));
    QCOMPARE(w.frameGeometry().topLeft(), QPoint(40, 30));
}

void TestMainWindowLoad::editsGoIntoTheRoster()
{
    MainWindowFixture f;
    f.saveSlot(4, false, QStringLiteral("old"));
    KIRODA &w = f.start();
    QVERIFY(f.showActive());

    w.Text1[4]->setFocus();
    // With the old text selected, typing replaces it; otherwise the new name would be added to the
    // old.
    w.Text1[4]->selectAll();
    QTest::keyClicks(w.Text1[4], QStringLiteral("new name"));
    QCOMPARE(f.test.roster.Slot(4).name, QStringLiteral("new name"));

    w.Text5[4]->setFocus();
    w.Text5[4]->selectAll();
    // The box takes two characters, so the c is refused and does not reach the roster either.
    QTest::keyClicks(w.Text5[4], QStringLiteral("abc"));
    QCOMPARE(w.Text5[4]->text(), QStringLiteral("ab"));
    QCOMPARE(f.test.roster.Slot(4).octets[3], QStringLiteral("ab"));

    QTest::mouseClick(w.Check1[4], Qt::LeftButton);
    QCOMPARE(f.test.roster.Slot(4).check, 1);
    QTest::mouseClick(w.Check1[4], Qt::LeftButton);
    QCOMPARE(f.test.roster.Slot(4).check, 0);

    // Nothing is written to the store by editing.
    QCOMPARE(
        f.test.temp.valueOnDisk(Section::Computer_Name, Key::Of(&LoadedSettings::OptCompName, 4)),
        QStringLiteral("old"));
    w.close();
}

void TestMainWindowLoad::focusOrderWalk()
{
    MainWindowFixture f;
    KIRODA &w = f.start();
    QVERIFY(f.showActive());
    QStringList expected;
    for (int i = 0; i < 30; ++i) {
        // Row 0 is entered at its name box, where the walk begins; its check box comes last, after
        // row 29.
        if (i > 0)
            expected << QStringLiteral("Check1_%1").arg(i);
        expected << QStringLiteral("Text1_%1").arg(i);
        for (int j = 2; j <= 7; ++j)
            expected << QStringLiteral("Text%1_%2").arg(j).arg(i);
    }
    // Three steps past the end show that the order is a ring. The rows give 30 * 7 + 29 = 239
    // names, so the list has 242 and takes 241 presses of Tab.
    expected << QStringLiteral("Check1_0") << QStringLiteral("Text1_0")
             << QStringLiteral("Text2_0");

    w.Text1[0]->setFocus();
    QStringList walked{QApplication::focusWidget()->objectName()};
    for (int n = 1; n < expected.size(); ++n) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        walked << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(walked, expected);
    w.close();
}

// Supplies main() with the QApplication that widgets need. The moc output is included below
// because the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(TestMainWindowLoad)
#include "tst_mainwindowload.moc"
