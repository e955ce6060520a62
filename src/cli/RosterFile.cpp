#include "RosterFile.h"

#include "CliText.h"
#include "settings/IniFile.h"
#include "settings/LoadedSettings.h"
#include "settings/SettingsStore.h"
#include "settings/SettingsTable.h"

#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Only the keys the roster is made of, each as the start-up reads it, but with Get alone: the
// one default that matters here, a group's name, stays in memory.
LoadedSettings rosterKeys(const SettingsStore &store)
{
    LoadedSettings s;
    const auto get = [&store](SettingField field, int first, int second = -1) {
        return store.Get(Section_Of(field), Key::Of(field, first, second));
    };
    for (int g = 0; g < GroupCount; ++g) {
        s.OptGroupName[g] = get(&LoadedSettings::OptGroupName, g);
        if (s.OptGroupName[g].isEmpty())
            s.OptGroupName[g] = Default_Group_Name(g);
    }
    for (int i = 0; i < SlotCount; ++i) {
        s.OptCompOn[i] = get(&LoadedSettings::OptCompOn, i);
        s.OptCompName[i] = get(&LoadedSettings::OptCompName, i);
        for (int j = 0; j < OctetCount; ++j)
            s.OptMAC_Add[j][i] = get(&LoadedSettings::OptMAC_Add, j, i);
        // Its reach (section Destination).
        for (SlotTexts LoadedSettings::*reach :
             {&LoadedSettings::OptDestAddr, &LoadedSettings::OptDestPort,
              &LoadedSettings::OptDestRepeat, &LoadedSettings::OptDestPass,
              &LoadedSettings::OptDestVia})
            (s.*reach)[i] = get(reach, i);
    }
    return s;
}
// Why the store found the file there but could not read it, as one phrase; empty when that
// cannot be told (it changed in between).
QString unreadableReason(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat st = {};
    if (::stat(name.constData(), &st) != 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    if (S_ISDIR(st.st_mode))
        return CliText::tr("it is a directory");
    if (S_ISFIFO(st.st_mode))
        return CliText::tr("it is a FIFO");
    if (S_ISSOCK(st.st_mode))
        return CliText::tr("it is a socket");
    if (!S_ISREG(st.st_mode))
        return CliText::tr("it is a device");
    if (st.st_size > IniFile::MaxFileSize)
        return CliText::tr("it is larger than %1 MiB").arg(IniFile::MaxFileSize / (1024 * 1024));
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return errno == EACCES ? CliText::tr("permission denied")
                               : QString::fromLocal8Bit(std::strerror(errno));
    ::close(fd);
    return QString();
}

} // namespace

RosterFile Read_Roster_File(const QString &path)
{
    const SettingsStore store(path.isEmpty() ? SettingsStore::defaultFilePath() : path,
                              StoreUse::ReadOnly);
    RosterFile file;
    switch (store.fileCondition()) {
    case FileCondition::Readable:
        // A text file holds no NUL byte: one that does (a binary file, a file of zeros) is no
        // settings file, however many of its bytes happen to read as lines.
        if (store.fileBytes().contains('\0')) {
            file.problem = CliText::tr("cannot read the settings file \"%1\": it is not a text "
                                       "file (it holds NUL bytes)")
                               .arg(store.filePath());
            break;
        }
        file.roster.Load(rosterKeys(store));
        break;
    case FileCondition::Unreadable:
        if (const QString reason = unreadableReason(store.filePath()); !reason.isEmpty())
            file.problem = CliText::tr("cannot read the settings file \"%1\": %2")
                               .arg(store.filePath(), reason);
        else
            file.problem =
                CliText::tr("cannot read the settings file \"%1\"").arg(store.filePath());
        break;
    case FileCondition::KeptAside:
    case FileCondition::NotKeptAside:
        // Half a roster is no roster to wake by; the window reads the file and keeps it aside.
        file.problem = CliText::tr("cannot read the settings file \"%1\": it is not UTF-8 or not "
                                   "an INI file (start the window once to keep a copy of it "
                                   "aside and go on with what could be read)")
                           .arg(store.filePath());
        break;
    }
    return file;
}
