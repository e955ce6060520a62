// The network information window: what it shows for each adapter, its messages before it
// opens, one window at a time that reads afresh when reopened, tooltips and its two buttons.
#include "design/DesignFonts.h"
#include "design/Twips.h"
#include "netinfo/AdapterTexts.h"
#include "netinfo_window/NET_INFO.h"
#include "support/FixedAdapterSource.h"
#include "support/OpenWindows.h"
#include "support/RecordingHelpViewer.h"
#include "support/TestContext.h"
#include "WindowOpeners.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

// These tests open the network information window through the program's own opener, but feed it a
// fixed adapter list and catch its message boxes and help calls in recorders. Before each test
// init builds a fresh context, source and opener; the test may then change the source, calls
// open() and compares widgets with expected texts; cleanup closes what is left. The window reads
// its source while it opens, so adapters and result codes must be set before open(). AdapterRecord
// is declared as a metatype here because a test data table keeps its cells in QVariants.
Q_DECLARE_METATYPE(AdapterRecord)

namespace {
// The hardware address has room for eight bytes and macLength tells how many of them count.
// Callers give six bytes, so the last two are zero and must not show up in the text.
AdapterRecord adapter(const QString &description, std::array<quint8, 8> mac, quint32 macLength,
                      const QString &ip, const QString &mask, const QString &gateway, quint32 dhcp,
                      const QString &server, const QString &wins1, const QString &wins2,
                      qint32 obtained, qint32 expires)
{
    AdapterRecord r;
    r.Description = description;
    r.Address = mac;
    r.AddressLength = macLength;
    r.IpAddressList = {ip, mask};
    r.GatewayList.IpAddress = gateway;
    r.DhcpEnabled = dhcp;
    r.DhcpServer.IpAddress = server;
    r.PrimaryWinsServer.IpAddress = wins1;
    r.SecondaryWinsServer.IpAddress = wins2;
    r.LeaseObtained = obtained;
    r.LeaseExpires = expires;
    return r;
}

// 2007/03/13 09:25:00 and a day later, counted from 1970 without time zone.
constexpr qint32 Obtained = 1173777900;
// Worked out: 1173777900 is 13585 days of 86400 seconds plus 33900 seconds, which is 9 h 25 min.
// This value is exactly 86400 larger, so the same clock time appears one day on.
constexpr qint32 Expires = 1173864300;

// Every address differs from the others (.23, .1, .254, .5, .6), so a value shown in the wrong
// field fails the comparison. init puts this record first in the list, which makes it the one
// selected on opening.
AdapterRecord leased()
{
    return adapter(QStringLiteral("eth0 - Intel Corporation 82540EM Gigabit Ethernet Controller"),
                   {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E}, 6, QStringLiteral("192.168.1.23"),
                   QStringLiteral("255.255.255.0"), QStringLiteral("192.168.1.1"), 1,
                   QStringLiteral("192.168.1.254"), QStringLiteral("192.168.1.5"),
                   QStringLiteral("192.168.1.6"), Obtained, Expires);
}

// The counterpart of leased(): DHCP is off, the server and WINS addresses are empty and both lease
// times are 0. Switching to it shows whether values of the previous adapter are left behind.
AdapterRecord fixedAddress()
{
    return adapter(QStringLiteral("wlan0"), {0x02, 0x00, 0x0A, 0x0B, 0x0C, 0x0D}, 6,
                   QStringLiteral("10.0.0.5"), QStringLiteral("255.0.0.0"),
                   QStringLiteral("10.0.0.1"), 0, QString(), QString(), QString(), 0, 0);
}

// Qt's list of top-level widgets includes hidden ones, so a window found here need not be visible;
// tests that care ask isVisible() as well. The result is null when there is none, and the caller
// does not own it.
NET_INFO *openWindow()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *window = qobject_cast<NET_INFO *>(w))
            return window;
    }
    return nullptr;
}

// Hidden windows count too, so a window that was closed but not destroyed still makes this 1.
int windowCount()
{
    int count = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        count += qobject_cast<NET_INFO *>(w) != nullptr;
    return count;
}

