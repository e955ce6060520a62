// The about box: its links light up as the mouse moves, open the mail program and the browser
// (or say that there is none), and OK closes it.
#include "about/INFO_VER.h"
#include "BuildSettings.h"
#include "design/DesignFonts.h"
#include "design/Twips.h"
#include "support/FakeLinkOpener.h"
#include "support/OpenWindows.h"
#include "support/TestContext.h"
#include "WindowOpeners.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

// Most tests make an INFO_VER of their own over the context from init(), act on it with the mouse
// and then read its labels, m_links (the addresses opened) and m_tc->boxes (the messages shown). A
// slot ending in _data supplies the rows of the test it is named after, and init() and cleanup()
// run around every row, so no row may count on what another left behind.
class TestAboutBox : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void windowDesign();
    void centredOnTheScreen();
    void linkLabels_data();
    void linkLabels();
    void hoverHighlighting_data();
    void hoverHighlighting();
    void clickFollowsLink_data();
    void clickFollowsLink();
    void withoutLinkOpenerNothingIsInstalled();
    void okCloses();
    void opensModallyAndStartsPaleEachTime();

private:
    // Its context points at m_links, so init() sets that pointer again after each new TestContext.
    std::unique_ptr<TestContext> m_tc;
    FakeLinkOpener m_links;
};

namespace {
// Taken from the build settings, so that the expected labels, tips and addresses follow the values
// of the build under test.
const QString MailAddress = QStringLiteral(KIRODA_AUTHOR_MAIL_ADDRESS);
const QString WebPage = QStringLiteral(KIRODA_AUTHOR_WEB_PAGE);

// Mouse events sent to the window handle need a window that is really on the screen. A window not
// exposed in time is recorded as a failure, but QVERIFY returns from this helper only and the
// calling test goes on.
void showAndWait(QWidget &window)
{
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
}

// The text colours the links have now, in index order. lit() builds its list in the same order, so
// the two can be compared entry by entry.
QList<QColor> linkColours(const INFO_VER &box)
{
    QList<QColor> colours;
    for (int i = INFO_VER::FirstLink; i <= INFO_VER::LastLink; ++i)
        colours.append(box.Label1(i)->palette().color(QPalette::WindowText));
    return colours;
}

// The colours the links should have when the given ones are lit.
QList<QColor> lit(const QList<int> &bright)
{
    QList<QColor> colours;
    // For lit({10, 11}) the entries of 10 and 11 are bright green and the other links' are pale;
    // an empty list makes them all pale.
    for (int i = INFO_VER::FirstLink; i <= INFO_VER::LastLink; ++i)
        colours.append(bright.contains(i) ? INFO_VER::BrightGreen : INFO_VER::PaleGreen);
    return colours;
}

// The point is in the coordinates of the widget's parent, so it fits the box only for direct
// children of the box.
QPoint centreOf(const QWidget *w)
{
    return w->geometry().center();
}

// The first white pixel met walking from a point in a direction: where a white line is drawn.
QPoint firstWhite(const QImage &image, QPoint from, QPoint step)
{
    // The walk ends at the image's edge. The step must not be (0, 0), or a walk from a point that
    // is not white would have no end.
    for (QPoint p = from; image.rect().contains(p); p += step) {
        if (image.pixelColor(p) == QColor(Qt::white))
            return p;
    }
    // No white pixel on the way. At a pixel ratio of 1 this point lies outside the box, and the
    // bounds check in hoverHighlighting() then names the target that was not found.
    return QPoint(-1, -1);
}

// Where the mouse goes for a named target of the hover table.
QPoint targetPoint(INFO_VER &box, const QString &target)
{
    // A target such as "11" is the index of a link label; a text that is no number leaves isIndex
    // false and is looked up by name below.
    bool isIndex = false;
    const int index = target.toInt(&isIndex);
    if (isIndex)
        return centreOf(box.Label1(index));
    if (target == QLatin1String("button"))
        return centreOf(box.Command1);
    if (target == QLatin1String("frame") || target == QLatin1String("separator")) {
        // The white lines are found in a picture of the box, so the test needs no coordinates for
        // them.
        const QImage image = box.grab().toImage();
        // The frame is sought from the left edge, half way down, going right. The separator is
        // sought going down from a point 15 below the centre of OK: the button is 300 twips high,
        // which is 20 pixels, so the walk starts about 5 pixels under it and cannot stop on the
        // button.
        const QPoint p =
            target == QLatin1String("frame")
                ? firstWhite(image, QPoint(0, image.height() / 2), QPoint(1, 0))
                : firstWhite(image, QPoint(image.width() * 3 / 4, centreOf(box.Command1).y() + 15),
                             QPoint(0, 1));
        // The picture counts device pixels while the mouse is moved in logical ones: at a ratio of
        // 2, pixel 40 of the picture is 20 in the box.
        return p / image.devicePixelRatio();
    }
    // Right of the web caption and level with its top: 425 * 7 / 8 gives x = 371.
    // hoverHighlighting() checks that no child widget lies there.
    if (target == QLatin1String("background"))
        return QPoint(box.width() * 7 / 8, box.Label1(12)->y());
    // Any other target has to be the object name of a child, such as "productName", because
    // centreOf() needs a widget to measure.
    return centreOf(box.findChild<QWidget *>(target));
}
} // namespace

