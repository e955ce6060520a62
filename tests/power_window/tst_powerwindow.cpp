// The power state window over doubles of the network: how it is opened, its rows, the verdicts
// it shows, MACアドレス取得 into the main window's boxes, and a wake-up confirmed while it is open.
#include "../main_window/MainWindowFixture.h"
#include "power_window/POWER_STATE.h"
#include "support/RecordingHelpViewer.h"

#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QToolBar>

namespace {
const Ipv4 Pc1 = Test_Ipv4("192.168.1.21");
const MacAddress NetworkMac{0x00, 0x1B, 0x2C, 0x3D, 0x4E, 0x5F};
} // namespace

class TestPowerWindow : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void openedFromTheOptionMenu();
    void oneRowPerFilledSlot();
    void fetchesTheMacAddress_data();
    void fetchesTheMacAddress();
    void showsTheTimeToWake();
    void scheduledPowerOnIsConfirmed();

private:
    POWER_STATE *open();
    QString cell(POWER_STATE *w, int row, int column) const
    {
        const QTableWidgetItem *item = w->Grid1->item(row, column);
        return item ? item->text() : QString();
    }
    QStringList octets(int slot) const
    {
        QStringList texts;
        for (int j = 0; j < OctetCount; ++j)
            texts.append(m->window->Octet[j][slot]->text());
        return texts;
    }

    std::unique_ptr<MainWindowFixture> m;
};

void TestPowerWindow::init()
{
    m = std::make_unique<MainWindowFixture>();
    FakePresence &net = m->test.presence;
    net.neighbours.onLink = {{Test_Ipv4("192.168.1.2"), 24, 2}};
    net.resolver.names.insert(QStringLiteral("PC-1"), {Pc1});
}

void TestPowerWindow::cleanup()
{
    m.reset();
    QCOMPARE(Open_Windows(), QStringList());
}

POWER_STATE *TestPowerWindow::open()
{
    if (!m->trigger(QStringLiteral("mnuOptPowerState")))
        return nullptr;
    POWER_STATE *w = m->window->windows().powerState();
    return w && QTest::qWaitForWindowExposed(w) ? w : nullptr;
}

void TestPowerWindow::openedFromTheOptionMenu()
{
    RecordingHelpViewer help;
    m->test.context.help = &help;
    m->start();
    // Right after ﾈｯﾄﾜｰｸ情報確認, the last item of the menu.
    const QList<QAction *> items = m->window->actions().mnuOption->actions();
    QCOMPARE(items.size(), 4);
    QCOMPARE(items[2]->objectName(), u"mnuOptMAC_Address"_qs);
    QCOMPARE(items[3]->objectName(), u"mnuOptPowerState"_qs);
    QCOMPARE(items[3]->text(), u"電源状態確認(&P)"_qs);
    QVERIFY(items[3]->shortcut().isEmpty());

    POWER_STATE *w = open();
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), u"電源状態確認"_qs);
    QVERIFY(!w->isModal());
    QVERIFY(m->window->isEnabled());
    QCOMPARE(w->Command1[0]->text(), u"最新の情報に更新"_qs);
    QCOMPARE(w->Command1[1]->text(), u"MACアドレス取得"_qs);
    QCOMPARE(w->Command1[2]->text(), u"閉じる"_qs);
    QCOMPARE(w->Grid1->accessibleName(), u"電源状態"_qs);
    // ヘルプ opens the window's own page, owned by the window.
    QTest::mouseClick(w->Command1[3], Qt::LeftButton);
    QCOMPARE(help.calls().size(), 1);
    QCOMPARE(help.calls().at(0).topicId, HelpViewer::TopicPowerState);
    QCOMPARE(help.calls().at(0).owner, w);
    // Once: the second opening brings the same window to the front.
    QCOMPARE(open(), w);
    QTest::mouseClick(w->Command1[2], Qt::LeftButton);
    QTRY_VERIFY(!m->window->windows().powerState());
}

