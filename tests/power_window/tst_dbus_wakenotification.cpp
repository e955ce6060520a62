// The desktop's notifications as the program sends them: a fake of the freedesktop notification
// service on a session bus of the test's own (private-session-bus.sh) reads what was sent. A
// computer woken from the main window with the power state window closed is told there; with no
// service on the bus, or no bus at all, nothing happens and nothing waits.
#include "../main_window/MainWindowFixture.h"
#include "platform/DbusDesktopNotifier.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QElapsedTimer>
#include <QToolBar>

namespace {
const QString Service = QStringLiteral("org.freedesktop.Notifications");
const Ipv4 Pc1 = Test_Ipv4("192.168.1.21");

// What a notification daemon gets, one line per call: the program, the text and the hints that
// name the program.
class FakeNotificationService : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    QStringList received;

public slots:
    uint Notify(const QString &appName, uint replacesId, const QString &appIcon,
                const QString &summary, const QString &body, const QStringList &actions,
                const QVariantMap &hints, int expireTimeout)
    {
        Q_UNUSED(replacesId);
        Q_UNUSED(actions);
        Q_UNUSED(expireTimeout);
        received.append(QStringLiteral("%1|%2|%3|%4|%5")
                            .arg(appName, appIcon, summary, body,
                                 hints.value(QStringLiteral("desktop-entry")).toString()));
        return uint(received.size());
    }
    QStringList GetCapabilities() { return {QStringLiteral("body")}; }
};
} // namespace

class TestWakeNotification : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void aWakeUpIsToldOnTheDesktop();
    void nothingWithoutTheService();
    void nothingWithoutABus();

private:
    QDBusConnection m_daemonSide{QStringLiteral("unset")};
    std::unique_ptr<FakeNotificationService> m_service;
};

void TestWakeNotification::initTestCase()
{
    QGuiApplication::setDesktopFileName(QStringLiteral("io.example.Kiroda"));
    const QString address = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
    if (address.isEmpty())
        QSKIP("no session bus: the test runs under private-session-bus.sh (dbus-run-session)");
    m_daemonSide = QDBusConnection::connectToBus(address, QStringLiteral("fake-daemon"));
    QVERIFY(m_daemonSide.isConnected());
}

void TestWakeNotification::init()
{
    m_service = std::make_unique<FakeNotificationService>();
    QVERIFY(m_daemonSide.registerObject(QStringLiteral("/org/freedesktop/Notifications"),
                                        m_service.get(), QDBusConnection::ExportAllSlots));
    QVERIFY(m_daemonSide.registerService(Service));
}

void TestWakeNotification::cleanup()
{
    m_daemonSide.unregisterService(Service);
    m_daemonSide.unregisterObject(QStringLiteral("/org/freedesktop/Notifications"));
    m_service.reset();
    QCOMPARE(Open_Windows(), QStringList());
}

void TestWakeNotification::aWakeUpIsToldOnTheDesktop()
{
    DbusDesktopNotifier desktop;
    MainWindowFixture m;
    m.test.context.notifier = &desktop;
    m.saveSlot(1, true, QStringLiteral("PC-1"));
    m.test.presence.neighbours.onLink = {{Test_Ipv4("192.168.1.2"), 24, 2}};
    m.test.presence.resolver.names.insert(QStringLiteral("PC-1"), {Pc1});
    m.start();
    m.window->windows().presence().confirmIntervalMs = 5;
    QTest::mouseClick(m.window->Toolbar1->widgetForAction(m.window->Toolbar1Button(6)),
                      Qt::LeftButton);
    QCOMPARE(m.sentSlots(), QList<int>{1});
    QVERIFY(!m.window->windows().powerState());
    QTRY_VERIFY(m.test.presence.probes.probed.size() >= 2);
    m.test.clock.advanceSecs(42);
    m.test.presence.probes.answers.insert(Pc1, Service_Answer(Evidence::Kind::TcpConnected, 22));
    QTRY_COMPARE(
        m_service->received,
        QStringList{u"Kiroda|kiroda|「PC-1」が起動しました（42 秒）||io.example.Kiroda"_qs});
    QVERIFY(m.test.boxes.shown().isEmpty());
}

// The bus is there, its notification service is not: the call goes out and is answered with an
// error nobody waits for.
void TestWakeNotification::nothingWithoutTheService()
{
    m_daemonSide.unregisterService(Service);
    QVERIFY(!m_daemonSide.interface()->isServiceRegistered(Service));
    DbusDesktopNotifier desktop;
    QElapsedTimer took;
    took.start();
    desktop.Notify(QStringLiteral("「PC-1」が起動しました（42 秒）"));
    QVERIFY2(took.elapsed() < 1000, qPrintable(QString::number(took.elapsed())));
    QTest::qWait(100);
    QVERIFY(m_service->received.isEmpty());
}

// No bus is named (an ssh session, a bare X server): the notifier starts none of its own.
void TestWakeNotification::nothingWithoutABus()
{
    const QByteArray address = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    qputenv("XDG_RUNTIME_DIR", QByteArray("/nonexistent"));
    {
        DbusDesktopNotifier desktop;
        desktop.Notify(QStringLiteral("「PC-1」が起動しました（42 秒）"));
    }
    qputenv("DBUS_SESSION_BUS_ADDRESS", address);
    qputenv("XDG_RUNTIME_DIR", runtime);
    QTest::qWait(100);
    QVERIFY(m_service->received.isEmpty());
}

QTEST_MAIN(TestWakeNotification)
#include "tst_dbus_wakenotification.moc"