void TestAboutBox::init()
{
    m_tc = std::make_unique<TestContext>();
    // Assigned in place, so that the addresses opened and the programs installed in an earlier row
    // are forgotten while the object's address stays the same.
    m_links = FakeLinkOpener();
    m_tc->context.links = &m_links;
}

// A window still open after a test is reported with that test, before it can disturb the next one.
void TestAboutBox::cleanup()
{
    QCOMPARE(Open_Windows(), QStringList());
    m_tc.reset();
}

// The box is not shown here: flags, size and geometry are already settled by its constructor.
void TestAboutBox::windowDesign()
{
    INFO_VER box(m_tc->context);
    QCOMPARE(box.windowTitle(), QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報"));
    const Qt::WindowFlags flags = box.windowFlags();
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QCOMPARE(box.size(), QSize(425, 275)); // 6375 x 4125 twips at 96 dpi
    // Equal limits mean that the user cannot resize the box.
    QCOMPARE(box.minimumSize(), box.maximumSize());
    QCOMPARE(box.palette().color(QPalette::Window), QColor(128, 128, 128));

    QVERIFY(box.Command1);
    QCOMPARE(box.Command1->text(), QStringLiteral("OK"));
    QCOMPARE(box.Command1->toolTip(), QStringLiteral(" OK "));
    // At 15 twips to the pixel the button's corner is at (308, 106). The expected value goes
    // through Twips as well, so both sides round the width of 1300 twips alike.
    QCOMPARE(box.Command1->geometry(), Twips::rect(4620, 1590, 1300, 300));
    // The link labels have the indexes 10 to 14; the neighbours on both sides must give null and
    // not some other label.
    QVERIFY(!box.Label1(9));
    QVERIFY(!box.Label1(15));
}

// On the screen's centre, not on the main window's (which here sits in a corner).
void TestAboutBox::centredOnTheScreen()
{
    // Its centre is near (100, 75), far from the middle of an ordinary screen, so a box centred on
    // its parent would miss the tolerance below.
    QWidget mainWindow;
    mainWindow.setGeometry(0, 0, 200, 150);
    showAndWait(mainWindow);
    INFO_VER box(m_tc->context, &mainWindow);
    showAndWait(box);
    const QPoint offset = box.frameGeometry().center() - box.screen()->availableGeometry().center();
    QVERIFY2(qAbs(offset.x()) <= 3 && qAbs(offset.y()) <= 3, // give or take a window frame
             qPrintable(QStringLiteral("%1,%2").arg(offset.x()).arg(offset.y())));
    box.close();
    mainWindow.close();
}

// A context without link handlers (as some window tests make) reads as a desktop without a
// mail program or browser: the messages, and no crash.
void TestAboutBox::withoutLinkOpenerNothingIsInstalled()
{
    // Has to come before the box is made, since init() has set the fake opener.
    m_tc->context.links = nullptr;
    INFO_VER box(m_tc->context);
    showAndWait(box);
    QTest::mouseClick(box.Label1(11), Qt::LeftButton);
    QTest::mouseClick(box.Label1(13), Qt::LeftButton);
    // Label 11 belongs to the mail group and 13 to the web group; the texts are expected in the
    // order of the clicks.
    QCOMPARE(m_tc->boxes.texts(),
             (QStringList{QStringLiteral("「Outlook Express」 が ｲﾝｽﾄｰﾙ されていません。"),
                          QStringLiteral("「Internet Explorer」 が ｲﾝｽﾄｰﾙ されていません。")}));
    box.close();
}

void TestAboutBox::linkLabels_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("yTwips");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("toolTip");

    // The tips carry a blank on each side, like the one of the OK button.
    const QString mailTip = QLatin1Char(' ') + MailAddress + QLatin1Char(' ');
    const QString webTip = QLatin1Char(' ') + WebPage + QLatin1Char(' ');
    // All labels share the same left edge, so a row gives only the height: 2475 twips are 165
    // pixels.
    QTest::newRow("10 mail caption") << 10 << 2475 << QStringLiteral("E-Mail Address：") << mailTip;
    QTest::newRow("11 mail address") << 11 << 2700 << MailAddress << mailTip;
    QTest::newRow("12 web caption") << 12 << 3120 << QStringLiteral("URL Address：") << webTip;
    // 13 and 14 are checked together below: they split the page.
    QTest::newRow("13 web host") << 13 << 3345 << QString() << webTip;
    QTest::newRow("14 web path") << 14 << 3570 << QString() << webTip;
}

