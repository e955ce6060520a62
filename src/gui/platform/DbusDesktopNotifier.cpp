#include "platform/DbusDesktopNotifier.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QFileInfo>
#include <QGuiApplication>
#include <QVariantMap>

namespace {
const QString ConnectionName = QStringLiteral("kiroda-notifications");

// The session's bus as the session says it, and nothing else: with neither the address nor the
// runtime folder's socket there is none to talk to (libdbus would try to start a bus of its own
// through the X server).
QString sessionBusAddress()
{
    const QString address = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
    if (!address.isEmpty())
        return address;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const QString socket = runtime + QStringLiteral("/bus");
    if (!runtime.isEmpty() && QFileInfo(socket).exists())
        return QStringLiteral("unix:path=") + socket;
    return {};
}
} // namespace

void DbusDesktopNotifier::Notify(const QString &text)
{
    if (m_bus == Bus::NotYet) {
        const QString address = sessionBusAddress();
        const bool connected = !address.isEmpty() &&
                               QDBusConnection::connectToBus(address, ConnectionName).isConnected();
        m_bus = connected ? Bus::Connected : Bus::None;
    }
    if (m_bus != Bus::Connected)
        return;
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.Notifications"),
        QStringLiteral("/org/freedesktop/Notifications"),
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
    // The desktop entry names the program for the daemon (its icon, its settings).
    QVariantMap hints;
    hints.insert(QStringLiteral("desktop-entry"), QGuiApplication::desktopFileName());
    call << QStringLiteral("Kiroda") << uint(0) << QStringLiteral("kiroda") << text << QString()
         << QStringList() << hints << int(-1);
    // Sent without waiting: its answer (the notification's number, or that nobody serves the
    // name) changes nothing here.
    QDBusConnection(ConnectionName).send(call);
}
