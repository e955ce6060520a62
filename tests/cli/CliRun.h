// The built program run as a command line, the way a script runs it: a child process with its
// stdout, stderr and exit status captured, a settings folder of the test's own, and no display
// at all (DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM unset). Run as root, the program gives
// up root first (uid and gid 65534, no capabilities), and the folders are that user's.
#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <grp.h>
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
        QDir().mkpath(configFolder());
        giveAway(m_config.path());
        giveAway(configFolder());
        giveAway(m_runtime.path());
        QFile::setPermissions(m_runtime.path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    static QString program() { return QStringLiteral(KIRODA_RUNTIME_DIR "/kiroda"); }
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

    // Starts the program (not waiting), as the unprivileged user when the test is root.
    static void prepare(QProcess &process, const QProcessEnvironment &env)
    {
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(QDir::rootPath());
        process.setChildProcessModifier([] {
            if (::geteuid() != 0)
                return;
            // In the child between fork and exec: only calls that are safe there.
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
    static void giveAway(const QString &path)
    {
        if (::geteuid() == 0)
            QVERIFY(::chown(QFile::encodeName(path).constData(), Nobody, Nobody) == 0);
    }

    QTemporaryDir m_config;
    QTemporaryDir m_runtime;
    QMap<QString, QByteArray> m_kept;
};