void TestAboutBox::linkLabels()
{
    QFETCH(int, index);
    QFETCH(int, yTwips);
    QFETCH(QString, text);
    QFETCH(QString, toolTip);

    INFO_VER box(m_tc->context);
    const QLabel *label = box.Label1(index);
    QVERIFY(label);
    // QString() in a row is null and skips this check; an empty text that is not null would be
    // compared.
    if (!text.isNull())
        QCOMPARE(label->text(), text);
    // The two labels together must give the whole page with nothing lost or doubled at the cut.
    // The path may be empty, the host may not.
    QCOMPARE(box.Label1(13)->text() + box.Label1(14)->text(), WebPage);
    QVERIFY(!box.Label1(13)->text().isEmpty());
    QCOMPARE(label->toolTip(), toolTip);
    // Row 10, for example, expects (630, 2475) twips, which is pixel (42, 165).
    QCOMPARE(label->pos(), Twips::point(630, yTwips));
    QCOMPARE(label->font().family(), Design_Family(DesignFace::Serif));
    // 11.25 points are 15 pixels at 96 dpi.
    QCOMPARE(label->font().pointSizeF(), 11.25);
    QVERIFY(label->font().underline());
    QCOMPARE(label->palette().color(QPalette::WindowText), INFO_VER::PaleGreen);
    QVERIFY(!label->autoFillBackground()); // the grey shows through
    QCOMPARE(label->cursor().shape(), Qt::PointingHandCursor);
}

