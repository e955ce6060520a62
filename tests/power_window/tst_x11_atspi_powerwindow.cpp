// 電源状態確認 and ﾈｯﾄﾜｰｸ情報確認 by keyboard alone, as a screen reader user has them: opened from
// the main window's menu by its access keys, read over the accessibility bus (AT-SPI) as Orca
// reads them (dialogs of the main window, which is a frame), moved through with Tab, closed with
// Esc; and a computer's state turning 起動中 heard as the change of its cell's name, the event a
// reader announces. On a session bus of the test's own with the desktop's accessibility bus.
#include "../main_window/MainWindowFixture.h"
#include "netinfo_window/NET_INFO.h"
#include "power_window/POWER_STATE.h"
#include "support/AtSpiReader.h"
#include "support/FixedAdapterSource.h"
#include "support/RecordingHelpViewer.h"

#include <QAccessible>
#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>

using namespace AtSpi;

namespace {
constexpr int StateFocused = 12; // AtspiStateType
const Ipv4 Pc1 = Test_Ipv4("192.168.1.21");

// The accessibility bus's events the program sends, as a reader listening for them gets them.
class EventLog : public QObject
{
    Q_OBJECT
public:
    struct Heard
    {
        QString member; // "PropertyChange"
        QString kind;   // "accessible-name"
        BusObject object;
    };
    QList<Heard> heard;

public slots:
    void hear(const QDBusMessage &message)
    {
        const QVariantList args = message.arguments();
        heard.append({message.member(),
                      args.value(0).toString(),
                      {message.service(), QDBusObjectPath(message.path())}});
    }
};

// What the reader calls an object now, asked from a thread of its own while the program answers.
QString nameOnBus(const QString &address, const BusObject &object)
{
    QString name;
    std::unique_ptr<QThread> worker(
        QThread::create([&] { name = BusReader(address).name(object); }));
    QEventLoop answering;
    QObject::connect(worker.get(), &QThread::finished, &answering, &QEventLoop::quit);
    worker->start();
    answering.exec();
    return name;
}
} // namespace

class TestAtSpiPowerWindow : public QObject
{
    Q_OBJECT
public:
    static void initMain() { qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1"); }

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void usedByKeyboardAndReader();
    void networkInfoClosesWithEscape();
    void aChangedStateIsHeard();

private:
    // Opens the window of the option menu's item with that access key, by keyboard.
    QWidget *openByMenu(Qt::Key item);

    QString m_address; // of the accessibility bus
    RecordingHelpViewer m_help;
    FixedAdapterSource m_adapters;
    std::unique_ptr<MainWindowFixture> m;
};

void TestAtSpiPowerWindow::initTestCase()
{
    QString why;
    m_address = Bus_Address(why);
    if (m_address.isEmpty())
        QSKIP(qPrintable(why));
}

void TestAtSpiPowerWindow::init()
{
    m = std::make_unique<MainWindowFixture>();
    m->test.context.help = &m_help;
    m->test.context.adapters = &m_adapters;
    m_help.clear();
    m->saveSlot(1, false, QStringLiteral("PC-1"));
    m->saveSlot(2, false, QStringLiteral("PC-2"));
    m->test.presence.neighbours.onLink = {{Test_Ipv4("192.168.1.2"), 24, 2}};
    m->test.presence.resolver.names.insert(QStringLiteral("PC-1"), {Pc1});
    m->start();
    QVERIFY(m->showActive());
}

void TestAtSpiPowerWindow::cleanup()
{
    m.reset();
    QCOMPARE(Open_Windows(), QStringList());
}

QWidget *TestAtSpiPowerWindow::openByMenu(Qt::Key item)
{
    const QList<QWidget *> before = QApplication::topLevelWidgets();
    QTest::keyClick(m->window->windowHandle(), Qt::Key_O, Qt::AltModifier);
    if (!QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }))
        return nullptr;
    QTest::keyClick(QApplication::activePopupWidget(), item);
    QWidget *opened = nullptr;
    (void)QTest::qWaitFor([&] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (!before.contains(w) && w->isVisible() && !qobject_cast<QMenu *>(w))
                opened = w;
        }
        return opened != nullptr;
    });
    if (opened && !QTest::qWaitForWindowActive(opened))
        return nullptr;
    return opened;
}

