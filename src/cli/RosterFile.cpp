#include "RosterFile.h"

#include "CliText.h"
#include "settings/IniFile.h"
#include "settings/LoadedSettings.h"
#include "settings/SettingsStore.h"
#include "settings/SettingsTable.h"

#include <QFile>

#include <array>
#include <vector>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// The keys of one row of the settings table, each named as bytes spelled into one buffer: the
// row and its section looked up once, no text made for any of the 393 names.
class RowReader
{
public:
    RowReader(const SettingsStore &store, SettingField field)
        : m_store(store), m_row(Setting_Of(field)), m_section(m_row.section->toUtf8())
    {}
    QString operator()(int first, int second = -1)
    {
        return m_store.Get(m_section, Key::Spelled(m_row, first, second, m_name));
    }

private:
    const SettingsStore &m_store;
    const Setting &m_row;
    const QByteArray m_section;
    Key::Bytes m_name;
};

// Only the keys the roster is made of, each as the start-up reads it, but with Get alone: the
// one default that matters here, a group's name, stays in memory.
LoadedSettings rosterKeys(const SettingsStore &store)
{
    LoadedSettings s;
    RowReader groupName(store, &LoadedSettings::OptGroupName);
    for (int g = 0; g < GroupCount; ++g) {
        s.OptGroupName[g] = groupName(g);
        if (s.OptGroupName[g].isEmpty())
            s.OptGroupName[g] = Default_Group_Name(g);
    }
    RowReader ticked(store, &LoadedSettings::OptCompOn);
    RowReader name(store, &LoadedSettings::OptCompName);
    RowReader octet(store, &LoadedSettings::OptMAC_Add);
    // Its reach (section Destination).
    const std::array reachFields{&LoadedSettings::OptDestAddr, &LoadedSettings::OptDestPort,
                                 &LoadedSettings::OptDestRepeat, &LoadedSettings::OptDestPass,
                                 &LoadedSettings::OptDestVia};
    std::vector<RowReader> reach;
    reach.reserve(reachFields.size());
    for (SlotTexts LoadedSettings::*field : reachFields)
        reach.emplace_back(store, field);
    for (int i = 0; i < SlotCount; ++i) {
        s.OptCompOn[i] = ticked(i);
        s.OptCompName[i] = name(i);
        for (int j = 0; j < OctetCount; ++j)
            s.OptMAC_Add[j][i] = octet(j, i);
        for (size_t k = 0; k < reachFields.size(); ++k)
            (s.*reachFields[k])[i] = reach[k](i);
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

// Why the store would not read the file: it, its folder or a link on the way is not the user's
// alone (the rules OpenSSH keeps for ~/.ssh); empty where it is.
QString refusalReason(const SettingsStore &store)
{
    const QString path = store.refusedPath();
    switch (store.refusal()) {
    case StoreRefusal::None:
        break;
    case StoreRefusal::FileNotOwned:
        return CliText::tr("\"%1\" is another user's file").arg(path);
    case StoreRefusal::FileOpenToOthers:
        return CliText::tr("other users may write \"%1\"").arg(path);
    case StoreRefusal::FolderNotOwned:
        return CliText::tr("the folder \"%1\" is another user's").arg(path);
    case StoreRefusal::FolderOpenToOthers:
        return CliText::tr("other users may write in the folder \"%1\"").arg(path);
    case StoreRefusal::LinkNotOwned:
        return CliText::tr("the symbolic link \"%1\" is another user's").arg(path);
    case StoreRefusal::BrokenLink:
        return CliText::tr("the symbolic link \"%1\" leads nowhere").arg(path);
    }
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
        if (const QString refused = refusalReason(store); !refused.isEmpty())
            file.problem = CliText::tr("cannot read the settings file \"%1\": %2")
                               .arg(store.filePath(), refused);
        else if (const QString reason = unreadableReason(store.filePath()); !reason.isEmpty())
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
