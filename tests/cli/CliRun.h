// The built program run as a command line, the way a script runs it: a child process with its
// stdout, stderr and exit status captured, a settings folder of the test's own, and no display
// at all (DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM unset). Run as root, the program gives
// up root first (uid and gid 65534, no capabilities), and the folders are that user's; the
// program it runs is then a copy in a folder that user can reach (support/ReachableCopy), since
// the folders above the build may be closed to others (/root, `mktemp -d`).
#pragma once

#include "support/ReachableCopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <array>
#include <cstring>

#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <unistd.h>

struct CliResult
{
    int exitCode = -1;
    QString out;
    QString err;
    bool finished = false;

    QStringList outLines() const { return out.split(QLatin1Char('\n'), Qt::SkipEmptyParts); }
    QStringList errLines() const { return err.split(QLatin1Char('\n'), Qt::SkipEmptyParts); }
};

class CliFixture
{
public:
    static constexpr uid_t Nobody = 65534;

    CliFixture()
    {
        QVERIFY2(m_config.isValid() && m_runtime.isValid(), qPrintable(m_config.errorString()));
        QDir().mkpath(configFolder());
        giveAway(m_config.path());
        giveAway(configFolder());
        giveAway(m_runtime.path());
        QFile::setPermissions(m_runtime.path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // The program as the commands run it, and the probe a test may preload into it.
    static QString program() { return programFolder() + QStringLiteral("/kiroda"); }
    static QString mapsProbe()
    {
        return ::geteuid() == 0 ? programFolder() + QLatin1Char('/') +
                                      QFileInfo(QStringLiteral(KIRODA_MAPS_PROBE)).fileName()
                                : QStringLiteral(KIRODA_MAPS_PROBE);
    }

    // Without root the test cannot make a network namespace for itself, but each command can
    // have one of its own, inside a user namespace of its own (uid and gid mapped to
    // themselves): only loopback, which is down, so that whatever a command sent could not leave.
    // Given why the test has no namespace of its own: from now on every command runs so, and
    // the result is empty; else why that cannot be either.
    static QString ownNetworkForEachCommand(const QString &whyNotTheTests)
    {
        if (::geteuid() == 0)
            return whyNotTheTests; // root without namespaces has no user namespaces either
        ownNetworkPerCommand() = true;
        QProcess probe;
        prepare(probe, QProcessEnvironment::systemEnvironment());
        probe.start(program(), {QStringLiteral("--version")});
        if (probe.waitForFinished(20000) && probe.exitStatus() == QProcess::NormalExit &&
            probe.exitCode() == 0)
            return {};
        ownNetworkPerCommand() = false;
        return QStringLiteral("%1; nor can a command have a network of its own (exit %2%3)")
            .arg(whyNotTheTests)
            .arg(probe.exitCode())
            .arg(probe.exitCode() == OwnNetworkFailed
                     ? QStringLiteral(": unshare --user --net is not permitted here")
                     : QString());
    }

    QString configHome() const { return m_config.path(); }
    QString runtimeFolder() const { return m_runtime.path(); }
    QString configFolder() const { return m_config.path() + QStringLiteral("/KIRODA"); }
    QString iniPath() const { return configFolder() + QStringLiteral("/KIRODA.ini"); }

    // The settings file with these lines, owned by the user the program runs as.
    void writeIni(const QByteArray &text) const
    {
        QFile file(iniPath());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
        file.close();
        giveAway(iniPath());
    }

    // What is in the settings folder, names and bytes: a command must leave it as it was.
    QMap<QString, QByteArray> folderContents() const
    {
        QMap<QString, QByteArray> contents;
        const QDir folder(configFolder());
        for (const QFileInfo &entry :
             folder.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
            QFile file(entry.filePath());
            contents.insert(entry.fileName(), entry.isFile() && file.open(QIODevice::ReadOnly)
                                                  ? file.readAll()
                                                  : QByteArray("<not a file>"));
        }
        return contents;
    }

    // The settings folder as it stands now is what every command after it must leave it as.
    void keepFolder() { m_kept = folderContents(); }
    const QMap<QString, QByteArray> &keptFolder() const { return m_kept; }
    // The settings file with these lines, and the folder so kept.
    void startWith(const QByteArray &text)
    {
        writeIni(text);
        keepFolder();
    }

    // The environment of a command run from an ssh session without a display.
    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LANGUAGE",
                                 "LC_ALL", "LC_MESSAGES", "LANG"})
            env.remove(QString::fromLatin1(name));
        env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeFolder());
        env.insert(QStringLiteral("HOME"), configHome());
        return env;
    }

    // Sets the program up to start (not waiting): as the unprivileged user when the test is
    // root, in a network of its own when ownNetworkForEachCommand() said so.
    static void prepare(QProcess &process, const QProcessEnvironment &env)
    {
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(QDir::rootPath());
        const bool ownNetwork = ownNetworkPerCommand();
        const uid_t uid = ::getuid();
        const gid_t gid = ::getgid();
        process.setChildProcessModifier([ownNetwork, uid, gid] {
            // In the child between fork and exec: only calls that are safe there.
            if (ownNetwork) {
                if (::unshare(CLONE_NEWUSER | CLONE_NEWNET) != 0 ||
                    !writeOnce("/proc/self/setgroups", "deny") ||
                    !writeOnce("/proc/self/uid_map", idMap(uid).data()) ||
                    !writeOnce("/proc/self/gid_map", idMap(gid).data()))
                    ::_exit(OwnNetworkFailed);
                return;
            }
            if (::geteuid() != 0)
                return;
            if (::setgroups(0, nullptr) != 0 || ::setgid(Nobody) != 0 || ::setuid(Nobody) != 0)
                ::_exit(126);
        });
    }

    // input is its standard input, which then ends: a command that reads it never waits.
    CliResult run(const QStringList &arguments, const QByteArray &input = {}) const
    {
        return run(arguments, environment(), input);
    }
    static CliResult run(const QStringList &arguments, const QProcessEnvironment &env,
                         const QByteArray &input = {})
    {
        QProcess process;
        prepare(process, env);
        process.start(program(), arguments);
        process.write(input);
        process.closeWriteChannel();
        CliResult result;
        result.finished = process.waitForFinished(20000);
        if (!result.finished) {
            process.kill();
            process.waitForFinished(5000);
        }
        result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        result.out = QString::fromUtf8(process.readAllStandardOutput());
        result.err = QString::fromUtf8(process.readAllStandardError());
        return result;
    }

    // A roster line by line: slot (1-30) -> "ticked|name|00:11:22:33:44:55" (octets as typed,
    // split at ':' so that a bad one can be given), and the group names.
    static QByteArray ini(const QMap<int, QString> &rows, const QStringList &groupNames = {})
    {
        QByteArray text = "[Computer_Name]\n";
        for (int g = 0; g < groupNames.size(); ++g)
            text += QStringLiteral("OptGroupName(%1)= %2 \n").arg(g).arg(groupNames[g]).toUtf8();
        QByteArray macs = "[MAC_Address]\n";
        for (auto it = rows.begin(); it != rows.end(); ++it) {
            const QStringList parts = it.value().split(QLatin1Char('|'));
            const int i = it.key() - 1;
            text += QStringLiteral("OptCompOn(%1)=%2\nOptCompName(%1)=%3\n")
                        .arg(i)
                        .arg(parts.value(0), parts.value(1))
                        .toUtf8();
            const QStringList octets = parts.value(2).split(QLatin1Char(':'));
            for (int j = 0; j < octets.size() && j < 6; ++j)
                macs +=
                    QStringLiteral("OptMAC_Add(%1,%2)=%3\n").arg(j).arg(i).arg(octets[j]).toUtf8();
        }
        return text + macs;
    }

