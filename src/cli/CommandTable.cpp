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

const std::vector<OptionRow> &Option_Table()
{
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
    return table;
}
