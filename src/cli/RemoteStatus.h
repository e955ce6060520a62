// kiroda --status for the computers woken through a computer over there (経由): that computer
// is asked, by one ssh for all of its computers (SshRelay::Status_Call), and its line for each is
// the verdict here, with its address and its evidence as from there ("via admin@gw2: TCP 22
// connected"). Where it cannot be asked the verdict is unknown, with why, and a message says so;
// the other lines it prints (its own messages, ssh's) are shown as the wake-up shows them.
#pragma once

#include "roster/MacAddress.h"
#include "wake/WakeReach.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>

class SshRunner;

struct FarVerdict
{
    QString verdict;  // the far line's word: up, responding, down, ...; unknown without one
    QString address;  // the far line's
    QString evidence; // "via admin@gw2: TCP 22 connected", or why there was no answer
};

class RemoteStatus
{
public:
    // One computer to ask about: key is the caller's (its slot).
    struct Question
    {
        int key = 0;
        MacAddress mac{};
        ViaHost via;
    };

    // The far round may take limitMs (whole seconds over there, at least one).
    RemoteStatus(SshRunner &ssh, int limitMs);

    // Asks every question, each 経由 once; done once all of them have answered (at once when
    // there is none).
    void ask(const QList<Question> &questions, std::function<void()> done);
    bool asking() const { return m_asking > 0; }
    FarVerdict verdict(int key) const { return m_verdicts.value(key); }

private:
    void answered(const QList<Question> &group, const QString &via, int error);

    SshRunner &m_ssh;
    int m_limitSeconds;
    QObject m_receiver;
    int m_asking = 0;
    QHash<int, FarVerdict> m_verdicts;
    std::function<void()> m_done;
};
