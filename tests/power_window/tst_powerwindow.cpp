// The power state window over doubles of the network: how it is opened (a tool window of the
// main window), its rows, the verdicts it shows, its keys, MACｱﾄﾞﾚｽ取得 into the main window's
// boxes and not from another device, a wake-up confirmed while it is open, 起動時間 in each of
// its cases, and the notifications that tell a wake-up with the window closed.
#include "../main_window/MainWindowFixture.h"
#include "power_window/POWER_STATE.h"
#include "support/RecordingHelpViewer.h"

#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QToolBar>
#include <QWindow>

namespace {
// Drives the power state window through a main window fixture that is built anew for each test. A
// test stores settings, starts the main window, scripts the answers of the network doubles and
// opens the power window from the menu, then clicks buttons and reads grid cells. Settings have to
// be stored before the start. Verdicts and confirmations arrive later through the event loop, so
// they are polled for, while effects of a click that are immediate are compared directly.
const Ipv4 Pc1 = Test_Ipv4("192.168.1.21");
// Written in upper case by the program, while the typed octets in the tests are lower case, so the
// letters show whether a box was overwritten or kept.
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
    void usedByKeyboard();
    void fetchesTheMacAddress_data();
    void fetchesTheMacAddress();
    void anotherDevicesMacIsNotTaken();
    void longNamesShowWholeInTheirTips();
    void showsTheTimeToWake();
    void scheduledPowerOnIsConfirmed();
    void timeToWakeSaysWhatHappened();
    void aWakeUpIsToldWithTheWindowClosed();

private:
    POWER_STATE *open();
    // A missing item reads as empty text, so a comparison with an empty string holds for both an
    // absent and a blank cell.
    QString cell(POWER_STATE *w, int row, int column) const
    {
        const QTableWidgetItem *item = w->Grid1->item(row, column);
        return item ? item->text() : QString();
    }
    // The boxes are indexed by octet first and slot second; the result runs from the first octet
    // to the last, ready to compare with a test row.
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
    // PC-1 is the one name given an address. PC-12 and the others stay unresolved, which is why
    // they end as 不明 and are not probed.
    net.resolver.names.insert(QStringLiteral("PC-1"), {Pc1});
}

void TestPowerWindow::cleanup()
{
    // The fixture goes first, so that its windows are gone when the remaining ones are listed. Any
    // window left open then fails the test that has just run.
    m.reset();
    QCOMPARE(Open_Windows(), QStringList());
}

