/*
 * Runs real sshd daemons inside network namespaces and builds the ssh client commands that reach
 * them with throwaway keys. prepare() must succeed first: it fills the temporary folder with the
 * keys, links and client files that the rest relies on. start() then adds the host key to the
 * client's known hosts, writes a configuration for the port and waits until the daemon listens; it
 * can be called again for further daemons. Both return an empty string on success and the reason
 * otherwise. The daemons run until the destructor kills them.
 */
#include "support/FarSshd.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {
// The same id that AsNobody gives its child, so work run there can read the client's private keys.
// It serves as uid and gid.
constexpr uid_t Nobody = 65534;

// Runs a program to its end; empty on success, else what went wrong.
QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QStringLiteral("%1 failed: %2%3")
            .arg(program, process.errorString(),
                 QString::fromLocal8Bit(process.readAllStandardError()));
    return {};
}

// Without a mode the old contents are replaced; QIODevice::Append keeps them. A short write counts
// as failure.
bool writeFile(const QString &path, const QByteArray &contents, QIODevice::OpenMode mode = {})
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | mode) && file.write(contents) == contents.size();
}

// Makes one word for the shell: a quote inside closes the string, adds an escaped quote and opens
// it again, so it's becomes 'it'\''s'.
QString shellQuoted(const QString &word)
{
    return u'\'' + QString(word).replace(u"'"_s, u"'\\''"_s) + u'\'';
}
} // namespace

FarSshd::FarSshd(QString address) : m_address(std::move(address)) {}

FarSshd::~FarSshd()
{
    for (QProcess *process : m_daemons) {
        process->kill(); // ours, by its id
        process->waitForFinished(5000);
        delete process;
    }
}

QString FarSshd::prepare()
{
    // What the machine lacks is found before anything is created, so a caller gets a plain reason
    // instead of a failure halfway.
    for (const QString &program :
         {u"/usr/sbin/sshd"_s, u"/usr/bin/ssh"_s, u"/usr/bin/ssh-keygen"_s})
        if (!QFileInfo::exists(program))
            return program + u" is not installed (scripts/install-deps.sh installs "
                             "openssh-server and openssh-client)"_s;
    if (::geteuid() != 0)
        return u"an sshd that logs in needs root"_s;
    if (!QFileInfo::exists(QStringLiteral(KIRODA_RUNTIME_DIR "/kiroda")))
        return u"the program is not built"_s;
    // sshd's privilege separation folder, as its package's service makes it.
    if (!QDir().mkpath(u"/run/sshd"_s))
        return u"cannot make /run/sshd"_s;
    if (!m_dir.isValid())
        return u"no temporary folder"_s;
    // nobody must reach its own folder of keys inside.
    ::chmod(QFile::encodeName(m_dir.path()).constData(), 0711);
    const QString client = clientDir();
    QDir().mkpath(client);
    QDir().mkpath(m_dir.filePath(u"bin"_s));
    QDir().mkpath(m_dir.filePath(u"config"_s));
    QFile::link(QStringLiteral(KIRODA_RUNTIME_DIR "/kiroda"), m_dir.filePath(u"bin/kiroda"_s));
    QDir().mkpath(toolsDir());
    // A PATH made of this folder offers just these tools. The first folder that has a tool wins,
    // and a tool found in neither is left out without an error.
    for (const QString &tool : {u"sh"_s, u"bash"_s, u"env"_s, u"sleep"_s, u"wakeonlan"_s}) {
        for (const QString &folder : {u"/usr/bin/"_s, u"/bin/"_s}) {
            if (QFileInfo::exists(folder + tool)) {
                QFile::link(folder + tool, toolsDir() + u'/' + tool);
                break;
            }
        }
    }
    // Giving -N on the command line keeps ssh-keygen from prompting. Of the two client keys only
    // userkey goes into authorized_keys below, so a login with otherkey is refused.
    for (const QString &key :
         {m_dir.filePath(u"hostkey"_s), client + u"/userkey"_s, client + u"/otherkey"_s}) {
        const QString failure =
            run(u"/usr/bin/ssh-keygen"_s, {u"-q"_s, u"-t"_s, u"ed25519"_s, u"-N"_s, QString(),
                                           u"-C"_s, u"kiroda-test"_s, u"-f"_s, key});
        if (!failure.isEmpty())
            return failure;
    }
    QFile userPublic(client + u"/userkey.pub"_s);
    if (!QFileInfo::exists(m_dir.filePath(u"hostkey.pub"_s)) ||
        !userPublic.open(QIODevice::ReadOnly))
        return u"the keys were not made"_s;
    // known_hosts is made now, still empty, so that it is handed to nobody with the other client
    // files; start() appends to it later without changing its owner.
    if (!writeFile(client + u"/known_hosts"_s, QByteArray()) ||
        !writeFile(m_dir.filePath(u"authorized_keys"_s), userPublic.readAll()))
        return u"cannot write the key files"_s;
    // The client's files are nobody's own, as ssh wants a key file to be.
    for (const QString &file : QDir(client).entryList(QDir::Files))
        ::chown(QFile::encodeName(client + u'/' + file).constData(), Nobody, Nobody);
    ::chown(QFile::encodeName(client).constData(), Nobody, Nobody);
    ::chmod(QFile::encodeName(client).constData(), 0700);
    return {};
}