// The moves of a row are made one after the other on a single box; bright lists the links that
// must be lit after the last of them.
void TestAboutBox::hoverHighlighting_data()
{
    QTest::addColumn<QStringList>("moves");
    QTest::addColumn<QList<int>>("bright");

    // Links light up in groups: the mouse over one label lights every label that leads to the same
    // place.
    const QList<int> mail{10, 11};
    const QList<int> web{12, 13, 14};
    const QList<int> none;
    QTest::newRow("fresh box: all pale") << QStringList{} << none;
    QTest::newRow("over mail caption 10") << QStringList{"10"} << mail;
    QTest::newRow("over mail address 11") << QStringList{"11"} << mail;
    QTest::newRow("over web caption 12") << QStringList{"12"} << web;
    QTest::newRow("over web host 13") << QStringList{"13"} << web;
    QTest::newRow("over web path 14") << QStringList{"14"} << web;
    // With no background between the two labels, entering the second group must itself put out the
    // first.
    QTest::newRow("11 straight onto 13") << QStringList{"11", "13"} << web;
    QTest::newRow("14 straight onto 10") << QStringList{"14", "10"} << mail;
    QTest::newRow("background resets mail") << QStringList{"11", "background"} << none;
    QTest::newRow("background resets web") << QStringList{"13", "background"} << none;
    QTest::newRow("background, then 12") << QStringList{"10", "background", "12"} << web;
    // Only the bare background puts the links out. Frame, separator, button, icon and the plain
    // texts leave them as they were, which is why these rows light a group first.
    QTest::newRow("frame keeps mail") << QStringList{"11", "frame"} << mail;
    QTest::newRow("separator keeps web") << QStringList{"14", "separator"} << web;
    QTest::newRow("button keeps web") << QStringList{"12", "button"} << web;
    QTest::newRow("button keeps mail") << QStringList{"10", "button"} << mail;
    QTest::newRow("product name keeps mail") << QStringList{"11", "productName"} << mail;
    QTest::newRow("version line keeps web") << QStringList{"13", "versionLine"} << web;
    QTest::newRow("platform line keeps mail") << QStringList{"10", "platformLine"} << mail;
    QTest::newRow("icon keeps web") << QStringList{"14", "iconPicture"} << web;
    QTest::newRow("frame, then background resets")
        << QStringList{"13", "frame", "background"} << none;
}

void TestAboutBox::hoverHighlighting()
{
    QFETCH(QStringList, moves);
    QFETCH(QList<int>, bright);

    INFO_VER box(m_tc->context);
    showAndWait(box);
    QVERIFY(!box.childAt(targetPoint(box, QStringLiteral("background")))); // fixture: bare grey
    for (const QString &target : moves) {
        const QPoint at = targetPoint(box, target);
        QVERIFY2(box.rect().contains(at), qPrintable(target));
        // Sent to the window and not to a label, so that Qt itself finds the widget under the
        // mouse, as it does for a real move.
        QTest::mouseMove(box.windowHandle(), at);
    }
    // All links are compared, so a group that should have gone pale fails the row just as one that
    // failed to light up.
    QCOMPARE(linkColours(box), lit(bright));
    box.close();
}

void TestAboutBox::clickFollowsLink_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("mailInstalled");
    QTest::addColumn<bool>("browserInstalled");
    QTest::addColumn<QString>("openedUrl"); // empty: nothing opened
    QTest::addColumn<QString>("message");   // empty: no message
    QTest::addColumn<QString>("title");

    const QString mailto = QStringLiteral("mailto:") + MailAddress;
    const QString noMail = QStringLiteral("「Outlook Express」 が ｲﾝｽﾄｰﾙ されていません。");
    const QString noMailTitle = QStringLiteral("OE ｲﾝｽﾄｰﾙ 確認");
    const QString noWeb = QStringLiteral("「Internet Explorer」 が ｲﾝｽﾄｰﾙ されていません。");
    const QString noWebTitle = QStringLiteral("IE ｲﾝｽﾄｰﾙ 確認");

    // The program a link does not need varies too: 11 must open the mail program without a
    // browser, and 13 the page without a mail program.
    QTest::newRow("10 mail caption opens mail")
        << 10 << true << true << mailto << QString() << QString();
    QTest::newRow("11 address opens mail")
        << 11 << true << false << mailto << QString() << QString();
    QTest::newRow("12 web caption opens page")
        << 12 << true << true << WebPage << QString() << QString();
    QTest::newRow("13 host opens page") << 13 << false << true << WebPage << QString() << QString();
    QTest::newRow("14 path opens page") << 14 << true << true << WebPage << QString() << QString();
    QTest::newRow("10 without mail program")
        << 10 << false << true << QString() << noMail << noMailTitle;
    QTest::newRow("11 without mail program")
        << 11 << false << false << QString() << noMail << noMailTitle;
    QTest::newRow("12 without browser") << 12 << true << false << QString() << noWeb << noWebTitle;
    QTest::newRow("13 without browser") << 13 << false << false << QString() << noWeb << noWebTitle;
    QTest::newRow("14 without browser") << 14 << true << false << QString() << noWeb << noWebTitle;
}

