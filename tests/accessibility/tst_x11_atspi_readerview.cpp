// The main window as a screen reader on the desktop gets it: over the accessibility bus (AT-SPI),
// from the registry down, as Orca walks it. The test runs on a session bus of its own (started
// for it by private-session-bus.sh), on which the accessibility bus and its registry start when
// the program asks for them; the reader's side asks from a thread of its own while the program
// answers on its user-interface thread.
#include "main_window/MainWindowFixture.h"
#include "settings_dialog/DesignTabWidget.h"
#include "settings_dialog/SETTEI.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QLabel>
#include <QSet>
#include <QThread>

#include <functional>

#include <memory>

namespace {
// An accessible object on the bus: the connection that serves it and its path.
struct BusObject
{
    QString service;
    QDBusObjectPath path;
};

QDBusArgument &operator<<(QDBusArgument &argument, const BusObject &object)
{
    argument.beginStructure();
    argument << object.service << object.path;
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, BusObject &object)
{
    argument.beginStructure();
    argument >> object.service >> object.path;
    argument.endStructure();
    return argument;
}
} // namespace

Q_DECLARE_METATYPE(BusObject)

namespace {
const QString AccessibleInterface = QStringLiteral("org.a11y.atspi.Accessible");
const QString ActionInterface = QStringLiteral("org.a11y.atspi.Action");
// Roles (AtspiRole) and bits of the state set (AtspiStateType).
constexpr uint RolePushButton = 43;
constexpr uint RoleSpinButton = 52;
constexpr int StateChecked = 4;
constexpr int StateShowing = 25;

// One object as the reader found it.
struct ReaderNode
{
    BusObject object;
    QString role; // the role's name, "check box", "text", ...
    QString name;
    QString parentRole;
    quint64 states = 0;
    bool has(int state) const { return (states >> state) & 1U; }
};

// The reader's side: blocking calls on a connection of its own to the accessibility bus.
class BusReader
{
public:
    explicit BusReader(const QString &address)
        : m_bus(QDBusConnection::connectToBus(address, QStringLiteral("kiroda-reader")))
    {}
    ~BusReader() { QDBusConnection::disconnectFromBus(QStringLiteral("kiroda-reader")); }

    bool connected() const { return m_bus.isConnected(); }

    QList<BusObject> children(const BusObject &object) const
    {
        const QDBusMessage reply = call(object, QStringLiteral("GetChildren"));
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
            return {};
        return qdbus_cast<QList<BusObject>>(reply.arguments().first());
    }
    QString name(const BusObject &object) const
    {
        QDBusMessage get = QDBusMessage::createMethodCall(
            object.service, object.path.path(), QStringLiteral("org.freedesktop.DBus.Properties"),
            QStringLiteral("Get"));
        get << AccessibleInterface << QStringLiteral("Name");
        const QDBusMessage reply = m_bus.call(get, QDBus::Block, 5000);
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
            return {};
        return qvariant_cast<QDBusVariant>(reply.arguments().first()).variant().toString();
    }
    // The role as a number (AtspiRole), which readers go by.
    uint roleNumber(const BusObject &object) const
    {
        const QDBusMessage reply = call(object, QStringLiteral("GetRole"));
        return reply.arguments().isEmpty() ? 0 : reply.arguments().first().toUInt();
    }
    // The role's name as the program gives it.
    QString role(const BusObject &object) const
    {
        const QDBusMessage reply = call(object, QStringLiteral("GetRoleName"));
        return reply.arguments().isEmpty() ? QString() : reply.arguments().first().toString();
    }
    quint64 states(const BusObject &object) const
    {
        const QDBusMessage reply = call(object, QStringLiteral("GetState"));
        if (reply.arguments().isEmpty())
            return 0;
        const auto words = qdbus_cast<QList<uint>>(reply.arguments().first());
        quint64 bits = 0;
        for (int i = 0; i < words.size() && i < 2; ++i)
            bits |= quint64(words[i]) << (32 * i);
        return bits;
    }

    // Every object below root, with its role, name and states.
    void walk(const BusObject &root, const QString &rootRole, QList<ReaderNode> &into) const
    {
        for (const BusObject &child : children(root)) {
            ReaderNode node{child, role(child), name(child), rootRole, states(child)};
            into.append(node);
            walk(child, node.role, into);
        }
    }

    // Action `index` of the object: what it does, in the reader's language, and doing it.
    QString actionDescription(const BusObject &object, int index) const
    {
        const QDBusMessage reply =
            call(object, QStringLiteral("GetDescription"), ActionInterface, {index});
        return reply.arguments().isEmpty() ? QString() : reply.arguments().first().toString();
    }
    bool doAction(const BusObject &object, int index) const
    {
        const QDBusMessage reply =
            call(object, QStringLiteral("DoAction"), ActionInterface, {index});
        return !reply.arguments().isEmpty() && reply.arguments().first().toBool();
    }

private:
    QDBusMessage call(const BusObject &object, const QString &method,
                      const QString &interface = AccessibleInterface,
                      const QVariantList &arguments = {}) const
    {
        QDBusMessage message =
            QDBusMessage::createMethodCall(object.service, object.path.path(), interface, method);
        message.setArguments(arguments);
        return m_bus.call(message, QDBus::Block, 5000);
    }

