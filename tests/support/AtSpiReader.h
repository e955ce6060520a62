// A screen reader's side of the accessibility bus (AT-SPI), for the tst_x11_atspi_* tests: blocking
// calls on a connection of its own, from a thread of its own while the program answers on its
// user-interface thread, walking a window of the program from the registry down as Orca does.
// Header only: it needs Qt D-Bus, which only those tests link.
#pragma once

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QSet>
#include <QThread>

#include <functional>
#include <memory>

namespace AtSpi {
// An accessible object on the bus: the connection that serves it and its path.
struct BusObject
{
    QString service;
    QDBusObjectPath path;
};

inline QDBusArgument &operator<<(QDBusArgument &argument, const BusObject &object)
{
    argument.beginStructure();
    argument << object.service << object.path;
    argument.endStructure();
    return argument;
}

inline const QDBusArgument &operator>>(const QDBusArgument &argument, BusObject &object)
{
    argument.beginStructure();
    argument >> object.service >> object.path;
    argument.endStructure();
    return argument;
}
} // namespace AtSpi

Q_DECLARE_METATYPE(AtSpi::BusObject)

namespace AtSpi {
inline const QString AccessibleInterface = QStringLiteral("org.a11y.atspi.Accessible");
inline const QString ActionInterface = QStringLiteral("org.a11y.atspi.Action");
// Roles (AtspiRole) and bits of the state set (AtspiStateType).
inline constexpr uint RolePushButton = 43;
inline constexpr uint RoleSpinButton = 52;
inline constexpr int StateChecked = 4;
inline constexpr int StateShowing = 25;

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

// The address of the accessibility bus, asked of the session bus, with the D-Bus types the
// reader uses registered; empty with why set where there is none.
inline QString Bus_Address(QString &why)
{
    qDBusRegisterMetaType<BusObject>();
    qDBusRegisterMetaType<QList<BusObject>>();
    QDBusConnection session = QDBusConnection::sessionBus();
    if (!session.isConnected()) {
        why = QStringLiteral(
            "no session bus: the test runs under private-session-bus.sh (dbus-run-session)");
        return QString();
    }
    const QDBusMessage ask = QDBusMessage::createMethodCall(
        QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
        QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress"));
    const QDBusReply<QString> address = session.call(ask, QDBus::Block, 20000);
    if (!address.isValid() || address.value().isEmpty()) {
        why = QStringLiteral("no accessibility bus on the session bus (at-spi2-core): ") +
              address.error().message();
        return QString();
    }
    return address.value();
}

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
inline QString lookAtWindow(const QString &address, const QString &title,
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
inline QString readWindow(const QString &address, const QString &title, QList<ReaderNode> &nodes)
{
    return lookAtWindow(address, title, [&nodes](const BusReader &reader, const BusObject &window) {
        reader.walk(window, reader.role(window), nodes);
    });
}

inline const ReaderNode *named(const QList<ReaderNode> &nodes, const QString &name)
{
    for (const ReaderNode &node : nodes) {
        if (node.name == name)
            return &node;
    }
    return nullptr;
}

inline QStringList namesOf(const QList<ReaderNode> &nodes)
{
    QStringList names;
    for (const ReaderNode &node : nodes)
        names.append(node.name);
    return names;
}

inline bool allDifferentAndNamed(const QStringList &names)
{
    return !names.contains(QString()) &&
           QSet<QString>(names.begin(), names.end()).size() == names.size();
}
} // namespace AtSpi
