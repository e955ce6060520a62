/*
 * Holds the command line's vocabulary as two constant tables, one of commands and one of options.
 * Parse_Command_Line registers the rows with the parser and later checks what was given against
 * them; the command row it picks also carries the factory that builds the object to run. The
 * tables are tied together by plain strings: an option names its commands by their long names, and
 * nothing checks that such a name exists.
 */
#include "CommandTable.h"

#include "ListCommand.h"
#include "StatusCommand.h"
#include "WakeCommand.h"

#include <QtGlobal>

namespace {
// Gives each command class a plain function of the type CommandRow::make expects. The object is
// built only when its command is to run, and is deleted through Command's virtual destructor.
template <class C> std::unique_ptr<Command> make()
{
    return std::make_unique<C>();
}
} // namespace

// A row's name is at once the option typed, the key the parser is asked for and the word the
// option rows refer to, so a rename must be made in all of these places.
const std::vector<CommandRow> &Command_Table()
{
    // Built on the first call and kept until the program ends, because Invocation::command points
    // at a row. The initializer list copies its rows, which works because they hold a function
    // pointer and not a command object. QT_TRANSLATE_NOOP only marks a text for translation; the
    // look-up happens when the parser is filled, after the translator is installed.
    static const std::vector<CommandRow> table{
        {QStringLiteral("wake"), QStringLiteral("w"),
         QT_TRANSLATE_NOOP("CliText", "wake each TARGET, in the order given, each computer once"),
         0, -1, make<WakeCommand>, QT_TRANSLATE_NOOP("CliText", "TARGET...")},
        {QStringLiteral("status"), QStringLiteral("s"),
         QT_TRANSLATE_NOOP("CliText", "check whether each TARGET (every filled slot without "
                                      "one) is up, and print its verdict with the evidence"),
         0, -1, make<StatusCommand>, QT_TRANSLATE_NOOP("CliText", "[TARGET]...")},
        {QStringLiteral("list"), QStringLiteral("l"),
         QT_TRANSLATE_NOOP("CliText", "print the roster, or the GROUP given (a number or a "
                                      "name), one line per slot: group number, group name, "
                                      "slot, ticked, computer name, MAC address"),
         0, 1, make<ListCommand>, QT_TRANSLATE_NOOP("CliText", "[GROUP]")},
    };
    return table;
}

// Long and short names must differ across both tables and from help, h, version and v, which the
// parser registers first: it refuses an option whose name is already taken.
const std::vector<OptionRow> &Option_Table()
{
    // Fields are filled by position and those left out at the end keep their defaults, so
    // valueOptional is false in every row but wait. A nullptr in fourth place makes a flag. The
    // ranges in the descriptions are only text for the help: parsing hands on the value as typed,
    // so changing a limit here changes no check.
    static const std::vector<OptionRow> table{
        {QStringLiteral("ticked"),
         QStringLiteral("t"),
         QT_TRANSLATE_NOOP("CliText", "only the ticked computers of what each TARGET names; "
                                      "without a TARGET every ticked computer, as Ctrl+O"),
         nullptr,
         {QStringLiteral("wake")}},
        {QStringLiteral("quiet"),
         QStringLiteral("q"),
         QT_TRANSLATE_NOOP("CliText", "no line for each computer and no notes, errors only"),
         nullptr,
         {QStringLiteral("wake")}},
        {QStringLiteral("dry-run"),
         QStringLiteral("n"),
         QT_TRANSLATE_NOOP("CliText", "print what would be sent, and send nothing"),
         nullptr,
         {QStringLiteral("wake")}},
        {QStringLiteral("wait"),
         QString(),
         QT_TRANSLATE_NOOP("CliText", "then wait for each computer to answer, for three "
                                      "minutes or SECONDS (1 to 3600), and print its time to "
                                      "wake"),
         QT_TRANSLATE_NOOP("CliText", "SECONDS"),
         {QStringLiteral("wake")},
         true},
        // A computer's reach for this one command, in place of the stored one (WakeReach.h).
        {QStringLiteral("to"),
         QString(),
         QT_TRANSLATE_NOOP("CliText", "send to ADDRESS instead of every local network's "
                                      "broadcast: with a prefix its subnet's broadcast "
                                      "(10.2.0.15/24), an address or a host name as unicast, "
                                      "an IPv6 address, or ff02::1%INTERFACE"),
         QT_TRANSLATE_NOOP("CliText", "ADDRESS[/PREFIX]"),
         {QStringLiteral("wake")}},
        {QStringLiteral("port"),
         QString(),
         QT_TRANSLATE_NOOP("CliText", "the UDP port, 1 to 65535 (9001 by default; 9 and 7 are "
                                      "common)"),
         QT_TRANSLATE_NOOP("CliText", "N"),
         {QStringLiteral("wake")}},
        {QStringLiteral("repeat"),
         QString(),
         QT_TRANSLATE_NOOP("CliText", "send each packet N times, 100 ms apart (1 to 5)"),
         QT_TRANSLATE_NOOP("CliText", "N"),
         {QStringLiteral("wake")}},
        {QStringLiteral("password"),
         QString(),
         QT_TRANSLATE_NOOP("CliText", "append the SecureOn password, six octets as "
                                      "01-23-45-67-89-AB; other users of this computer can "
                                      "read it in ps: use --password-stdin"),
         QT_TRANSLATE_NOOP("CliText", "OCTETS"),
         {QStringLiteral("wake")}},
        {QStringLiteral("password-stdin"),
         QString(),
         QT_TRANSLATE_NOOP("CliText", "read the SecureOn password from the first line of "
                                      "standard input"),
         nullptr,
         {QStringLiteral("wake")}},
        {QStringLiteral("via"),
         QString(),
         QT_TRANSLATE_NOOP("CliText", "have HOST, a computer on the target's network, send the "
                                      "packet: ssh runs kiroda --wake there (or wakeonlan)"),
         QT_TRANSLATE_NOOP("CliText", "[USER@]HOST"),
         {QStringLiteral("wake")}},
        {QStringLiteral("header"),
         QString(),
         QT_TRANSLATE_NOOP("CliText", "a header line first"),
         nullptr,
         {QStringLiteral("list")}},
        {QStringLiteral("all"),
         QStringLiteral("a"),
         QT_TRANSLATE_NOOP("CliText", "the empty slots too"),
         nullptr,
         {QStringLiteral("list")}},
        {QStringLiteral("timeout"),
         QString(),
         QT_TRANSLATE_NOOP("CliText", "end the round within SECONDS (1 to 3600, 10 unless "
                                      "told): a name not resolved by then is unknown, an "
                                      "address the kernel is still checking is checking"),
         QT_TRANSLATE_NOOP("CliText", "SECONDS"),
         {QStringLiteral("status")}},
    };
    // The order of the rows is also the order in which misplaced options are found: "--list
    // --port=9 --quiet" complains of --quiet, which stands before port in the table.
    return table;
}