// Goes through the menu action as a user would and waits until the window is really on screen. It
// returns null if the action cannot be triggered, no window exists or it is not exposed in time,
// so callers verify the result before using it.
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
    // A tool window of the main window, as ﾈｯﾄﾜｰｸ情報確認 is: the window manager keeps it above.
    QCOMPARE(w->windowType(), Qt::Dialog);
    QCOMPARE(w->parentWidget(), m->window.get());
    QVERIFY(w->windowHandle());
    QCOMPARE(w->windowHandle()->transientParent(), m->window->windowHandle());
    QCOMPARE(w->Command1[0]->text(), u"最新の情報に更新(&R)"_qs);
    QCOMPARE(w->Command1[1]->text(), u"MACｱﾄﾞﾚｽ取得(&M)"_qs);
    QCOMPARE(w->Command1[2]->text(), u"送信先の設定(&D)..."_qs);
    QCOMPARE(w->Command1[3]->text(), u"閉じる(&C)"_qs);
    QCOMPARE(w->Command1[4]->text(), u"ヘルプ(&H)"_qs);
    QCOMPARE(w->Grid1->accessibleName(), u"電源状態"_qs);
    // One spelling of the word in the window, the design's.
    QCOMPARE(w->Grid1->horizontalHeaderItem(POWER_STATE::MacColumn)->text(), u"MACｱﾄﾞﾚｽ"_qs);
    // ヘルプ opens the window's own page, owned by the window.
    QTest::mouseClick(w->Command1[POWER_STATE::HelpButton], Qt::LeftButton);
    QCOMPARE(help.calls().size(), 1);
    QCOMPARE(help.calls().at(0).topicId, HelpViewer::TopicPowerState);
    QCOMPARE(help.calls().at(0).owner, w);
    // Once: the second opening brings the same window to the front.
    QCOMPARE(open(), w);
    QTest::mouseClick(w->Command1[POWER_STATE::CloseButton], Qt::LeftButton);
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
    const QStringList part{u"00"_qs, u"1b"_qs, QString(), QString(), QString(), QString()};
    const QStringList empty(6);
    QTest::newRow("empty boxes filled without asking")
        << empty << false << BoxAnswer::Ok << network;
    QTest::newRow("half typed, OK overwrites") << part << true << BoxAnswer::Ok << network;
    QTest::newRow("half typed, cancel keeps it") << part << true << BoxAnswer::Cancel << part;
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
    // Of an empty or half-typed MAC nothing can be said but that the card answers.
    QTRY_COMPARE(cell(w, 0, POWER_STATE::VerdictColumn), u"応答あり"_qs);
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
    // It answered at once: it was running before its packet, which is no time to wake.
    QCOMPARE(cell(w, 0, POWER_STATE::TimeToWakeColumn), u"起動済み"_qs);
    QCOMPARE(cell(w, 1, POWER_STATE::TimeToWakeColumn), QString());
    QCOMPARE(m->test.boxes.shown().size(), 1);
    QVERIFY(m->test.notifier.told.isEmpty()); // nor is it told as a wake-up
    w->close();
}

// The window by keyboard alone: the table is one stop (the arrows move in it), the buttons have
// access keys, F1 opens the window's page and Esc closes it.
void TestPowerWindow::usedByKeyboard()
{
    RecordingHelpViewer help;
    m->test.context.help = &help;
    m->saveSlot(1, false, QStringLiteral("PC-1"));
    m->saveSlot(2, false, QStringLiteral("PC-2"));
    m->start();
    QVERIFY(m->showActive());
    POWER_STATE *w = open();
    QVERIFY(w);
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    QCOMPARE(QApplication::focusWidget(), w->Grid1);
    QCOMPARE(w->Grid1->currentRow(), 0);
    QTest::keyClick(w->Grid1, Qt::Key_Down);
    QCOMPARE(w->Grid1->currentRow(), 1);
    // Nothing to fetch: Tab goes from the table to the first button and on past the disabled one.
    QVERIFY(!w->Command1[POWER_STATE::MacButton]->isEnabled());
    const QList<QWidget *> expected{
        w->Command1[POWER_STATE::RefreshButton], w->Command1[POWER_STATE::ReachButton],
        w->Command1[POWER_STATE::CloseButton], w->Command1[POWER_STATE::HelpButton], w->Grid1};
    for (QWidget *next : expected) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), w->Command1[POWER_STATE::HelpButton]);
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), w->Grid1);
    QCOMPARE(w->Grid1->currentRow(), 1);

    const qsizetype probes = m->test.presence.probes.probed.size();
    // Access keys as the window system delivers them, through the shortcut map.
    QTest::keyClick(w->windowHandle(), Qt::Key_R, Qt::AltModifier);
    QTRY_VERIFY(m->test.presence.probes.probed.size() > probes);
    QCOMPARE(w->Grid1->currentRow(), 1); // the same row stays current
    QTest::keyClick(w->Grid1, Qt::Key_F1);
    QCOMPARE(help.calls().size(), 1);
    QCOMPARE(help.calls().at(0).topicId, HelpViewer::TopicPowerState);
    QTest::keyClick(w->windowHandle(), Qt::Key_H, Qt::AltModifier);
    QTRY_COMPARE(help.calls().size(), 2); // an access key clicks its button as it is drawn: later
    QTest::keyClick(w->windowHandle(), Qt::Key_Escape);
    QTRY_VERIFY(!m->window->windows().powerState());
}

