// The last network that refuses a wake-up ends the command at once, as a single network's
// refusal does: the computers after it are not even looked at, so a bad address further down
// gives no box of its own, and the one box says that the send was refused.
#include "roster/HostRoster.h"
#include "support/RecordingEndpoint.h"
#include "support/ScriptedMessageBoxes.h"
#include "wake/WakeErrors.h"
#include "wake/WakeSender.h"

#include <QtTest>

using namespace Qt::Literals::StringLiterals;

class TestLastRefusal : public QObject
{
    Q_OBJECT
private slots:
    void lastRefusedNetworkEndsTheCommand_data();
    void lastRefusedNetworkEndsTheCommand();
};

void TestLastRefusal::lastRefusedNetworkEndsTheCommand_data()
{
    QTest::addColumn<QStringList>("networks");
    QTest::newRow("one network") << QStringList{u"eth0"_s};
    QTest::newRow("two networks, both refusing") << QStringList{u"eth0"_s, u"wlan0"_s};
}

void TestLastRefusal::lastRefusedNetworkEndsTheCommand()
{
    QFETCH(QStringList, networks);
    HostRoster roster;
    for (int j = 0; j < OctetCount; ++j)
        roster.SetOctet(2, j, u"0%1"_s.arg(j));
    roster.SetCheck(2, true);
    for (int j = 0; j < OctetCount; ++j) // a bad address after it: G is no hexadecimal digit
        roster.SetOctet(5, j, j == 3 ? u"G"_s : u"0%1"_s.arg(j));
    roster.SetCheck(5, true);
    RecordingEndpoint endpoint;
    endpoint.setInterfaces(networks);
    for (const QString &name : networks)
        endpoint.refuseVia(name);
    ScriptedMessageBoxes boxes;

    const WakeResult result = WakeSender(roster, endpoint, boxes, nullptr).Send_Range(0, 9);

    QCOMPARE(boxes.texts(), QStringList{u"エラー%1"_s.arg(WakeError::SendRefused)});
    QCOMPARE(result.error, WakeError::SendRefused);
    QCOMPARE(endpoint.sendCalls(), int(networks.size()));
    QCOMPARE(endpoint.sent().size(), 0);
}

QTEST_GUILESS_MAIN(TestLastRefusal)
#include "tst_lastrefusal.moc"