void TestAboutBox::clickFollowsLink()
{
    QFETCH(int, index);
    QFETCH(bool, mailInstalled);
    QFETCH(bool, browserInstalled);
    QFETCH(QString, openedUrl);
    QFETCH(QString, message);
    QFETCH(QString, title);

    // Set before the box is made, so the row holds whether the box asks on opening or on the
    // click.
    m_links.mailInstalled = mailInstalled;
    m_links.browserInstalled = browserInstalled;
    INFO_VER box(m_tc->context);
    showAndWait(box);
    QTest::mouseClick(box.Label1(index), Qt::LeftButton);

    // Comparing whole lists also catches an address opened twice, or one opened along with a
    // message.
    QList<QUrl> expectedOpened;
    if (!openedUrl.isEmpty())
        expectedOpened.append(QUrl(openedUrl));
    QCOMPARE(m_links.opened, expectedOpened);
    const auto &shown = m_tc->boxes.shown();
    if (message.isEmpty()) {
        QVERIFY(shown.isEmpty());
    } else {
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].request.text, message);
        QCOMPARE(shown[0].request.title, title);
        QCOMPARE(shown[0].request.icon, BoxIcon::Exclamation);
        QCOMPARE(shown[0].request.buttons, BoxButtons::Ok);
        // The message must belong to the about box itself, not to a window behind it.
        QCOMPARE(shown[0].owner, &box);
    }
    QVERIFY(box.isVisible()); // the box stays open after a link
    box.close();
}

void TestAboutBox::okCloses()
{
    INFO_VER box(m_tc->context);
    showAndWait(box);
    QTest::mouseClick(box.Command1, Qt::LeftButton);
    QVERIFY(!box.isVisible());
    QCOMPARE(box.result(), int(QDialog::Accepted));
    QVERIFY(m_links.opened.isEmpty());
}

// Through the main window's command: modal, and lit links of one opening are not carried over
// to the next.
void TestAboutBox::opensModallyAndStartsPaleEachTime()
{
    QList<QList<QColor>> coloursAtOpening;
    QList<bool> modal;
    // Show_About_Box() does not return while the modal box is open, so the answer is queued first
    // and runs inside the box's own event loop. hover is captured by value because the parameter
    // is gone by then; the two lists outlive both openings.
    const auto answer = [&](bool hover) {
        QTimer::singleShot(0, this, [&, hover] {
            auto *box = qobject_cast<INFO_VER *>(QApplication::activeModalWidget());
            QVERIFY(box);
            modal.append(box->isModal());
            // Read before the mouse is moved, so it shows the state in which the box came up.
            coloursAtOpening.append(linkColours(*box));
            if (hover) {
                QVERIFY(QTest::qWaitForWindowExposed(box));
                QTest::mouseMove(box->windowHandle(), centreOf(box->Label1(11)));
                QCOMPARE(linkColours(*box), lit({10, 11}));
            }
            // Closes the box, which lets the waiting Show_About_Box() return.
            QTest::mouseClick(box->Command1, Qt::LeftButton);
        });
    };
    answer(true);
    WindowOpeners(nullptr, m_tc->context).Show_About_Box();
    answer(false);
    WindowOpeners(nullptr, m_tc->context).Show_About_Box();
    // Two entries also prove that the queued answer ran once for each opening.
    QCOMPARE(modal, (QList<bool>{true, true}));
    QCOMPARE(coloursAtOpening, (QList<QList<QColor>>{lit({}), lit({})}));
    QVERIFY(!QApplication::activeModalWidget());
}

// The boxes are widgets, so the test needs a full QApplication.
QTEST_MAIN(TestAboutBox)
#include "tst_aboutbox.moc"