private:
    static constexpr int OwnNetworkFailed = 125;

    static bool &ownNetworkPerCommand()
    {
        static bool own = false;
        return own;
    }

    // "<id> <id> 1": the id stands for itself in the new user namespace.
    static std::array<char, 32> idMap(unsigned id)
    {
        std::array<char, 32> digits{};
        int n = 0;
        do {
            digits[n++] = char('0' + id % 10);
            id /= 10;
        } while (id != 0);
        std::array<char, 32> line{};
        int k = 0;
        for (int copy = 0; copy < 2; ++copy) {
            for (int i = n - 1; i >= 0; --i)
                line[k++] = digits[i];
            line[k++] = ' ';
        }
        line[k++] = '1';
        return line;
    }

    static bool writeOnce(const char *path, const char *text)
    {
        const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
        if (fd < 0)
            return false;
        const size_t size = std::strlen(text);
        const bool written = ::write(fd, text, size) == ssize_t(size);
        ::close(fd);
        return written;
    }

    // The folder the commands run the program from: the build's own, or as root its copy.
    static QString programFolder()
    {
        if (::geteuid() != 0)
            return QStringLiteral(KIRODA_RUNTIME_DIR);
        static const QString folder = [] {
            QStringList files = QStringLiteral(KIRODA_PROGRAM_FILES).split(QLatin1Char('|'));
            files.append(QStringLiteral(KIRODA_MAPS_PROBE));
            QString failure;
            const QString copy = ReachableCopy::folderWith(files, &failure);
            if (copy.isEmpty())
                qWarning("the user %u cannot be given the program: %s", unsigned(Nobody),
                         qPrintable(failure));
            return copy.isEmpty() ? QStringLiteral(KIRODA_RUNTIME_DIR) : copy;
        }();
        return folder;
    }

    static QString temporaryTemplate()
    {
        return ReachableCopy::temporaryFolder() + QStringLiteral("/kiroda-cli-XXXXXX");
    }

    static void giveAway(const QString &path)
    {
        if (::geteuid() == 0)
            QVERIFY(::chown(QFile::encodeName(path).constData(), Nobody, Nobody) == 0);
    }

    QTemporaryDir m_config{temporaryTemplate()};
    QTemporaryDir m_runtime{temporaryTemplate()};
    QMap<QString, QByteArray> m_kept;
};