void TestPowerWindow::oneRowPerFilledSlot()
{
    m->saveSlot(1, false, QStringLiteral("PC-1"));
    m->saveSlot(12, false, QStringLiteral("PC-12"));
    m->save(Section::Computer_Name, Key::Of(&LoadedSettings::OptCompName, 25),
            QStringLiteral("NAME-ONLY"));
    m->start();
    m->test.presence.probes.answers.insert(Pc1, Service_Answer(Evidence::Kind::TcpConnected, 22));
    POWER_STATE *w = open();
    QVERIFY(w);
    QCOMPARE(w->Grid1->rowCount(), 3);
    QCOMPARE(w->slotOfRow(1), 12);
    QCOMPARE(cell(w, 0, POWER_STATE::GroupColumn), u"Workgroup 1"_qs);
    QCOMPARE(cell(w, 1, POWER_STATE::GroupColumn), u"Workgroup 2"_qs);
    QCOMPARE(cell(w, 1, POWER_STATE::NameColumn), u"PC-12"_qs);
    QCOMPARE(cell(w, 1, POWER_STATE::MacColumn), u"00-11-22-33-44-0c"_qs); // as typed
    QCOMPARE(cell(w, 2, POWER_STATE::MacColumn), QString());
    QTRY_COMPARE(cell(w, 0, POWER_STATE::VerdictColumn), u"起動中"_qs);
    QCOMPARE(w->Grid1->item(0, POWER_STATE::VerdictColumn)->toolTip(), u"TCP 22 接続"_qs);
    QCOMPARE(w->Grid1->item(0, POWER_STATE::VerdictColumn)->data(Qt::AccessibleTextRole).toString(),
             u"状態、起動中、TCP 22 接続"_qs);
    QCOMPARE(cell(w, 0, POWER_STATE::AddressColumn), u"192.168.1.21"_qs);
    QCOMPARE(cell(w, 0, POWER_STATE::LastAnswerColumn), u"10:05:20"_qs);
    QTRY_COMPARE(cell(w, 1, POWER_STATE::VerdictColumn), u"不明"_qs);
    QCOMPARE(m->test.presence.probes.probed, QList<Ipv4>{Pc1});

    // 最新の情報に更新 lists the slots afresh and probes again.
    m->window->Text1[3]->setText(QStringLiteral("PC-3"));
    QTest::mouseClick(w->Command1[0], Qt::LeftButton);
    QCOMPARE(w->Grid1->rowCount(), 4);
    QTRY_COMPARE(m->test.presence.probes.probed.size(), 2);
    w->close();
}

void TestPowerWindow::fetchesTheMacAddress_data()
{
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<BoxAnswer>("answer");
    QTest::addColumn<QStringList>("after");
    const QStringList network{u"00"_qs, u"1B"_qs, u"2C"_qs, u"3D"_qs, u"4E"_qs, u"5F"_qs};
    const QStringList other{u"00"_qs, u"1b"_qs, u"2c"_qs, u"3d"_qs, u"4e"_qs, u"99"_qs};
    const QStringList part{u"00"_qs, u"1b"_qs, QString(), QString(), QString(), QString()};
    const QStringList empty(6);
    QTest::newRow("empty boxes filled without asking")
        << empty << false << BoxAnswer::Ok << network;
    QTest::newRow("another MAC, OK overwrites") << other << true << BoxAnswer::Ok << network;
    QTest::newRow("another MAC, cancel keeps it") << other << true << BoxAnswer::Cancel << other;
    QTest::newRow("half typed, asked") << part << true << BoxAnswer::Ok << network;
}

void TestPowerWindow::fetchesTheMacAddress()
{
    QFETCH(QStringList, typed);
    QFETCH(bool, asked);
    QFETCH(BoxAnswer, answer);
    QFETCH(QStringList, after);
    m->save(Section::Computer_Name, Key::Of(&LoadedSettings::OptCompName, 1), u"PC-1"_qs);
    for (int j = 0; j < OctetCount; ++j)
        m->save(Section::MAC_Address, Key::Of(&LoadedSettings::OptMAC_Add, j, 1), typed[j]);
    m->start();
    QVERIFY(!m->test.roster.Differs_From_Stored(m->store()));
    m->test.presence.neighbours.answer(Pc1, NetworkMac);
    POWER_STATE *w = open();
    QVERIFY(w);
    // A complete MAC other than the network's is another device's; of an empty or half-typed
    // one nothing can be said but that the card answers.
    const bool complete =
        Mac_From_Octets({typed[0], typed[1], typed[2], typed[3], typed[4], typed[5]}).has_value();
    QTRY_COMPARE(cell(w, 0, POWER_STATE::VerdictColumn),
                 complete ? u"別の機器"_qs : u"応答あり"_qs);
    w->Grid1->selectRow(0);
    QVERIFY(w->Command1[1]->isEnabled());
    m->test.boxes.setNextAnswer(answer);
    QTest::mouseClick(w->Command1[1], Qt::LeftButton);
    QCOMPARE(m->test.boxes.shown().size(), asked ? 1 : 0);
    if (asked) {
        const BoxRequest &box = m->test.boxes.shown().at(0).request;
        QCOMPARE(box.buttons, BoxButtons::OkCancel);
        QVERIFY2(box.text.contains(u"00-1B-2C-3D-4E-5F"_qs), qPrintable(box.text));
    }
    QCOMPARE(octets(1), after);
    // As after typing: the roster has changes that are not saved.
    QCOMPARE(m->test.roster.Differs_From_Stored(m->store()), after != typed);
    QCOMPARE(cell(w, 0, POWER_STATE::MacColumn), after.join(QLatin1Char('-')));
    // Once the boxes hold the network's MAC there is nothing more to fetch.
    const bool holdsNetworks =
        Mac_From_Octets({after[0], after[1], after[2], after[3], after[4], after[5]}) == NetworkMac;
    QCOMPARE(w->Command1[1]->isEnabled(), !holdsNetworks);
    w->close();
}

