// Work done as an ordinary user: a child process of the test gives up root (uid and gid 65534,
// no supplementary groups, no capabilities left) and then runs the work, in the network
// namespace of the calling thread. This shows that what the program does there needs no
// privileges, although the tests themselves run as root.
//
//   const AsNobody::Outcome outcome = AsNobody::run([&](const auto &askParent) {
//       ... send ...; askParent(); // the parent runs onAsk (as root) and then lets it go on
//       return boxes.texts();
//   }, [&] { networks.removeLink(1); });
//   if (!outcome.skipped.isEmpty()) QSKIP(...);
//   QVERIFY2(outcome.failure.isEmpty(), ...);
//   outcome.result -> what the work returned
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace AsNobody {
struct Outcome
{
    QString skipped; // why the child could not become an ordinary user
    QString failure; // the child did not finish its work
    QStringList result;
};

using AskParent = std::function<void()>;

Outcome run(const std::function<QStringList(const AskParent &askParent)> &work,
            const std::function<void()> &onAsk = {});
} // namespace AsNobody
