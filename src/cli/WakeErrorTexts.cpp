/*
 * Turns a wake-up's error number into one translated sentence for the command line. The two texts
 * that depend on the reach, the address the packet was sent to and the computer it is woken
 * through, are worked out first, and a switch then picks the sentence and fills in the one it
 * needs. Nothing is printed or stored here, so the caller decides where the sentence goes.
 */
#include "WakeErrorTexts.h"

#include "CliText.h"
#include "wake/WakeErrors.h"
#include "wake/WakeReachText.h"

QString Wake_Error_Meaning(int number, const WakeReach &reach)
{
    const WakeDestination &d = reach.destination;
    // A host name is taken just as the reach holds it, because the message for an unresolved name
    // has to show that name; the other kinds of destination get their text from Destination_Host.
    const QString address =
        d.kind == WakeDestination::Kind::HostName ? d.name : Destination_Host(d);
    // Worked out for every number, also with the default reach, but put only into the messages
    // about ssh and the program on the other computer.
    const QString via = Via_Text(reach.via);
    switch (number) {
    case WakeError::OctetNotHex:
        return CliText::tr("a MAC address octet is not one or two hexadecimal digits");
    case WakeError::BadRemoteHost:
        return CliText::tr("the broadcast address could not be used as an IPv4 address");
    case WakeError::BadRemotePort:
        // The port comes from the reach, so the caller must pass the reach that was used for
        // sending, or the message names another port.
        return CliText::tr("the port %1 could not be used").arg(reach.port);
    case WakeError::SocketUnavailable:
        return CliText::tr("no UDP socket could be opened (none left, or no local port could be "
                           "bound)");
    case WakeError::SendRefused:
        return CliText::tr("the system refused the broadcast (not permitted, or blocked by a "
                           "firewall rule): allow outgoing UDP broadcasts to port 9001");
    case WakeError::NoRoute:
        return CliText::tr("there is no route to 255.255.255.255: no network interface is up "
                           "with an address, or a network went away while sending");
    case WakeError::NetworkDown:
        return CliText::tr("the network interface the packet would leave by is down or no "
                           "longer there");
    case WakeError::PartialSend:
        return CliText::tr("the system sent only part of the packet");
    case WakeError::SendFailed:
        return CliText::tr("the send failed (for example no buffer space left)");
    case WakeError::InterfacesUnreadable:
        return CliText::tr("the list of network interfaces could not be read; nothing was sent");
    case WakeError::NameUnresolved:
        // One arg() call replaces both %1 markers: for "pc.lan" the advice reads 'getent hosts
        // pc.lan'. A second arg() would find no marker left.
        return CliText::tr("the host name \"%1\" does not resolve: check it with 'getent hosts "
                           "%1', or give its address")
            .arg(address);
    case WakeError::NoRouteToAddress:
        return CliText::tr("there is no route to %1: no network of this computer leads there "
                           "(check 'ip route get %1')")
            .arg(address);
    case WakeError::SshUnreachable:
        return CliText::tr("ssh could not connect to %1 (the name is unknown, nothing answers, "
                           "or it did not finish in time): check that 'ssh %1 true' works")
            .arg(via);
    case WakeError::SshRefused:
        return CliText::tr("ssh reached %1 but was refused: the key is not accepted, or the "
                           "host key is unknown or changed (log in once with 'ssh %1', and "
                           "install your key with 'ssh-copy-id %1')")
            .arg(via);
    case WakeError::RemoteKirodaMissing:
        return CliText::tr("neither kiroda nor wakeonlan (which sends no password and no IPv6) "
                           "is installed on %1")
            .arg(via);
    case WakeError::RemoteWakeFailed:
        return CliText::tr("the program on %1 could not send the packet (its messages are "
                           "above)")
            .arg(via);
    case WakeError::SshUnavailable:
        return CliText::tr("ssh is not installed on this computer (install openssh-client)");
    case WakeError::ReachInvalid:
        return CliText::tr("its reach in the settings file (section Destination) is not valid, "
                           "so it was not woken: correct it, or give the setting with --to, "
                           "--port, --repeat, --password or --via");
    // Takes each number without a case of its own, so a number added to WakeError needs a case
    // here or the user reads only this text.
    default:
        return CliText::tr("an unknown failure");
    }
}
