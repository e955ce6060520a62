/*
 * Gives each ReachProblem its translated explanation. The texts begin in lower case and have no
 * full stop because Check_Reach_Options puts them after a colon, as in "invalid argument '70000'
 * for '--port': the port is a whole number from 1 to 65535".
 */
#include "ReachProblemText.h"

#include "CliText.h"

// The limits in these sentences (prefix 0 to 32, port 1 to 65535, 1 to 5 sends) are plain text, so
// they must be changed together with the parsers that enforce them. The switch has no default
// label, which lets a compiler warn when a new problem has no case.
QString Reach_Problem_Text(ReachProblem problem)
{
    switch (problem) {
    case ReachProblem::NotAnAddress:
        return CliText::tr("it is no IPv4 address (192.168.20.15), address with a prefix "
                           "(192.168.20.15/24), host name, IPv6 address or ff02::1%INTERFACE");
    case ReachProblem::PrefixOutOfRange:
        return CliText::tr("the prefix after '/' is a number from 0 to 32");
    case ReachProblem::PrefixNeedsIpv4:
        return CliText::tr("only an IPv4 address takes a prefix (IPv6 has no broadcast)");
    case ReachProblem::InterfaceNeeded:
        return CliText::tr("a link-local address or ff02::1 needs its interface after '%', as "
                           "in ff02::1%eth0");
    case ReachProblem::BadInterface:
        return CliText::tr("what follows '%' is no interface name");
    case ReachProblem::OnlyAllNodesGroup:
        return CliText::tr("the one IPv6 multicast group a packet can go to is "
                           "ff02::1%INTERFACE");
    case ReachProblem::PortInvalid:
        return CliText::tr("the port is a whole number from 1 to 65535");
    case ReachProblem::RepeatInvalid:
        return CliText::tr("the number of sends is a whole number from 1 to 5");
    case ReachProblem::PasswordInvalid:
        return CliText::tr("a SecureOn password is six pairs of hexadecimal digits, as "
                           "01-23-45-67-89-AB");
    case ReachProblem::ViaUserInvalid:
        return CliText::tr("the user before '@' may hold letters, digits, '.', '_' and '-', "
                           "and starts with no '-' or '.'");
    case ReachProblem::ViaHostInvalid:
        return CliText::tr("it is no host name or IP address, as [USER@]HOST");
    }
    // Reached only for a value that has no case above.
    return QString();
}