// A wake-up by a group button while the window is open: its row shows the confirmation.
void TestPowerWindow::showsTheTimeToWake()
{
    m->saveSlot(1, true, QStringLiteral("PC-1"));
    m->start();
    POWER_STATE *w = open();
    QVERIFY(w);
    QTRY_COMPARE(cell(w, 0, POWER_STATE::VerdictColumn), u"停止"_qs);
    m->window->windows().presence().confirmIntervalMs = 5;
    QTest::mouseClick(m->window->Toolbar1->widgetForAction(m->window->Toolbar1Button(6)),
                      Qt::LeftButton);
    QCOMPARE(m->sentSlots(), QList<int>{1});
    QCOMPARE(cell(w, 0, POWER_STATE::TimeToWakeColumn), u"確認中"_qs);
    m->test.clock.advanceSecs(12);
    m->test.presence.probes.answers.insert(Pc1, Service_Answer(Evidence::Kind::TcpRefused, 445));
    QTRY_COMPARE(cell(w, 0, POWER_STATE::TimeToWakeColumn), u"12.0 秒"_qs);
    QCOMPARE(cell(w, 0, POWER_STATE::VerdictColumn), u"起動中"_qs);
    QVERIFY(m->test.boxes.shown().isEmpty()); // the command still shows nothing
    w->close();
}

// The timer power-on is confirmed as the buttons are; its notice stays the one box shown. The
// window, opened afterwards, shows what the confirmation found.
void TestPowerWindow::scheduledPowerOnIsConfirmed()
{
    m->save(Section::Config, Key::Of(&LoadedSettings::OptTimer, 0), QStringLiteral("1"));
    m->save(Section::Config, Key::Of(&LoadedSettings::OptHiduke, 0), QStringLiteral("2007/03/13"));
    m->save(Section::Config, Key::Of(&LoadedSettings::OptTime, 0), QStringLiteral("10"));
    m->save(Section::Config, Key::Of(&LoadedSettings::OptTime, 1), QStringLiteral("05"));
    m->saveSlot(1, true, QStringLiteral("PC-1"));
    m->saveSlot(2, false, QStringLiteral("PC-2")); // not ticked: not woken, not confirmed
    m->start();
    PresenceBoard &board = m->window->windows().presence();
    board.confirmIntervalMs = 5;
    m->test.presence.probes.answers.insert(Pc1, Service_Answer(Evidence::Kind::TcpConnected, 22));
    QSignalSpy woke(&board, &PresenceBoard::woke);
    m->test.clock.set(QDateTime(QDate(2007, 3, 13), QTime(10, 5, 20)));
    m->window->Timer1_Timer();
    QCOMPARE(m->sentSlots(), QList<int>{1});
    QCOMPARE(m->test.boxes.shown().size(), 1);
    QCOMPARE(m->test.boxes.shown().at(0).request.text,
             u"指定の時間です。　コンピュータの電源をＯＮにしました。　"_qs);
    QVERIFY(woke.wait(2000));
    QCOMPARE(woke.at(0).at(0).toInt(), 1);
    QCOMPARE(woke.at(0).at(1).toLongLong(), qint64(0));
    QTRY_VERIFY(!board.confirming());
    QVERIFY(!board.state(2).confirming);
    POWER_STATE *w = open();
    QVERIFY(w);
    QCOMPARE(cell(w, 0, POWER_STATE::TimeToWakeColumn), u"0.0 秒"_qs);
    QCOMPARE(cell(w, 1, POWER_STATE::TimeToWakeColumn), QString());
    QCOMPARE(m->test.boxes.shown().size(), 1);
    w->close();
}

QTEST_MAIN(TestPowerWindow)
#include "tst_powerwindow.moc"