// The row holds a whole MAC and its address answers with another: that is another device, and
// one OK must not send every later wake-up to it.
void TestPowerWindow::anotherDevicesMacIsNotTaken()
{
    m->saveSlot(1, false, QStringLiteral("PC-1"));
    m->start();
    m->test.presence.neighbours.answer(Pc1, NetworkMac);
    POWER_STATE *w = open();
    QVERIFY(w);
    QTRY_COMPARE(cell(w, 0, POWER_STATE::VerdictColumn), u"別の機器"_qs);
    w->Grid1->selectRow(0);
    QPushButton *fetch = w->Command1[POWER_STATE::MacButton];
    QVERIFY(!fetch->isEnabled());
    QVERIFY2(fetch->toolTip().contains(u"別の機器"_qs), qPrintable(fetch->toolTip()));
    const QStringList before = octets(1);
    m->test.boxes.setNextAnswer(BoxAnswer::Ok);
    QTest::keyClick(w->windowHandle(), Qt::Key_M, Qt::AltModifier);
    QTest::mouseClick(fetch, Qt::LeftButton);
    QTest::qWait(200); // past the access key's click
    QVERIFY(m->test.boxes.shown().isEmpty());
    QCOMPARE(octets(1), before);
    // Its own card answering again makes it fetchable no more than before: nothing to fetch.
    m->test.presence.neighbours.answer(Pc1, *Mac_From_Octets(m->test.roster.Slot(1).octets));
    QTest::mouseClick(w->Command1[POWER_STATE::RefreshButton], Qt::LeftButton);
    QTRY_COMPARE(cell(w, 0, POWER_STATE::VerdictColumn), u"応答あり"_qs);
    QVERIFY(!fetch->isEnabled());
    QVERIFY(!fetch->toolTip().contains(u"別の機器"_qs));
    w->close();
}

// A name longer than its column is cut off on the screen and shown whole by its tip; a short
// one needs none. The address column holds the longest address.
void TestPowerWindow::longNamesShowWholeInTheirTips()
{
    const QString longName = u"営業部の共用コンピュータ（三階・会議室の奥）"_qs;
    m->saveSlot(1, false, longName);
    m->saveSlot(2, false, QStringLiteral("PC-2"));
    m->test.presence.resolver.names.insert(longName, {Test_Ipv4("192.168.1.255") - 55});
    m->start();
    POWER_STATE *w = open();
    QVERIFY(w);
    QCOMPARE(w->Grid1->item(0, POWER_STATE::NameColumn)->toolTip(), u" "_qs + longName + u" "_qs);
    QCOMPARE(w->Grid1->item(1, POWER_STATE::NameColumn)->toolTip(), QString());
    const QFontMetrics metrics(w->Grid1->font());
    QVERIFY(metrics.horizontalAdvance(u"255.255.255.255"_qs) <
            w->Grid1->columnWidth(POWER_STATE::AddressColumn));
    // Every column fits in the table: nothing scrolls sideways.
    int width = 0;
    for (int c = 0; c < POWER_STATE::ColumnCount; ++c)
        width += w->Grid1->columnWidth(c);
    QVERIFY2(width <= w->Grid1->viewport()->width(),
             qPrintable(u"%1 > %2"_qs.arg(width).arg(w->Grid1->viewport()->width())));
    w->close();
}

