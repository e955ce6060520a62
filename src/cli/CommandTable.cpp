#include "CommandTable.h"

#include "ListCommand.h"
#include "StatusCommand.h"
#include "WakeCommand.h"

#include <QtGlobal>

namespace {
template <class C> std::unique_ptr<Command> make()
{
    return std::make_unique<C>();
}
} // namespace

const std::vector<CommandRow> &Command_Table()
{
    static const std::vector<CommandRow> table{
        {QStringLiteral("list"), QStringLiteral("l"),
         QT_TRANSLATE_NOOP("CliText", "Prints the roster as tab-separated lines (group number, "
                                      "group name, slot, ticked, computer name, MAC address), "
                                      "all groups or the GROUP given."),
         0, 1, make<ListCommand>},
        {QStringLiteral("wake"), QStringLiteral("w"),
         QT_TRANSLATE_NOOP("CliText", "Wakes each TARGET: a group number (1-3) or name, a "
                                      "computer name, a slot (#17) or a MAC address."),
         0, -1, make<WakeCommand>},
        {QStringLiteral("status"), QStringLiteral("s"),
         QT_TRANSLATE_NOOP("CliText", "Checks whether each TARGET (as --wake takes them; every "
                                      "filled slot without one) is up and prints its verdict "
                                      "with the evidence."),
         0, -1, make<StatusCommand>},
    };
    return table;
}

const std::vector<OptionRow> &Option_Table()
{
    static const std::vector<OptionRow> table{
        {QStringLiteral("header"),
         QString(),
         QT_TRANSLATE_NOOP("CliText", "With --list: a header line first."),
         nullptr,
         {QStringLiteral("list")}},
        {QStringLiteral("all"),
         QStringLiteral("a"),
         QT_TRANSLATE_NOOP("CliText", "With --list: the empty slots too."),
         nullptr,
         {QStringLiteral("list")}},
        {QStringLiteral("ticked"),
         QStringLiteral("t"),
         QT_TRANSLATE_NOOP("CliText", "With --wake: only the ticked computers (of the groups and "
                                      "names given; of the whole roster without a TARGET, as "
                                      "Ctrl+O does)."),
         nullptr,
         {QStringLiteral("wake")}},
        {QStringLiteral("quiet"),
         QStringLiteral("q"),
         QT_TRANSLATE_NOOP("CliText", "With --wake: no line for each computer, no notes; errors "
                                      "only."),
         nullptr,
         {QStringLiteral("wake")}},
        {QStringLiteral("dry-run"),
         QStringLiteral("n"),
         QT_TRANSLATE_NOOP("CliText", "With --wake: prints what would be sent and sends nothing."),
         nullptr,
         {QStringLiteral("wake")}},
        {QStringLiteral("wait"),
         QString(),
         QT_TRANSLATE_NOOP("CliText", "With --wake: waits for each computer woken to answer, "
                                      "for three minutes or as --wait=SECONDS says, and prints "
                                      "its time to wake."),
         QT_TRANSLATE_NOOP("CliText", "SECONDS"),
         {QStringLiteral("wake")},
         true},
        {QStringLiteral("timeout"),
         QString(),
         QT_TRANSLATE_NOOP("CliText", "With --status: ends the round within SECONDS (10 unless "
                                      "told); a name not resolved by then is unknown, an "
                                      "address still being checked is checking."),
         QT_TRANSLATE_NOOP("CliText", "SECONDS"),
         {QStringLiteral("status")}},
    };
    return table;
}
