#include "WakeCommand.h"

#include "CliText.h"
#include "Console.h"
#include "ExitStatus.h"
#include "KeptBoxes.h"
#include "presence/WakeWatch.h"
#include "ReachOptions.h"
#include "ReachProblemText.h"
#include "ReportingEndpoint.h"
#include "roster/MacAddress.h"
#include "settings/SettingsTable.h"
#include "system/Clock.h"
#include "wake/CommandNetworks.h"
#include "wake/SshRunner.h"
#include "wake/UdpDatagramEndpoint.h"
#include "wake/WakeErrors.h"
#include "wake/WakeSender.h"
#include "WakeErrorTexts.h"
#include "WakeTargets.h"
#include "WakeWait.h"

namespace {
QString labelOf(const HostRoster &roster, const WakeItem &item, const QString &mac)
{
    return item.index < 0 ? mac : Slot_Label(roster, item.index) + QLatin1Char(' ') + mac;
}

// The key of the settings file that holds a setting of slot i's reach.
QString keyOf(ReachField field, int i)
{
    switch (field) {
    case ReachField::Address:
        return Key::Of(&LoadedSettings::OptDestAddr, i);
    case ReachField::Port:
        return Key::Of(&LoadedSettings::OptDestPort, i);
    case ReachField::Repeat:
        return Key::Of(&LoadedSettings::OptDestRepeat, i);
    case ReachField::Password:
        return Key::Of(&LoadedSettings::OptDestPass, i);
    case ReachField::Via:
        return Key::Of(&LoadedSettings::OptDestVia, i);
    }
    return QString();
}

// Why a stored reach does not read: one line per setting, the text as stored but a password's.
void tellInvalidReach(const HostRoster &roster, int i, const ReachReading &reading)
{
    for (const ReachError &error : reading.errors) {
        QString setting = keyOf(error.field, i);
        if (error.field != ReachField::Password)
            setting += QLatin1Char('=') + error.text;
        Console::Error(CliText::tr("%1: %2: %3")
                           .arg(Slot_Label(roster, i), setting, Reach_Problem_Text(error.problem)));
    }
}
} // namespace

QString WakeCommand::check(const Invocation &invocation) const
{
    if (invocation.arguments.isEmpty() && !invocation.has(QStringLiteral("ticked")))
        return CliText::tr("--wake needs a target, or --ticked");
    if (const QString wrong = Check_Reach_Options(invocation); !wrong.isEmpty())
        return wrong;
    if (invocation.has(QStringLiteral("wait"))) {
        if (invocation.has(QStringLiteral("dry-run")))
            return CliText::tr("--wait cannot be given with --dry-run: nothing is sent to wait "
                               "for");
        const QString value = invocation.options.value(QStringLiteral("wait"));
        if (invocation.hasValue(QStringLiteral("wait")) && !Wait_Limit_Ms(value)) {
            if (value.isEmpty())
                return CliText::tr("option '--wait=' requires a number of seconds, from 1 to %1")
                    .arg(MaxWaitSeconds);
            return CliText::tr("invalid argument '%1' for '--wait': the time to wait is a whole "
                               "number of seconds from 1 to %2")
                .arg(value)
                .arg(MaxWaitSeconds);
        }
    }
    return QString();
}