// The order is that of valueFields(): MAC, IP, mask, gateway, DHCP server, two WINS servers, lease
// obtained, lease expires. The expected lists in the tests are written in this order, and
// headings() checks it field by field.
QStringList fieldTexts(const NET_INFO &window)
{
    QStringList texts;
    for (const QLabel *field : window.valueFields())
        texts.append(field->text());
    return texts;
}

// Waits until the window is destroyed, not just closed, so the pointer passed in must not be used
// afterwards. The function has to return void because QTRY_VERIFY leaves it with a plain return on
// failure.
void closeAndDelete(QWidget *window)
{
    // The guard has to be taken while the window still exists; it turns null by itself on
    // destruction. QTRY_VERIFY runs the event loop while it waits, which a deferred deletion
    // needs.
    QPointer<QWidget> guard = window;
    window->close();
    QTRY_VERIFY(!guard);
}
} // namespace

// Qt Test runs the private slots in the order declared here, with init and cleanup around each one
// and around each row of a data table. A slot ending in _data supplies the rows for the slot of
// the same name.
class TestNetInfoWindow : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void windowDesign();
    void headings_data();
    void headings();
    void fieldsOfTheSelectedAdapter_data();
    void fieldsOfTheSelectedAdapter();
    void selectingAnotherAdapterReplacesEveryField();
    void failureMessageComesBeforeTheWindow_data();
    void failureMessageComesBeforeTheWindow();
    void oneWindowThatReadsOncePerOpening();
    void openingAgainWhileTheMessageShowsMakesNoSecondWindow();
    void okCloses();
    void escapeCloses_data();
    void escapeCloses();
    void tooltipFollowsTheFieldOnMouseMove_data();
    void tooltipFollowsTheFieldOnMouseMove();
    void helpOpensTheTopicOfTheWindow();

private:
    NET_INFO *open();
    std::unique_ptr<TestContext> m_tc;
    std::unique_ptr<WindowOpeners> m_openers; // no main window: the windows are top-level
    // Owned here; the context only gets the raw pointer. Tests keep using it after opening to
    // change the list or to count the reads.
    std::unique_ptr<FixedAdapterSource> m_source;
    // One recorder serves all tests, unlike the other members, which init makes anew.
    RecordingHelpViewer m_help;
};

// The source and the help viewer are put into the context before the opener is made from it. A
// test that changes the help viewer later makes a new opener for the same reason.
void TestNetInfoWindow::init()
{
    m_tc = std::make_unique<TestContext>();
    m_source = std::make_unique<FixedAdapterSource>(AdapterList{leased(), fixedAddress()});
    m_tc->context.adapters = m_source.get();
    // Without this, calls recorded by an earlier test would spoil the checks that no help was
    // opened.
    m_help.clear();
    m_tc->context.help = &m_help;
    m_openers = std::make_unique<WindowOpeners>(nullptr, m_tc->context);
}

// Qt Test calls this after a failed test too, so a window left open by one cannot be taken for the
// window of the next. The two comparisons then check both the program's own list of open windows
// and Qt's widgets.
void TestNetInfoWindow::cleanup()
{
    if (NET_INFO *window = openWindow())
        closeAndDelete(window);
    QCOMPARE(Open_Windows(), QStringList());
    QCOMPARE(windowCount(), 0);
}

// Takes the same way as the program and then looks the window up among the top-level widgets. If
// one is already open, that same window comes back. The result can be null, so callers verify it
// before use; a window that is not exposed in time only gives a warning and is still returned.
NET_INFO *TestNetInfoWindow::open()
{
    m_openers->Show_Network_Info();
    NET_INFO *window = openWindow();
    if (window) {
        window->activateWindow();
        if (!QTest::qWaitForWindowExposed(window))
            qWarning("network information window not exposed");
    }
    return window;
}

