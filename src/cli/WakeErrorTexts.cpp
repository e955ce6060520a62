/*
 * Maps an error number to a translated phrase through one switch; it keeps no state, and a number
 * it does not know still gets a text, so the result is never empty by omission.
 */
#include "WakeErrorTexts.h"

#include "CliText.h"
#include "wake/WakeErrors.h"

QString Wake_Error_Meaning(int number)
{
    // The texts have no capital at the start and no full stop, so they can follow a label or a
    // number in a longer line; a new case should keep that form.
    switch (number) {
    case WakeError::OctetNotHex:
        return CliText::tr("a MAC address octet is not one or two hexadecimal digits");
    case WakeError::BadRemoteHost:
        return CliText::tr("the broadcast address could not be used as an IPv4 address");
    case WakeError::BadRemotePort:
        return CliText::tr("the port 9001 could not be used");
    case WakeError::SocketUnavailable:
        return CliText::tr("no UDP socket could be opened (none left, or no local port could be "
                           "bound)");
    case WakeError::SendRefused:
        // The port number is written out in this text and in BadRemotePort's, so both have to
        // follow when the port changes.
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
    default:
        return CliText::tr("an unknown failure");
    }
}