int WakeCommand::run(const Invocation &invocation, const HostRoster &roster)
{
    const bool quiet = invocation.has(QStringLiteral("quiet"));
    ReachOverride reach = Reach_Override_Of(invocation);
    if (reach.passwordFromStdin) {
        if (const QString wrong = Read_Password_From_Stdin(reach); !wrong.isEmpty()) {
            Console::Usage_Error(wrong);
            return ExitStatus::Usage;
        }
    }
    const WakeTargets targets = Resolve_Wake_Targets(roster, invocation.arguments,
                                                     invocation.has(QStringLiteral("ticked")));
    // A target that names nothing is a mistake of the command line: nothing is sent.
    if (!targets.errors.isEmpty()) {
        for (const QString &error : targets.errors)
            Console::Error(error);
        return ExitStatus::Usage;
    }
    if (!quiet) {
        for (const QString &note : targets.notes)
            Console::Error(note);
    }

    UdpDatagramEndpoint socket;
    ReportingEndpoint endpoint(socket, invocation.has(QStringLiteral("dry-run")));
    // The computers whose packet went out on some network, for --wait: only then are the
    // sends watched, each with the time it left (the clock's first reading of the local time
    // reads the time zone's file).
    const bool waiting = invocation.has(QStringLiteral("wait"));
    SystemClock clock;
    WakeWatch watch(endpoint, clock);
    DatagramEndpoint &sendBy = waiting ? static_cast<DatagramEndpoint &>(watch) : endpoint;
    QList<WaitedComputer> waited;
    const QString verb = invocation.has(QStringLiteral("dry-run")) ? QStringLiteral("would-send")
                                                                   : QStringLiteral("sent");
    KeptBoxes boxes;
    // The networks once for the whole command; the lines a computer over there prints, shown.
    CommandNetworks networks;
    // With --quiet they are held, and shown only when that computer was not woken: then they
    // say why.
    QStringList held;
    WakeServices services{.networks = &networks,
                          .relay = [quiet, &held](int, const QString &via, const QString &line) {
                              const QString shown = via + QStringLiteral(": ") + line;
                              if (quiet)
                                  held.append(shown);
                              else
                                  Console::Error(shown);
                          }};
    DryRunSshRunner noSsh;
    if (invocation.has(QStringLiteral("dry-run")))
        services.ssh = &noSsh;
    int status = ExitStatus::Done;
    for (const WakeItem &item : targets.items) {
        const std::optional<MacAddress> mac = Mac_From_Octets(item.slot.octets);
        if (!mac) {
            Console::Error(CliText::tr("%1: the MAC address \"%2\" is not six pairs of "
                                       "hexadecimal digits; it was not woken")
                               .arg(Slot_Label(roster, item.index), Octets_Text(item.slot.octets)));
            status = ExitStatus::Worse(status, ExitStatus::Usage);
            continue;
        }
        // The computer alone in a roster of its own, ticked: one run of the window's command,
        // whose failure ends only that run.
        HostRoster one;
        one.SetCheck(0, true);
        one.SetName(0, item.slot.name);
        for (int j = 0; j < OctetCount; ++j)
            one.SetOctet(0, j, item.slot.octets[j]);
        // Its stored reach (none for an address given as such), with what the options set.
        one.SetReach(
            0, reach.appliedTo(item.index >= 0 ? roster.Reach_Texts_Of(item.index) : ReachTexts{}));
        WakeSender sender(one, sendBy, boxes, nullptr, services);
        const WakeResult result = sender.Send_Range(0, 0);
        const QStringList relayed = std::exchange(held, {});
        const QStringList networks = endpoint.takeNetworks();
        const QString macText = Mac_Text(*mac);
        for (WokenSlot woken : watch.wokenSlots(one, 0, 0)) {
            woken.query.slot = item.index >= 0 ? item.index : SlotCount + int(waited.size());
            waited.append({woken, labelOf(roster, item, macText), macText});
        }
        if (result.succeeded()) {
            if (!quiet)
                Console::Out_Fields(
                    {verb, item.slot.name, macText, networks.join(QLatin1Char(','))});
            continue;
        }
        for (const QString &shown : relayed)
            Console::Error(shown);
        // One arg() for all three: a name holding "%2" stays as it is.
        QString line = CliText::tr("%1: error %2: %3")
                           .arg(labelOf(roster, item, macText), QString::number(result.error),
                                Wake_Error_Meaning(result.error, one.Reach(0).reach));
        if (!networks.isEmpty())
            line += CliText::tr(" (sent out of %1 only)").arg(networks.join(QLatin1Char(',')));
        Console::Error(line);
        if (result.error == WakeError::ReachInvalid)
            tellInvalidReach(roster, item.index, one.Reach(0));
        status = ExitStatus::Worse(status, ExitStatus::SendFailed);
    }
    if (waiting) {
        const qint64 limitMs =
            invocation.hasValue(QStringLiteral("wait"))
                ? *Wait_Limit_Ms(invocation.options.value(QStringLiteral("wait")))
                : PresenceBoard::DefaultConfirmLimitMs;
        status = ExitStatus::Worse(status, Wait_For_Answers(waited, limitMs, quiet));
    }
    return status;
}