QString FarSshd::start(const QString &farNamespace, int port, const QString &path)
{
    // The client knows the host key at this port: port 22 is named by the address alone,
    // another port as [address]:port.
    QFile hostPublic(m_dir.filePath(u"hostkey.pub"_s));
    if (!hostPublic.open(QIODevice::ReadOnly))
        return u"the host key was not made"_s;
    const QString name =
        port == 22 ? m_address : QStringLiteral("[%1]:%2").arg(m_address).arg(port);
    // Appending keeps the entries of daemons started earlier, so one client file serves them all.
    if (!writeFile(clientDir() + u"/known_hosts"_s,
                   name.toLatin1() + ' ' + hostPublic.readAll().trimmed() + '\n',
                   QIODevice::Append))
        return u"cannot write the known hosts"_s;

    // The port in the name keeps daemons on different ports from sharing a configuration.
    const QString config = m_dir.filePath(QStringLiteral("sshd_config_%1").arg(port));
    // StrictModes is off because sshd would otherwise check the owner and mode of the folders
    // above authorized_keys, which lie in a temporary place. SetEnv decides which programs a
    // remote command finds and where it looks for its settings. The last arg() call fills in both
    // paths in one pass, so a percent sign in one is not taken for a placeholder.
    const QString text = QStringLiteral("ListenAddress %1:%2\n"
                                        "HostKey %3/hostkey\n"
                                        "PidFile none\n"
                                        "UsePAM no\n"
                                        "StrictModes no\n"
                                        "PermitRootLogin prohibit-password\n"
                                        "AuthorizedKeysFile %3/authorized_keys\n"
                                        "PasswordAuthentication no\n"
                                        "KbdInteractiveAuthentication no\n"
                                        "SetEnv PATH=%4 XDG_CONFIG_HOME=%3/config\n")
                             .arg(m_address)
                             .arg(port)
                             .arg(m_dir.path(), path);
    if (!writeFile(config, text.toUtf8()))
        return u"cannot write the sshd configuration"_s;
    auto *sshd = new QProcess;
    // Listed before it starts, so the destructor also cleans up after the early returns below.
    m_daemons.append(sshd);
    // Its log is kept, and said when it does not come up.
    sshd->setProcessChannelMode(QProcess::MergedChannels);
    // With -D sshd stays in the foreground, and ip netns exec replaces itself with it, so killing
    // this process kills the daemon. With -e the log goes to standard error, where the loop below
    // reads it.
    sshd->start(u"ip"_s, {u"netns"_s, u"exec"_s, farNamespace, u"/usr/sbin/sshd"_s, u"-D"_s,
                          u"-e"_s, u"-f"_s, config});
    QByteArray log;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 5000 && !log.contains("Server listening on")) {
        // 200 ms without output is no failure while the process still runs; only silence from an
        // ended process gives up early.
        if (!sshd->waitForReadyRead(200) && sshd->state() == QProcess::NotRunning)
            return u"sshd ended at once: "_s + QString::fromLocal8Bit(log + sshd->readAll());
        log += sshd->readAll();
    }
    // The loop also ends when the time is up, so the text decides which it was.
    if (log.contains("Server listening on"))
        return {};
    return u"sshd does not listen after 5 seconds: "_s + QString::fromLocal8Bit(log);
}

QString FarSshd::binDir() const
{
    return m_dir.filePath(u"bin"_s);
}

QString FarSshd::toolsDir() const
{
    return m_dir.filePath(u"tools"_s);
}

QString FarSshd::clientDir() const
{
    return m_dir.filePath(u"client"_s);
}

// Shuts out the machine's own ssh setup: no configuration files, no keys offered by an agent, and
// an unknown host key is refused instead of asked about. key is a file name in the client folder,
// such as userkey.
QStringList FarSshd::options(int port, const QString &key) const
{
    return {u"-F"_s, u"/dev/null"_s,
            u"-o"_s, u"UserKnownHostsFile="_s + clientDir() + u"/known_hosts"_s,
            u"-o"_s, u"GlobalKnownHostsFile=/dev/null"_s,
            u"-o"_s, u"StrictHostKeyChecking=yes"_s,
            u"-o"_s, u"IdentitiesOnly=yes"_s,
            u"-o"_s, u"IdentityFile="_s + clientDir() + u'/' + key,
            u"-o"_s, QStringLiteral("Port=%1").arg(port)};
}

// Writes a script named ssh that adds the options, so a program that finds ssh through PATH uses
// them unknowingly once this folder comes first. Port 22 with userkey gives the folder
// ssh-22-userkey. Returns an empty string when the script cannot be written.
QString FarSshd::clientBin(int port, const QString &key)
{
    const QString folder = m_dir.filePath(QStringLiteral("ssh-%1-%2").arg(port).arg(key));
    QDir().mkpath(folder);
    // exec lets ssh take the shell's place, so signals and the exit status are those of ssh
    // itself. The options stand before the caller's arguments, and ssh keeps the first value it
    // gets for most settings.
    QStringList words{u"exec"_s, u"/usr/bin/ssh"_s};
    for (const QString &option : options(port, key))
        words.append(shellQuoted(option));
    const QString program = folder + u"/ssh"_s;
    if (!writeFile(program, (u"#!/bin/sh\n"_s + words.join(u' ') + u" \"$@\"\n"_s).toUtf8()))
        return QString();
    // Others need read and execute too, since the script belongs to root but an ordinary user may
    // run it.
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                       QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                       QFile::ExeOther);
    return folder;
}