void TestAtSpiPowerWindow::usedByKeyboardAndReader()
{
    auto *w = qobject_cast<POWER_STATE *>(openByMenu(Qt::Key_P));
    QVERIFY(w);
    QTRY_VERIFY(!m->window->windows().presence().probing());

    QString mainRole, role;
    QList<ReaderNode> nodes;
    QString failure = lookAtWindow(
        m_address, m->window->windowTitle(),
        [&](const BusReader &reader, const BusObject &window) { mainRole = reader.role(window); });
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    failure = lookAtWindow(m_address, w->windowTitle(),
                           [&](const BusReader &reader, const BusObject &window) {
                               role = reader.role(window);
                               reader.walk(window, role, nodes);
                           });
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QCOMPARE(mainRole, u"frame"_qs);
    QCOMPARE(role, u"dialog"_qs);
    const ReaderNode *table = named(nodes, u"電源状態"_qs);
    QVERIFY(table);
    QCOMPARE(table->role, u"table"_qs);
    QVERIFY2(named(nodes, u"状態、停止、応答なし"_qs), qPrintable(namesOf(nodes).join(u'|')));
    for (const QString &button :
         {u"最新の情報に更新"_qs, u"MACｱﾄﾞﾚｽ取得"_qs, u"閉じる"_qs, u"ヘルプ"_qs}) {
        const ReaderNode *node = named(nodes, button);
        QVERIFY2(node, qPrintable(button + u" among "_qs + namesOf(nodes).join(u'|')));
        QCOMPARE(node->role, u"push button"_qs);
    }

    // The table is one stop: Tab goes on to the first button, which the reader hears focused.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w->Grid1));
    QTest::keyClick(w->windowHandle(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(),
             static_cast<QWidget *>(w->Command1[POWER_STATE::RefreshButton]));
    bool focused = false;
    failure = lookAtWindow(m_address, w->windowTitle(),
                           [&](const BusReader &reader, const BusObject &window) {
                               QList<ReaderNode> now;
                               reader.walk(window, reader.role(window), now);
                               const ReaderNode *refresh = named(now, u"最新の情報に更新"_qs);
                               focused = refresh && refresh->has(StateFocused);
                           });
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QVERIFY(focused);
    QTest::keyClick(w->windowHandle(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w->Grid1));

    QTest::keyClick(w->windowHandle(), Qt::Key_F1);
    QTRY_COMPARE(m_help.calls().size(), 1);
    QCOMPARE(m_help.calls().at(0).topicId, HelpViewer::TopicPowerState);
    QTest::keyClick(w->windowHandle(), Qt::Key_Escape);
    QTRY_VERIFY(!m->window->windows().powerState());
}

void TestAtSpiPowerWindow::networkInfoClosesWithEscape()
{
    auto *w = qobject_cast<NET_INFO *>(openByMenu(Qt::Key_N));
    QVERIFY(w);
    QString role;
    const QString failure = lookAtWindow(
        m_address, w->windowTitle(),
        [&](const BusReader &reader, const BusObject &window) { role = reader.role(window); });
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QCOMPARE(role, u"dialog"_qs);
    QTest::keyClick(w->windowHandle(), Qt::Key_Escape);
    QTRY_VERIFY(!m->window->windows().networkInfo());
}

// The computer starts answering; 最新の情報に更新 by its access key, and the reader hears the
// state's cell change its name to 起動中.
void TestAtSpiPowerWindow::aChangedStateIsHeard()
{
    auto *w = qobject_cast<POWER_STATE *>(openByMenu(Qt::Key_P));
    QVERIFY(w);
    QTRY_VERIFY(!m->window->windows().presence().probing());

    // A reader listening for the objects' events, as Orca does.
    QDBusConnection listener = QDBusConnection::connectToBus(m_address, u"kiroda-listener"_qs);
    QVERIFY(listener.isConnected());
    EventLog log;
    QVERIFY(listener.connect(QString(), QString(), u"org.a11y.atspi.Event.Object"_qs,
                             u"PropertyChange"_qs, &log, SLOT(hear(QDBusMessage))));
    QDBusMessage registration = QDBusMessage::createMethodCall(
        u"org.a11y.atspi.Registry"_qs, u"/org/a11y/atspi/registry"_qs,
        u"org.a11y.atspi.Registry"_qs, u"RegisterEvent"_qs);
    registration << u"object:"_qs;
    listener.asyncCall(registration);
    // The program hears of the listener on its own time: until it does, its events go nowhere.
    bool listening = false;
    for (int attempt = 0; attempt < 100 && !listening; ++attempt) {
        QAccessibleEvent probe(w->Grid1, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&probe);
        listening = QTest::qWaitFor([&] { return !log.heard.isEmpty(); }, 100);
    }
    QVERIFY(listening);
    log.heard.clear();

    m->test.presence.probes.answers.insert(Pc1, Service_Answer(Evidence::Kind::TcpConnected, 22));
    QTest::keyClick(w->windowHandle(), Qt::Key_R, Qt::AltModifier);
    QTRY_COMPARE(w->Grid1->item(0, POWER_STATE::VerdictColumn)->text(), u"起動中"_qs);
    QStringList names;
    QTRY_VERIFY2(
        [&] {
            for (const EventLog::Heard &h : std::as_const(log.heard)) {
                if (h.kind != QLatin1String("accessible-name"))
                    continue;
                const QString name = nameOnBus(m_address, h.object);
                names.append(name);
                if (name == u"状態、起動中、TCP 22 接続"_qs)
                    return true;
            }
            log.heard.clear();
            return false;
        }(),
        qPrintable(names.join(u'|')));
    QDBusConnection::disconnectFromBus(u"kiroda-listener"_qs);
    w->close();
}

QTEST_MAIN(TestAtSpiPowerWindow)
#include "tst_x11_atspi_powerwindow.moc"
