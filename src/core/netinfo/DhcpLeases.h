// The DHCP leases the system's DHCP clients keep on disk, and how to find the one of an
// interface: systemd-networkd's runtime leases, NetworkManager's lease files (its internal
// client writes networkd's format, its dhclient plug-in dhclient's) and dhclient's own files.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

struct DhcpLease
{
    QString address;     // the leased address
    QString server;      // the DHCP server that gave it
    QStringList wins;    // the NetBIOS name servers offered with it, in order
    qint32 obtained = 0; // seconds after 1970 (UTC); 0 where unknown
    qint32 expires = 0;  // seconds after 1970 (UTC); 0 where unknown
};

// A lease in networkd's KEY=VALUE form (ADDRESS=, SERVER_ADDRESS=, LIFETIME=...). The file
// holds no time of its own: it is written when the lease is obtained or renewed, so its
// modification time stands for the obtained time.
std::optional<DhcpLease> Parse_Networkd_Lease(const QByteArray &text, qint64 writtenAt);
// The last `lease { ... }` block of a dhclient lease file that names the interface (dhclient
// appends, so the last one is the newest).
std::optional<DhcpLease> Last_Dhclient_Lease(const QByteArray &text, const QString &interfaceName);

// Looks for leases in the standard places below a root folder ("/" on a live system).
class DhcpLeaseFiles
{
public:
    explicit DhcpLeaseFiles(QString root);
    // The lease of the interface whose address is one of currentAddresses: persistent lease
    // files outlive the leases they record, and a lease for an address the interface no longer
    // has does not describe it. Sources are asked in order networkd, NetworkManager, dhclient.
    std::optional<DhcpLease> leaseFor(const QString &interfaceName, int ifindex,
                                      const QStringList &currentAddresses) const;

private:
    QList<DhcpLease> candidates(const QString &interfaceName, int ifindex) const;

    QString m_root;
};