// 起動時間 after a wake-up: 確認中 while it runs, the time at the first answer, 応答なし only
// when the limit has passed, and for a computer that cannot be probed at all, why.
void TestPowerWindow::timeToWakeSaysWhatHappened()
{
    m->saveSlot(1, true, QStringLiteral("PC-1"));
    m->saveSlot(2, true, QStringLiteral("NOWHERE"));
    m->saveSlot(3, true, QStringLiteral("FAR"));
    m->test.presence.resolver.names.insert(QStringLiteral("FAR"), {Test_Ipv4("10.20.30.40")});
    m->start();
    m->window->windows().presence().confirmIntervalMs = 5;
    POWER_STATE *w = open();
    QVERIFY(w);
    QTest::mouseClick(m->window->Toolbar1->widgetForAction(m->window->Toolbar1Button(6)),
                      Qt::LeftButton);
    QCOMPARE(m->sentSlots(), (QList<int>{1, 2, 3}));
    QTRY_COMPARE(cell(w, 1, POWER_STATE::TimeToWakeColumn), u"アドレス不明"_qs);
    // Across a router it is probed by its services until the limit, as the others are.
    QTRY_COMPARE(cell(w, 2, POWER_STATE::VerdictColumn), u"不明"_qs);
    QCOMPARE(w->Grid1->item(2, POWER_STATE::VerdictColumn)->toolTip(),
             u"別のサブネット：応答なし"_qs);
    QTest::qWait(30);
    QCOMPARE(cell(w, 0, POWER_STATE::TimeToWakeColumn), u"確認中"_qs);
    QCOMPARE(cell(w, 2, POWER_STATE::TimeToWakeColumn), u"確認中"_qs);
    m->test.clock.advanceSecs(179);
    QTest::qWait(30);
    QCOMPARE(cell(w, 0, POWER_STATE::TimeToWakeColumn), u"確認中"_qs);
    m->test.clock.advanceSecs(1);
    QTRY_COMPARE(cell(w, 0, POWER_STATE::TimeToWakeColumn), u"応答なし"_qs);
    QTRY_COMPARE(cell(w, 2, POWER_STATE::TimeToWakeColumn), u"応答なし"_qs);
    QVERIFY(m->test.presence.probes.routed.contains(Test_Ipv4("10.20.30.40")));
    w->close();
}

// The window closed: the computer woken says so where the user is, on the desktop, and those that
// never answered are told together at the limit. Nothing for one that ran already, nor for one
// that cannot be probed.
void TestPowerWindow::aWakeUpIsToldWithTheWindowClosed()
{
    m->saveSlot(1, true, QStringLiteral("PC-1"));
    m->saveSlot(2, true, QStringLiteral("PC-2"));
    m->saveSlot(3, true, QStringLiteral("PC-3"));
    m->saveSlot(4, true, QStringLiteral("NOWHERE"));
    m->saveSlot(5, true, QStringLiteral("PC-5"));
    FakePresence &net = m->test.presence;
    for (int slot : {2, 3, 5})
        net.resolver.names.insert(QStringLiteral("PC-%1").arg(slot), {Pc1 + Ipv4(slot)});
    net.probes.answers.insert(Pc1 + 3, Service_Answer(Evidence::Kind::TcpConnected, 22));
    m->start();
    PresenceBoard &board = m->window->windows().presence();
    board.confirmIntervalMs = 5;
    QTest::mouseClick(m->window->Toolbar1->widgetForAction(m->window->Toolbar1Button(6)),
                      Qt::LeftButton);
    QVERIFY(!m->window->windows().powerState());
    QTRY_VERIFY(net.probes.probed.count(Pc1) >= 2);
    m->test.clock.advanceSecs(42);
    net.probes.answers.insert(Pc1, Service_Answer(Evidence::Kind::TcpConnected, 3389));
    QTRY_COMPARE(m->test.notifier.told, QStringList{u"「PC-1」が起動しました（42 秒）"_qs});
    m->test.clock.advanceSecs(180 - 42);
    QTRY_VERIFY(!board.confirming());
    QTRY_COMPARE(m->test.notifier.told.size(), 2);
    QCOMPARE(m->test.notifier.told.at(1), u"「PC-2」「PC-5」は 3 分たっても応答しませんでした"_qs);
    QVERIFY(m->test.boxes.shown().isEmpty());
}

QTEST_MAIN(TestPowerWindow)
#include "tst_powerwindow.moc"