    QDBusConnection m_bus;
};

// Runs `look` with a reader on the accessibility bus, on a thread of its own, once this program's
// window of that title is in the registry, and keeps the event loop running meanwhile so that the
// program can answer. Returns why it could not look, or nothing.
QString lookAtWindow(const QString &address, const QString &title,
                     const std::function<void(const BusReader &, const BusObject &)> &look)
{
    const QString application = QCoreApplication::applicationName();
    QString failure;
    std::unique_ptr<QThread> worker(QThread::create([&] {
        const BusReader reader(address);
        if (!reader.connected()) {
            failure = QStringLiteral("no connection to the accessibility bus");
            return;
        }
        const BusObject registry{
            QStringLiteral("org.a11y.atspi.Registry"),
            QDBusObjectPath(QStringLiteral("/org/a11y/atspi/accessible/root"))};
        // The program joins the registry shortly after it starts.
        const QDeadlineTimer deadline(20000);
        while (!deadline.hasExpired()) {
            for (const BusObject &app : reader.children(registry)) {
                if (reader.name(app) != application)
                    continue;
                for (const BusObject &window : reader.children(app)) {
                    if (reader.name(window) == title) {
                        look(reader, window);
                        return;
                    }
                }
            }
            QThread::msleep(100);
        }
        failure = QStringLiteral("the window \"%1\" did not appear in the registry").arg(title);
    }));
    QEventLoop answering;
    QObject::connect(worker.get(), &QThread::finished, &answering, &QEventLoop::quit);
    worker->start();
    answering.exec();
    return failure;
}

// Everything below the window, as a reader walks it.
QString readWindow(const QString &address, const QString &title, QList<ReaderNode> &nodes)
{
    return lookAtWindow(address, title, [&nodes](const BusReader &reader, const BusObject &window) {
        reader.walk(window, reader.role(window), nodes);
    });
}

const ReaderNode *named(const QList<ReaderNode> &nodes, const QString &name)
{
    for (const ReaderNode &node : nodes) {
        if (node.name == name)
            return &node;
    }
    return nullptr;
}

QStringList namesOf(const QList<ReaderNode> &nodes)
{
    QStringList names;
    for (const ReaderNode &node : nodes)
        names.append(node.name);
    return names;
}

bool allDifferentAndNamed(const QStringList &names)
{
    return !names.contains(QString()) &&
           QSet<QString>(names.begin(), names.end()).size() == names.size();
}
} // namespace