// Sizes and places are written in twips and converted by the same helper for every comparison, so
// the numbers here are not pixels.
void TestNetInfoWindow::windowDesign()
{
    NET_INFO *window = open();
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QCOMPARE(window->windowTitle(), QStringLiteral("ﾈｯﾄﾜｰｸ情報確認"));
    QCOMPARE(window->size(), Twips::size(9390, 4440));
    QCOMPARE(window->minimumSize(), window->maximumSize()); // fixed
    QVERIFY(!(window->windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(window->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(window->windowFlags() & Qt::WindowCloseButtonHint);
    QCOMPARE(window->windowType(), Qt::Dialog); // owned, so not in the task bar
    QCOMPARE(window->palette().color(QPalette::Window), QColor(128, 128, 128));
    QVERIFY(!window->isModal());
    // The frame with its title bar is centred on the area the desktop leaves free. One pixel of
    // difference is allowed because QRect::center() rounds: 100 pixels starting at 0 have their
    // centre at (0 + 99) / 2 = 49.
    const QRect screen = window->screen()->availableGeometry();
    QVERIFY(qAbs(window->frameGeometry().center().x() - screen.center().x()) <= 1);
    QVERIFY(qAbs(window->frameGeometry().center().y() - screen.center().y()) <= 1);

    QCOMPARE(window->Frame1->title(), QStringLiteral(" ﾈｯﾄﾜｰｸｶｰﾄﾞ "));
    QCOMPARE(window->Frame1->toolTip(), QStringLiteral(" ﾈｯﾄﾜｰｸｶｰﾄﾞ "));
    QCOMPARE(window->Frame1->geometry(), Twips::rect(180, 150, 8985, 945));
    QCOMPARE(window->Frame1->palette().color(QPalette::WindowText), QColor(Qt::white));
    QCOMPARE(window->Frame1->font().family(), Design_Family(DesignFace::ProportionalGothic));
    QCOMPARE(window->Frame1->font().pointSizeF(), 9.75);
    // Because the list is a child of the frame, its position below counts from the frame's corner
    // and not from the window's.
    QCOMPARE(window->Combo1->parentWidget(), window->Frame1);
    QCOMPARE(window->Combo1->geometry(), Twips::rect(210, 360, 8535, 315));
    QVERIFY(!window->Combo1->isEditable());
    QCOMPARE(window->Combo1->font().pointSizeF(), 9.75);

    const QStringList captions{QStringLiteral("OK"), QStringLiteral("ヘルプ")};
    const QStringList tips{QStringLiteral(" OK "), QStringLiteral(" ヘルプ ")};
    const QList<QRect> places{Twips::rect(3340, 3930, 1300, 300),
                              Twips::rect(4750, 3930, 1300, 300)};
    // The number in the object name is the index into the three lists above: 0 is OK, 1 is ヘルプ.
    // Other tests find the buttons by these names.
    for (int i = 0; i < 2; ++i) {
        auto *button = window->findChild<QPushButton *>(QStringLiteral("Command1(%1)").arg(i));
        QVERIFY(button);
        QCOMPARE(button->text(), captions[i]);
        QCOMPARE(button->toolTip(), tips[i]);
        QCOMPARE(button->geometry(), places[i]);
        QCOMPARE(button->font().family(), Design_Family(DesignFace::UiGothic));
        QCOMPARE(button->font().pointSizeF(), 9.0);
    }
}

// The index is used three ways: in the object name Label1(n), in the window's Label1 array and in
// valueFields(). Each heading overlaps its field by 15 twips: on the left 180 + 1785 = 1965 while
// the field starts at 1950, on the right 4500 + 2145 = 6645 against 6630.
void TestNetInfoWindow::headings_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QRect>("headingPlace");
    QTest::addColumn<QRect>("fieldPlace");
    QTest::newRow("MAC address") << 0 << QStringLiteral(" MAC ｱﾄﾞﾚｽ")
                                 << QStringLiteral("lblMACAddr")
                                 << Twips::rect(180, 1350, 1785, 285)
                                 << Twips::rect(1950, 1350, 2325, 285);
    QTest::newRow("IP address") << 1 << QStringLiteral(" IP ｱﾄﾞﾚｽ") << QStringLiteral("lblIPAddr")
                                << Twips::rect(180, 1740, 1785, 285)
                                << Twips::rect(1950, 1740, 2325, 285);
    QTest::newRow("subnet mask") << 2 << QStringLiteral(" ｻﾌﾞﾈｯﾄ ﾏｽｸ")
                                 << QStringLiteral("lblSubnet") << Twips::rect(180, 2130, 1785, 285)
                                 << Twips::rect(1950, 2130, 2325, 285);
    QTest::newRow("default gateway")
        << 3 << QStringLiteral(" ﾃﾞﾌｫﾙﾄ ｹﾞｰﾄｳｪｲ") << QStringLiteral("lblGateway")
        << Twips::rect(180, 2520, 1785, 285) << Twips::rect(1950, 2520, 2325, 285);
    QTest::newRow("DHCP server") << 4 << QStringLiteral(" DHCP ｻｰﾊﾞｰ") << QStringLiteral("lblDHCP")
                                 << Twips::rect(4500, 1350, 2145, 285)
                                 << Twips::rect(6630, 1350, 2535, 285);
    QTest::newRow("primary WINS") << 5 << QStringLiteral(" ﾌﾟﾗｲﾏﾘ WINS ｻｰﾊﾞｰ")
                                  << QStringLiteral("lblWINS1")
                                  << Twips::rect(4500, 1740, 2145, 285)
                                  << Twips::rect(6630, 1740, 2535, 285);
    QTest::newRow("secondary WINS")
        << 6 << QStringLiteral(" ｾｶﾝﾀﾞﾘ WINS ｻｰﾊﾞｰ") << QStringLiteral("lblWINS2")
        << Twips::rect(4500, 2130, 2145, 285) << Twips::rect(6630, 2130, 2535, 285);
    // Rows are 390 twips apart down to the secondary WINS server at 2130. The lease rows stand off
    // from them, starting 840 lower at 2970, and are again 390 apart.
    QTest::newRow("lease obtained")
        << 7 << QStringLiteral(" ﾘｰｽ 取得日") << QStringLiteral("lblLeaseObtain")
        << Twips::rect(4500, 2970, 2145, 285) << Twips::rect(6630, 2970, 2535, 285);
    QTest::newRow("lease expires")
        << 8 << QStringLiteral(" ﾘｰｽ 有効期限") << QStringLiteral("lblLeaseExpire")
        << Twips::rect(4500, 3360, 2145, 285) << Twips::rect(6630, 3360, 2535, 285);
}

void TestNetInfoWindow::headings()
{
    QFETCH(int, index);
    QFETCH(QString, caption);
    QFETCH(QString, field);
    NET_INFO *window = open();
    QVERIFY(window);
    auto *heading = window->findChild<QLabel *>(QStringLiteral("Label1(%1)").arg(index));
    QVERIFY(heading);
    // The label found by name must be the very object in the array, so that both ways of reaching
    // it can be relied on.
    QCOMPARE(heading, window->Label1[index]);
    QCOMPARE(heading->text(), caption);
    // The caption already starts with a blank, so one more at the end gives the tooltip a blank on
    // both sides.
    QCOMPARE(heading->toolTip(), caption + QLatin1Char(' '));
    QTEST(heading->geometry(), "headingPlace");
    QCOMPARE(heading->frameShape(), QFrame::Box);
    QVERIFY(!heading->autoFillBackground()); // the grey shows through
    QCOMPARE(heading->palette().color(QPalette::WindowText), QColor(Qt::white));
    QCOMPARE(heading->font().family(), Design_Family(DesignFace::ProportionalGothic));
    QCOMPARE(heading->font().pointSizeF(), 11.25);

    auto *value = window->findChild<QLabel *>(field);
    QVERIFY(value);
    // This fixes the order of valueFields() on which fieldTexts() and its expected lists depend.
    QCOMPARE(value, window->valueFields()[index]);
    QTEST(value->geometry(), "fieldPlace");
    QCOMPARE(value->frameShape(), QFrame::Box);
    QVERIFY(value->autoFillBackground());
    QCOMPARE(value->palette().color(QPalette::Window), QColor(Qt::white));
    QCOMPARE(value->font().family(), Design_Family(DesignFace::FixedGothic));
    QCOMPARE(value->font().pointSizeF(), 11.25);
}

// Each value is shown after one blank, so an empty address still leaves " ". The lease fields are
// different: without a lease to show they are entirely empty, without even the blank.
void TestNetInfoWindow::fieldsOfTheSelectedAdapter_data()
{
    QTest::addColumn<AdapterRecord>("record");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("DHCP on with a lease")
        << leased()
        << QStringList{
               QStringLiteral(" 00-1A-2B-3C-4D-5E"),  QStringLiteral(" 192.168.1.23"),
               QStringLiteral(" 255.255.255.0"),      QStringLiteral(" 192.168.1.1"),
               QStringLiteral(" 192.168.1.254"),      QStringLiteral(" 192.168.1.5"),
               QStringLiteral(" 192.168.1.6"),        QStringLiteral(" 2007/03/13 09:25:00"),
               QStringLiteral(" 2007/03/14 09:25:00")};
    QTest::newRow("DHCP off: no lease times") << fixedAddress()
                                              << QStringList{QStringLiteral(" 02-00-0A-0B-0C-0D"),
                                                             QStringLiteral(" 10.0.0.5"),
                                                             QStringLiteral(" 255.0.0.0"),
                                                             QStringLiteral(" 10.0.0.1"),
                                                             QStringLiteral(" "),
                                                             QStringLiteral(" "),
                                                             QStringLiteral(" "),
                                                             QString(),
                                                             QString()};
    // The DHCP flag and both lease times stay as they were; only address and mask become 0.0.0.0.
    // That is enough to empty the lease fields, while gateway and servers are still shown.
    AdapterRecord waiting = leased();
    waiting.IpAddressList = {QStringLiteral("0.0.0.0"), QStringLiteral("0.0.0.0")};
    QTest::newRow("DHCP on without an address: no lease times")
        << waiting
        << QStringList{QStringLiteral(" 00-1A-2B-3C-4D-5E"),
                       QStringLiteral(" 0.0.0.0"),
                       QStringLiteral(" 0.0.0.0"),
                       QStringLiteral(" 192.168.1.1"),
                       QStringLiteral(" 192.168.1.254"),
                       QStringLiteral(" 192.168.1.5"),
                       QStringLiteral(" 192.168.1.6"),
                       QString(),
                       QString()};
    // A lease time of 0 is a real time and not a sign for "none": it shows as the start of 1970,
    // and 90 seconds show as 00:01:30. The six address bytes are still in the record, but with a
    // length of 0 none of them is shown.
    AdapterRecord early = leased();
    early.LeaseObtained = 0;
    early.LeaseExpires = 90;
    early.AddressLength = 0;
    QTest::newRow("lease times 0 and 90, no hardware address")
        << early
        << QStringList{QStringLiteral(" "),
                       QStringLiteral(" 192.168.1.23"),
                       QStringLiteral(" 255.255.255.0"),
                       QStringLiteral(" 192.168.1.1"),
                       QStringLiteral(" 192.168.1.254"),
                       QStringLiteral(" 192.168.1.5"),
                       QStringLiteral(" 192.168.1.6"),
                       QStringLiteral(" 1970/01/01 00:00:00"),
                       QStringLiteral(" 1970/01/01 00:01:30")};
}

void TestNetInfoWindow::fieldsOfTheSelectedAdapter()
{
    QFETCH(AdapterRecord, record);
    QFETCH(QStringList, texts);
    // Replaces the two adapters from init, and must come before open() because the window reads
    // only then.
    m_source->set({record});
    NET_INFO *window = open();
    QVERIFY(window);
    QCOMPARE(window->Combo1->count(), 1);
    QCOMPARE(window->Combo1->currentIndex(), 0);
    QCOMPARE(window->Combo1->currentText(), record.Description);
    QCOMPARE(window->Combo1->toolTip(), QLatin1Char(' ') + record.Description + QLatin1Char(' '));
    QCOMPARE(fieldTexts(*window), texts);
    QVERIFY(m_tc->boxes.shown().isEmpty());
}

void TestNetInfoWindow::selectingAnotherAdapterReplacesEveryField()
{
    NET_INFO *window = open();
    QVERIFY(window);
    QCOMPARE(window->Combo1->count(), 2);
    QCOMPARE(window->Combo1->itemText(0), leased().Description);
    QCOMPARE(window->Combo1->itemText(1), QStringLiteral("wlan0"));
    QCOMPARE(window->lblLeaseObtain->text(), QStringLiteral(" 2007/03/13 09:25:00"));

    // The arrow keys change the selection of the closed list directly, so this follows what a user
    // does rather than setting the index in code.
    window->Combo1->setFocus();
    QTest::keyClick(window->Combo1, Qt::Key_Down);
    QCOMPARE(window->Combo1->currentIndex(), 1);
    QCOMPARE(
        fieldTexts(*window),
        (QStringList{QStringLiteral(" 02-00-0A-0B-0C-0D"), QStringLiteral(" 10.0.0.5"),
                     QStringLiteral(" 255.0.0.0"), QStringLiteral(" 10.0.0.1"), QStringLiteral(" "),
                     QStringLiteral(" "), QStringLiteral(" "), QString(), QString()}));
    QCOMPARE(window->Combo1->toolTip(), QStringLiteral(" wlan0 "));

    // Going back must fill fields that were blank for the second adapter, hence the checks of a
    // WINS server and a lease time.
    QTest::keyClick(window->Combo1, Qt::Key_Up);
    QCOMPARE(window->lblWINS2->text(), QStringLiteral(" 192.168.1.6"));
    QCOMPARE(window->lblLeaseExpire->text(), QStringLiteral(" 2007/03/14 09:25:00"));
    QCOMPARE(window->Combo1->toolTip(), QLatin1Char(' ') + leased().Description + QLatin1Char(' '));
    QCOMPARE(m_source->reads(), 1); // selecting reads nothing
}

// An empty message stands for "no box at all". The three texts end in a full-width blank, which
// belongs to the compared text.
void TestNetInfoWindow::failureMessageComesBeforeTheWindow_data()
{
    QTest::addColumn<quint32>("result");
    QTest::addColumn<QString>("message");
    QTest::newRow("no adapters") << 232u << QStringLiteral("ネットワーク情報が存在しません。　");
    QTest::newRow("not supported")
        << 50u << QStringLiteral("ネットワーク情報を収集する機能がサポートされていません。　");
    QTest::newRow("invalid parameter")
        << 87u << QStringLiteral("出力バッファへのアクセスが許可されていません。　");
    QTest::newRow("other failure: no message") << 1u << QString();
}

void TestNetInfoWindow::failureMessageComesBeforeTheWindow()
{
    QFETCH(quint32, result);
    QFETCH(QString, message);
    // The source is given an adapter along with the failing result, and the window must still list
    // none.
    m_source->set({leased()}, result);
    QList<bool> windowShownWhileMessage;
    // Runs while the message box is open and notes whether the window can be seen at that moment.
    // Comparing the whole list later also shows that this happened once for a message and not at
    // all without one. It refers to locals of this test, so it may only run before the test
    // returns.
    m_tc->boxes.setWhileOpen([&](const BoxRequest &) {
        NET_INFO *window = openWindow();
        windowShownWhileMessage.append(window && window->isVisible());
    });
    NET_INFO *window = open();
    QVERIFY(window);
    QCOMPARE(m_tc->boxes.texts(), message.isEmpty() ? QStringList{} : QStringList{message});
    QCOMPARE(windowShownWhileMessage, message.isEmpty() ? QList<bool>{} : QList<bool>{false});
    if (!message.isEmpty()) {
        QCOMPARE(m_tc->boxes.shown().first().request.title, QStringLiteral("KIRODA"));
        QCOMPARE(m_tc->boxes.shown().first().request.icon, BoxIcon::Stop);
        QCOMPARE(m_tc->boxes.shown().first().request.buttons, BoxButtons::Ok);
    }
    QVERIFY(window->isVisible()); // opens all the same, empty
    QCOMPARE(window->Combo1->count(), 0);
    QCOMPARE(window->Combo1->toolTip(), QString());
    // Nine empty texts, not nine blanks: with no adapter selected, the fields lack even the
    // leading blank that an empty address would leave.
    QCOMPARE(fieldTexts(*window), QStringList(9, QString()));
}

void TestNetInfoWindow::oneWindowThatReadsOncePerOpening()
{
    NET_INFO *first = open();
    QVERIFY(first);
    QCOMPARE(m_source->reads(), 1);

    // An adapter is added while the window is open: opening again only brings it forward.
    AdapterRecord added = fixedAddress();
    added.Description = QStringLiteral("usb0");
    m_source->set({leased(), fixedAddress(), added});
    // The second entry is chosen first so that a list filled anew, or a selection set back to 0,
    // would be noticed after the next open().
    first->Combo1->setCurrentIndex(1);
    QCOMPARE(open(), first);
    QCOMPARE(windowCount(), 1);
    QCOMPARE(m_source->reads(), 1);
    QCOMPARE(first->Combo1->count(), 2);
    QCOMPARE(first->Combo1->currentIndex(), 1); // as the user left it

    // Closed, it is gone; opened again, it reads afresh and shows the new adapter.
    closeAndDelete(first);
    QCOMPARE(windowCount(), 0);
    // The new window is not compared with the old pointer, since freed memory may be used again
    // for it. The second read and the third entry tell that it is a new one.
    NET_INFO *second = open();
    QVERIFY(second);
    QCOMPARE(m_source->reads(), 2);
    QCOMPARE(second->Combo1->count(), 3);
    QCOMPARE(second->Combo1->itemText(2), QStringLiteral("usb0"));
    QCOMPARE(second->Combo1->currentIndex(), 0);
}

// The message comes while the window is still being opened, and a second request arrives at that
// point. It must neither show the unfinished window nor start another reading or another message.
void TestNetInfoWindow::openingAgainWhileTheMessageShowsMakesNoSecondWindow()
{
    m_source->set({}, 232);
    int nestedOpenings = 0;
    bool shownDuringMessage = false;
    m_tc->boxes.setWhileOpen([&](const BoxRequest &) {
        // Only the first box asks for the window again. If that request led to a box of its own,
        // the hook would run once more without nesting further, and the count of boxes below would
        // show it.
        if (nestedOpenings++ == 0) {
            m_openers->Show_Network_Info();
            shownDuringMessage = openWindow() && openWindow()->isVisible();
        }
    });
    NET_INFO *window = open();
    QVERIFY(window);
    QVERIFY(!shownDuringMessage);
    QCOMPARE(windowCount(), 1);
    QCOMPARE(m_source->reads(), 1);
    QCOMPARE(m_tc->boxes.shown().size(), 1);
}

void TestNetInfoWindow::okCloses()
{
    NET_INFO *window = open();
    QVERIFY(window);
    // Taken before the click, as the plain pointer cannot tell whether the window still exists
    // afterwards.
    QPointer<NET_INFO> guard = window;
    auto *ok = window->findChild<QPushButton *>(QStringLiteral("Command1(0)"));
    QVERIFY(ok && ok->isEnabled());
    QTest::mouseClick(ok, Qt::LeftButton);
    QTRY_VERIFY(!guard); // closed and destroyed
    QVERIFY(m_help.calls().isEmpty());
}

// Esc closes the window as OK does, wherever the focus is in it.
void TestNetInfoWindow::escapeCloses_data()
{
    QTest::addColumn<QString>("focus");
    QTest::newRow("on the adapter list") << QStringLiteral("Combo1");
    QTest::newRow("on OK") << QStringLiteral("Command1(0)");
    QTest::newRow("on ヘルプ") << QStringLiteral("Command1(1)");
}

// The key goes straight to the named widget. Qt passes a key event that a widget ignores on to its
// parents, so each row checks that the list or the button does not keep Esc for itself.
void TestNetInfoWindow::escapeCloses()
{
    QFETCH(QString, focus);
    NET_INFO *window = open();
    QVERIFY(window);
    QPointer<NET_INFO> guard = window;
    auto *target = window->findChild<QWidget *>(focus);
    QVERIFY(target);
    QTest::keyClick(target, Qt::Key_Escape);
    QTRY_VERIFY(!guard);
    QVERIFY(m_help.calls().isEmpty());
}

void TestNetInfoWindow::tooltipFollowsTheFieldOnMouseMove_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("tooltip");
    QTest::newRow("MAC address") << QStringLiteral("lblMACAddr")
                                 << QStringLiteral("  00-1A-2B-3C-4D-5E ");
    QTest::newRow("IP address") << QStringLiteral("lblIPAddr") << QStringLiteral("  192.168.1.23 ");
    QTest::newRow("subnet mask") << QStringLiteral("lblSubnet")
                                 << QStringLiteral("  255.255.255.0 ");
    QTest::newRow("gateway") << QStringLiteral("lblGateway") << QStringLiteral("  192.168.1.1 ");
    QTest::newRow("DHCP server") << QStringLiteral("lblDHCP") << QStringLiteral("  192.168.1.254 ");
    QTest::newRow("primary WINS") << QStringLiteral("lblWINS1") << QStringLiteral("  192.168.1.5 ");
    QTest::newRow("secondary WINS")
        << QStringLiteral("lblWINS2") << QStringLiteral("  192.168.1.6 ");
    QTest::newRow("lease obtained")
        << QStringLiteral("lblLeaseObtain") << QStringLiteral("  2007/03/13 09:25:00 ");
    QTest::newRow("lease expires")
        << QStringLiteral("lblLeaseExpire") << QStringLiteral("  2007/03/14 09:25:00 ");
}

void TestNetInfoWindow::tooltipFollowsTheFieldOnMouseMove()
{
    QFETCH(QString, field);
    QFETCH(QString, tooltip);
    NET_INFO *window = open();
    QVERIFY(window);
    auto *label = window->findChild<QLabel *>(field);
    QVERIFY(label);
    QCOMPARE(label->toolTip(), QString()); // nothing before the mouse comes
    QTest::mouseMove(label, label->rect().center());
    QTRY_COMPARE(label->toolTip(), tooltip);

    // Another adapter: the tooltip follows at the next move; an empty field gives two blanks.
    window->Combo1->setCurrentIndex(1);
    // The mouse first leaves the field and then comes back one pixel beside its old place, so that
    // the label gets a new move and not the same position again.
    QTest::mouseMove(window, QPoint(2, 2));
    QTest::mouseMove(label, label->rect().center() + QPoint(1, 0));
    QTRY_COMPARE(label->toolTip(), QLatin1Char(' ') + label->text() + QLatin1Char(' '));
    // With wlan0 this field is empty and leaves just the two added blanks. The server fields hold
    // one blank themselves and so give three, which the general comparison above covers.
    if (label == window->lblLeaseObtain)
        QCOMPARE(label->toolTip(), QStringLiteral("  "));
}

void TestNetInfoWindow::helpOpensTheTopicOfTheWindow()
{
    NET_INFO *window = open();
    QVERIFY(window);
    auto *help = window->findChild<QPushButton *>(QStringLiteral("Command1(1)"));
    QVERIFY(help && help->isEnabled());
    QTest::mouseClick(help, Qt::LeftButton);
    QCOMPARE(m_help.calls().size(), 1);
    QCOMPARE(m_help.last().view, RecordingHelpViewer::View::Topic);
    QCOMPARE(m_help.last().owner, window);
    QCOMPARE(m_help.last().topicId, 10040);
    QVERIFY(window->isVisible()); // help leaves the window open

    m_tc->context.help = nullptr; // a program without help viewer: the button does nothing
    // The old window has to go first so that the next opening makes a new one, from an opener that
    // was given the context without a viewer.
    closeAndDelete(window);
    m_openers = std::make_unique<WindowOpeners>(nullptr, m_tc->context);
    window = open();
    QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("Command1(1)")),
                      Qt::LeftButton);
    // Still the one call from the first click, so the second click reached no viewer.
    QCOMPARE(m_help.calls().size(), 1);
}

// Makes the QApplication that widgets need before the tests run. The moc output is included below
// because the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(TestNetInfoWindow)
#include "tst_netinfowindow.moc"
