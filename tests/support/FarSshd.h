// An sshd on a computer of a test's far network (a namespace of RoutedNetwork), with a host key
// and user keys the test makes and the built kiroda on the PATH of its sessions: the computer
// over there that a wake-up through 経由 reaches. Its client side is the user nobody's: a known
// hosts file and keys that nobody owns, given to ssh as `-o` options (options()) or by an ssh
// of their own on the PATH of the built program (clientBin()).
//
//   FarSshd sshd(RoutedNetwork::farAddress(3));
//   QString why = sshd.prepare();
//   if (why.isEmpty()) why = net.addFarHost(3, QString(), true, false);
//   if (why.isEmpty())
//       why = sshd.start(net.farNamespace(3), 22, sshd.binDir() + u':' + sshd.toolsDir());
//   if (!why.isEmpty()) QSKIP(qPrintable(why));
//   OpenSshRunner ssh(sshd.options(22));
//
// Each call returns an empty text on success, else why the test cannot run. The daemons are
// the test's own and end with the object.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class QProcess;

class FarSshd
{
public:
    // address: the far computer's, where every daemon listens.
    explicit FarSshd(QString address);
    ~FarSshd();
    FarSshd(const FarSshd &) = delete;
    FarSshd &operator=(const FarSshd &) = delete;

    // The keys: the host's, nobody's user key (accepted) and another (not accepted).
    QString prepare();
    // A daemon in the far computer's namespace at port, whose sessions have PATH as given and
    // a settings folder of their own; root logs in with nobody's user key.
    QString start(const QString &farNamespace, int port, const QString &path);

    // A folder whose kiroda is the built one, for a PATH over there.
    QString binDir() const;
    // A folder with the system's programs a session over there runs (sh, bash, env, sleep,
    // wakeonlan) and no other: the PATH's system part, so that a kiroda installed on this machine
    // meanwhile (the package test installs one) is never found over there.
    QString toolsDir() const;
    // The client's options, as a test gives them: its own known hosts and key, nothing else.
    QStringList options(int port, const QString &key = QStringLiteral("userkey")) const;
    // A folder with a program named ssh that runs OpenSSH's with options(port, key): put first
    // on the PATH of the built program, it makes the program's ssh reach this daemon.
    QString clientBin(int port, const QString &key = QStringLiteral("userkey"));

private:
    QString clientDir() const;

    QString m_address;
    QTemporaryDir m_dir;
    QList<QProcess *> m_daemons;
};