class TestAtSpiReaderView : public QObject
{
    Q_OBJECT
public:
    // Before the application exists: its bridge to the bus is made with it.
    static void initMain() { qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1"); }

private slots:
    void initTestCase();
    void cleanup();
    void readerViewOfTheMainWindow();
    void readerStepsASpinnerByItsArrow();

private:
    QString m_address; // of the accessibility bus
};

void TestAtSpiReaderView::initTestCase()
{
    qDBusRegisterMetaType<BusObject>();
    qDBusRegisterMetaType<QList<BusObject>>();
    QDBusConnection session = QDBusConnection::sessionBus();
    if (!session.isConnected())
        QSKIP("no session bus: the test runs under private-session-bus.sh (dbus-run-session)");
    const QDBusMessage ask = QDBusMessage::createMethodCall(
        QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
        QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress"));
    const QDBusReply<QString> address = session.call(ask, QDBus::Block, 20000);
    if (!address.isValid() || address.value().isEmpty())
        QSKIP(
            qPrintable(QStringLiteral("no accessibility bus on the session bus (at-spi2-core): ") +
                       address.error().message()));
    m_address = address.value();
}

void TestAtSpiReaderView::cleanup()
{
    QCOMPARE(Open_Windows(), QStringList());
}

void TestAtSpiReaderView::readerViewOfTheMainWindow()
{
    MainWindowFixture f;
    f.save(Section::Config, Key::Of(&LoadedSettings::OptTimer, 1), QStringLiteral("1"));
    KIRODA &w = f.start();
    QVERIFY(f.showExposed());

    QList<ReaderNode> nodes;
    const QString failure = readWindow(m_address, w.windowTitle(), nodes);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QList<ReaderNode> fields, checks, buttons, dashes;
    for (const ReaderNode &node : nodes) {
        if (node.parentRole == QLatin1String("tool bar")) {
            // Its extension button stays hidden: the toolbar is wide enough for its buttons.
            const bool button = node.role == QLatin1String("push button") ||
                                node.role == QLatin1String("check box") ||
                                node.role == QLatin1String("toggle button");
            if (button && node.has(StateShowing))
                buttons.append(node);
        } else if (node.role == QLatin1String("text"))
            fields.append(node);
        else if (node.role == QLatin1String("check box"))
            checks.append(node);
        else if (node.name == QLatin1String("-"))
            dashes.append(node);
    }
    QCOMPARE(fields.size(), 210);
    QVERIFY(allDifferentAndNamed(namesOf(fields)));
    QCOMPARE(checks.size(), 30);
    QVERIFY(allDifferentAndNamed(namesOf(checks)));
    QCOMPARE(buttons.size(), 16);
    QVERIFY(allDifferentAndNamed(namesOf(buttons)));
    QVERIFY(namesOf(fields).contains(
        QStringLiteral("Workgroup 2 3 行目 MAC アドレス 第 2 オクテット")));
    QVERIFY(namesOf(checks).contains(QStringLiteral("Workgroup 3 10 行目 電源操作対象")));
    QCOMPARE(dashes.size(), 0);
    // The armed group's timer button is the one checked.
    QStringList checked;
    for (const ReaderNode &button : buttons) {
        if (button.has(StateChecked))
            checked.append(button.name);
    }
    QCOMPARE(checked, QStringList{QStringLiteral("Workgroup 2 ﾀｲﾏｰ電源 ON")});

    // A new group name, as the settings dialog saves it, is what the reader hears next.
    f.test.roster.SetGroupName(0, QStringLiteral(" 営業部 "));
    w.Show_Group_Names();
    w.Toggle_Armed(0);
    QList<ReaderNode> renamed;
    const QString again = readWindow(m_address, w.windowTitle(), renamed);
    QVERIFY2(again.isEmpty(), qPrintable(again));
    QStringList heard, nowChecked;
    for (const ReaderNode &node : renamed) {
        heard.append(node.name);
        if (node.parentRole == QLatin1String("tool bar") && node.has(StateChecked))
            nowChecked.append(node.name);
    }
    QVERIFY(heard.contains(QStringLiteral("営業部 3 行目 コンピュータ名")));
    QVERIFY(heard.contains(QStringLiteral("営業部 電源 ON")));
    QVERIFY(!heard.contains(QStringLiteral("Workgroup 1 3 行目 コンピュータ名")));
    nowChecked.sort();
    QCOMPARE(nowChecked, (QStringList{QStringLiteral("Workgroup 2 ﾀｲﾏｰ電源 ON"),
                                      QStringLiteral("営業部 ﾀｲﾏｰ電源 ON")}));
}

// What Orca does with the settings dialog's spinner: it finds a spin button with two buttons,
// each named after the value it changes, and presses one.
void TestAtSpiReaderView::readerStepsASpinnerByItsArrow()
{
    MainWindowFixture f;
    KIRODA &w = f.start();
    QVERIFY(f.showExposed());
    w.mnuOptSettei_Click();
    SETTEI *dialog = w.windows().settingsDialog();
    QVERIFY(dialog);
    dialog->SSTab1->setCurrentIndex(SETTEI::InitialTab);
    QVERIFY(QTest::qWaitForWindowExposed(dialog));

    QList<ReaderNode> nodes;
    QString pressName;
    bool pressed = false;
    uint spinnerRole = 0, arrowRole = 0;
    const QString failure = lookAtWindow(
        m_address, dialog->windowTitle(), [&](const BusReader &reader, const BusObject &window) {
            reader.walk(window, reader.role(window), nodes);
            if (const ReaderNode *spinner = named(nodes, QStringLiteral("第 2 グループ 分")))
                spinnerRole = reader.roleNumber(spinner->object);
            if (const ReaderNode *up = named(nodes, QStringLiteral("第 2 グループ 分 増やす"))) {
                arrowRole = reader.roleNumber(up->object);
                pressName = reader.actionDescription(up->object, 0);
                pressed = reader.doAction(up->object, 0);
            }
        });
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QCOMPARE(spinnerRole, RoleSpinButton);
    QCOMPARE(arrowRole, RolePushButton);
    const ReaderNode *down = named(nodes, QStringLiteral("第 2 グループ 分 減らす"));
    QVERIFY(down);
    QCOMPARE(down->parentRole, QStringLiteral("spin box")); // Qt's name of the spin button role
    QVERIFY(named(nodes, QStringLiteral("第 2 グループ 分、00")));
    QCOMPARE(pressName, QStringLiteral("増やす"));
    QVERIFY(pressed);
    QTRY_COMPARE(dialog->Label4[1]->text(), QStringLiteral("01"));
    QCOMPARE(dialog->Label4[0]->text(), QStringLiteral("00"));
}

QTEST_MAIN(TestAtSpiReaderView)
#include "tst_x11_atspi_readerview.moc"
