/*
 * Asks other hosts over ssh for the state of computers and gathers the replies in m_verdicts under
 * each question's key. ask groups the questions by host and starts one run for each; the line
 * callback stores the results as they come, and the end of a run goes to answered, which fills the
 * gaps with "unknown" and counts m_asking down. The last run to end calls done, and by then each
 * question has an entry.
 */
#include "RemoteStatus.h"

#include "CliText.h"
#include "Console.h"
#include "PresenceText.h"
#include "wake/SshRelay.h"
#include "wake/SshRunner.h"
#include "wake/WakeErrors.h"
#include "wake/WakeReachText.h"
#include "WakeErrorTexts.h"

#include <QMap>

#include <algorithm>

namespace {
// A verdict in the command line's words, as the far side prints it.
bool isVerdictWord(const QString &word)
{
    // NotChecked is left out because Verdict_Word gives it the same word as Unknown.
    for (Verdict v : {Verdict::Running, Verdict::Answering, Verdict::Down, Verdict::OtherDevice,
                      Verdict::Unknown, Verdict::Checking}) {
        if (word == Verdict_Word(v))
            return true;
    }
    return false;
}

// Why there is no verdict from over there, in the lines' fixed words.
QString whyNotAsked(int error)
{
    switch (error) {
    case WakeError::SshUnreachable:
        return QStringLiteral("ssh could not connect");
    case WakeError::SshRefused:
        return QStringLiteral("ssh was refused");
    case WakeError::RemoteKirodaMissing:
        return QStringLiteral("kiroda is not installed there");
    case WakeError::SshUnavailable:
        return QStringLiteral("ssh is not installed here");
    default:
        return QStringLiteral("no answer from there");
    }
}

// The same, for people, in their language.
QString whyNotAskedMeaning(int error, const ViaHost &via)
{
    // Wake_Error_Meaning takes a whole reach, so one is made here with only the host set.
    WakeReach reach;
    reach.via = via;
    switch (error) {
    case WakeError::RemoteKirodaMissing:
        return CliText::tr("kiroda is not installed on %1").arg(Via_Text(reach.via));
    case WakeError::SshUnreachable:
    case WakeError::SshRefused:
    case WakeError::SshUnavailable:
        return Wake_Error_Meaning(error, reach);
    default:
        return CliText::tr("kiroda on %1 gave no state for it (its messages are above)")
            .arg(Via_Text(reach.via));
    }
}
} // namespace

// Milliseconds are rounded up to whole seconds, so the far side does not get less time than asked:
// 1500 becomes 2. The least is 1, also for a limit of 0.
RemoteStatus::RemoteStatus(SshRunner &ssh, int limitMs)
    : m_ssh(ssh), m_limitSeconds(std::max(1, (limitMs + 999) / 1000))
{}

void RemoteStatus::ask(const QList<Question> &questions, std::function<void()> done)
{
    m_done = std::move(done);
    // Each 経由 once, in the order of its first computer.
    QList<QString> order;
    // QMap sorts by its key, so the order in which the hosts were first named is kept in the list
    // beside it.
    QMap<QString, QList<Question>> groups;
    for (const Question &q : questions) {
        const QString via = Via_Text(q.via);
        if (!groups.contains(via))
            order.append(via);
        groups[via].append(q);
    }
    // Set to the full number before the first run starts, so that a run that ends at once cannot
    // bring the count to 0 while others are still to be started.
    m_asking = int(order.size());
    if (m_asking == 0) {
        // Without questions no run would ever end, so done is called from here, before ask
        // returns.
        if (m_done)
            m_done();
        return;
    }
    for (const QString &via : order) {
        const QList<Question> group = groups.value(via);
        QList<MacAddress> macs;
        for (const Question &q : group)
            macs.append(q.mac);
        m_ssh.run(
            SshRelay::Status_Call(group.first().via, macs, m_limitSeconds), &m_receiver,
            [this, group, via](const QString &line) {
                // A result line of the far side: verdict, slot, name, MAC, address, evidence.
                const QStringList fields = line.split(u'\t');
                // The number of fields is tested before fields[3] is read. A match below therefore
                // also proves that fields 0, 4 and 5 exist.
                const std::optional<MacAddress> mac =
                    fields.size() >= 6 ? Mac_From_Text(fields[3]) : std::nullopt;
                const auto asked = std::find_if(group.begin(), group.end(), [&](const Question &q) {
                    return mac && q.mac == *mac;
                });
                // Whatever is not a result for one of this group's computers, such as a message
                // from ssh or the far side, is passed on to stderr with the host in front.
                if (asked == group.end() || !isVerdictWord(fields[0])) {
                    Console::Error(via + QStringLiteral(": ") + line);
                    return;
                }
                // For a host "pc" this gives "via pc: no answer", or just "via pc" when the far
                // side sent no evidence.
                const QString evidence =
                    QStringLiteral("via ") + via +
                    (fields[5].isEmpty() ? QString() : QStringLiteral(": ") + fields[5]);
                m_verdicts.insert(asked->key, {fields[0], fields[4], evidence});
            },
            [this, group, via](const SshOutcome &outcome) {
                answered(group, via, SshRelay::Outcome_Error(outcome));
            });
    }
}

// Runs once for each host, when its ssh run has ended.
void RemoteStatus::answered(const QList<Question> &group, const QString &via, int error)
{
    bool missing = false;
    for (const Question &q : group)
        missing = missing || !m_verdicts.contains(q.key);
    // A run that ended well but left out a computer is treated as a failure, so the gap is
    // explained and filled below.
    if (missing && error == WakeError::None)
        error = WakeError::RemoteWakeFailed; // it ran, but said nothing of some of them
    if (error != WakeError::None) {
        Console::Error(CliText::tr("%1: the state of its computers could not be asked: %2")
                           .arg(via, whyNotAskedMeaning(error, group.first().via)));
        // Verdicts that came in before the failure are kept; only the computers without one become
        // "unknown". The message above is written once for the host, not for each computer.
        for (const Question &q : group) {
            if (!m_verdicts.contains(q.key))
                m_verdicts.insert(q.key, {Verdict_Word(Verdict::Unknown), QString(),
                                          QStringLiteral("via ") + via + QStringLiteral(": ") +
                                              whyNotAsked(error)});
        }
    }
    // The count goes down first in the condition, so it is right even when no done function was
    // given.
    if (--m_asking == 0 && m_done)
        m_done();
}
