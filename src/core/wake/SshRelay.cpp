/*
 * Turns a wake or a status question into the arguments of one ssh run, and the end of that run
 * into an error number. The far kiroda's arguments are quoted word by word into a script, and the
 * script is quoted once more for the login shell over there. A script that finds no way to do its
 * work prints a marker line and ends with 127; Outcome_Error looks for that same line, so both
 * ends must change together. Nothing is run here: an SshRunner takes the calls.
 */
#include "wake/SshRelay.h"

#include "presence/PresenceTypes.h"
#include "wake/WakeErrors.h"
#include "wake/WakeReachText.h"

namespace SshRelay {

QString Shell_Quoted(const QString &word)
{
    // An empty word becomes '' and so still counts as a word; it's becomes 'it'\''s', the quote
    // closed, an escaped one, then opened again.
    QString quoted = word;
    quoted.replace(u'\'', QStringLiteral("'\\''"));
    return u'\'' + quoted + u'\'';
}

QStringList Remote_Kiroda_Arguments(const MacAddress &mac, const WakeReach &reach)
{
    // Every setting of the reach is given, defaults too: the far side's own roster may hold the
    // same computer with a reach of its own (its 経由 back to here would send the packet round
    // in a circle, its password would be added to ours), and what is sent is ours alone.
    QStringList arguments{QStringLiteral("--wake")};
    arguments << QStringLiteral("--to=") + (reach.destination.isLocalBroadcast()
                                                ? QString()
                                                : Destination_Text(reach.destination));
    arguments << QStringLiteral("--port=") + QString::number(reach.port);
    arguments << QStringLiteral("--repeat=") + QString::number(reach.repeat);
    // Ssh_Call makes the same test to decide whether a line of input is sent, so the two must
    // agree.
    arguments << (reach.password ? QStringLiteral("--password-stdin")
                                 : QStringLiteral("--password="));
    arguments << QStringLiteral("--via=") << Mac_Text(mac);
    return arguments;
}

namespace {
QString quotedWords(const QStringList &words)
{
    QStringList quoted;
    for (const QString &word : words)
        quoted.append(Shell_Quoted(word));
    return quoted.join(u' ');
}

// wakeonlan's arguments, or none where it cannot send this packet.
std::optional<QStringList> fallbackArguments(const MacAddress &mac, const WakeReach &reach)
{
    const WakeDestination &d = reach.destination;
    if (reach.password || d.kind == WakeDestination::Kind::Ipv6Unicast ||
        d.kind == WakeDestination::Kind::Ipv6AllNodes)
        return std::nullopt;
    QStringList arguments;
    // A host name goes over as text, to be resolved over there. A local broadcast gets no -i and
    // leaves the address to wakeonlan's default.
    if (d.kind == WakeDestination::Kind::HostName)
        arguments << QStringLiteral("-i") << d.name;
    else if (!d.isLocalBroadcast())
        arguments << QStringLiteral("-i") << Destination_Host(d);
    arguments << QStringLiteral("-p") << QString::number(reach.port);
    // Mac_Text's dashes become the colons wakeonlan reads: 01:23:45:67:89:AB.
    arguments << Mac_Text(mac).replace(u'-', u':');
    return arguments;
}
} // namespace

QString Remote_Command(const MacAddress &mac, const WakeReach &reach)
{
    // With exec kiroda takes the shell's place: it inherits the standard input with the password,
    // its exit status is the script's, and nothing after it runs.
    QString script = QStringLiteral("if command -v kiroda >/dev/null 2>&1; then exec kiroda ") +
                     quotedWords(Remote_Kiroda_Arguments(mac, reach)) + QStringLiteral("; fi; ");
    if (const std::optional<QStringList> fallback = fallbackArguments(mac, reach)) {
        QStringList rounds;
        // A repeat of 3 gives "for n in 1 2 3", with a pause before rounds 2 and 3 only.
        for (int n = 1; n <= reach.repeat; ++n)
            rounds.append(QString::number(n));
        // The notice goes to standard error while the status stays 0, so Outcome_Error still reads
        // success. A failing round ends the script with 1, which becomes RemoteWakeFailed.
        script += QStringLiteral("if command -v wakeonlan >/dev/null 2>&1; then echo ") +
                  Shell_Quoted(QStringLiteral("kiroda-relay: kiroda is not installed here; "
                                              "sending with wakeonlan")) +
                  QStringLiteral(" >&2; for n in ") + rounds.join(u' ') +
                  QStringLiteral("; do [ \"$n\" = 1 ] || sleep 0.1; wakeonlan ") +
                  quotedWords(*fallback) + QStringLiteral(" || exit 1; done; exit 0; fi; ");
    }
    script +=
        QStringLiteral("echo ") + Shell_Quoted(MissingLine) + QStringLiteral(" >&2; exit 127");
    // The login shell strips this outer quoting and sh the inner one, so each word arrives whole.
    return QStringLiteral("sh -c ") + Shell_Quoted(script);
}

namespace {
// ssh to via, never asking anything, running command there.
QStringList sshArguments(const ViaHost &via, const QString &command)
{
    // ConnectTimeout bounds the connecting only; the length of the whole run is the runner's to
    // limit.
    QStringList arguments{QStringLiteral("-o"), QStringLiteral("BatchMode=yes"),
                          QStringLiteral("-o"),
                          QStringLiteral("ConnectTimeout=%1").arg(ConnectTimeoutSeconds)};
    if (!via.user.isEmpty())
        arguments << QStringLiteral("-l") << via.user;
    // After "--" nothing is an option, whatever the host's text (which is checked as well).
    arguments << QStringLiteral("--") << via.host << command;
    return arguments;
}
} // namespace

SshCall Ssh_Call(const MacAddress &mac, const WakeReach &reach)
{
    // Release builds drop this check, so the caller must have made sure of via before the
    // dereference below.
    Q_ASSERT(reach.via);
    SshCall call;
    call.arguments = sshArguments(*reach.via, Remote_Command(mac, reach));
    if (reach.password)
        call.input = (Password_Text(reach.password) + u'\n').toLatin1();
    return call;
}

SshCall Status_Call(const ViaHost &via, const QList<MacAddress> &macs, int limitSeconds)
{
    QStringList arguments{QStringLiteral("--status"),
                          QStringLiteral("--timeout=%1").arg(limitSeconds), QStringLiteral("--")};
    for (const MacAddress &mac : macs)
        arguments << Mac_Text(mac);
    // There is no wakeonlan branch, as that tool can only send.
    const QString script = QStringLiteral("if command -v kiroda >/dev/null 2>&1; then exec "
                                          "kiroda ") +
                           quotedWords(arguments) + QStringLiteral("; fi; echo ") +
                           Shell_Quoted(StatusMissingLine) + QStringLiteral(" >&2; exit 127");
    return SshCall{sshArguments(via, QStringLiteral("sh -c ") + Shell_Quoted(script)), {}};
}

int Outcome_Error(const SshOutcome &outcome)
{
    // The exit code means something only after a normal exit, so the other ends are sorted out
    // first.
    switch (outcome.end) {
    case SshOutcome::End::NotStarted:
        return WakeError::SshUnavailable;
    case SshOutcome::End::TimedOut:
    case SshOutcome::End::Crashed:
        return WakeError::SshUnreachable;
    case SshOutcome::End::Exited:
        break;
    }
    if (outcome.exitCode == 0)
        return WakeError::None;
    if (outcome.exitCode == 255) {
        // OpenSSH's own failures, in its own (untranslated) words.
        for (const QString &line : outcome.errorLines) {
            if (line.contains(QLatin1String("Permission denied")) ||
                line.contains(QLatin1String("Host key verification failed")) ||
                line.contains(QLatin1String("Too many authentication failures")) ||
                line.contains(QLatin1String("REMOTE HOST IDENTIFICATION HAS CHANGED")))
                return WakeError::SshRefused;
        }
        return WakeError::SshUnreachable;
    }
    // 127 alone is also what a shell returns for any command it cannot find; only together with
    // one of the marker lines, matched as a whole line, does it mean that kiroda is missing.
    if (outcome.exitCode == 127 && (outcome.errorLines.contains(MissingLine) ||
                                    outcome.errorLines.contains(StatusMissingLine)))
        return WakeError::RemoteKirodaMissing;
    // ssh got through, but the command over there failed.
    return WakeError::RemoteWakeFailed;
}

} // namespace SshRelay
