#include "settings/SettingsStore.h"

#include "settings/IniFile.h"
#include "settings/SettingsTable.h"

#include "system/ProgramIdentity.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// How often a write reads and merges again when a writer that takes no lock changed the file
// under it, before it counts as busy.
constexpr int MergeRounds = 5;
} // namespace

QString SettingsStore::defaultFilePath()
{
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty() || !QDir::isAbsolutePath(base))
        base = QDir::homePath() + QStringLiteral("/.config");
    return base + QLatin1Char('/') + Application_Name() + QLatin1Char('/') + Application_Name() +
           QStringLiteral(".ini");
}

SettingsStore::SettingsStore(const QString &filePath, StoreUse use)
    : m_filePath(filePath), m_use(use)
{
    if (use == StoreUse::ReadOnly)
        m_held = true;
    const StorePlace place = Find_Store_Place(m_filePath);
    if (place.refused()) {
        // Another user could have put it there, or change it: not read, never written.
        m_condition = FileCondition::Unreadable;
        m_refusal = place.refusal;
        m_refusedPath = place.refusedPath;
        m_held = true;
        return;
    }
    IniFileBytes file = IniFile::Read(place.path);
    switch (file.status) {
    case IniFileBytes::Status::Missing:
        break;
    case IniFileBytes::Status::Unreadable:
        // Starting on the defaults; a write would replace a file nobody has seen.
        m_condition = FileCondition::Unreadable;
        m_held = true;
        break;
    case IniFileBytes::Status::Read: {
        m_document = IniDocument(file.bytes);
        // Bytes that are not UTF-8 in a line of the program's own keys are read as replacement
        // characters, and its next save of the key would write them so: the file is kept aside
        // first, and those lines are written as they were read by the first write. Lines of
        // other writers stay as they are, whatever their encoding.
        QList<IniName> notUtf8;
        if (!QByteArrayView(file.bytes).isValidUtf8()) {
            for (const IniName &name : Table_Keys()) {
                if (!m_document.isUtf8(name))
                    notUtf8.append(name);
            }
        }
        if (!notUtf8.isEmpty())
            keepAside(file.bytes, place.path);
        if (m_condition == FileCondition::KeptAside) {
            for (const IniName &name : std::as_const(notUtf8))
                m_values.insert(name, {m_document.value(name)});
            m_notUtf8 = std::move(notUtf8);
        }
        break;
    }
    }
}

// The copy is made beside the file as it was named, with a name of its own even when another
// start makes one in the same second, readable by no one the file itself is not.
void SettingsStore::keepAside(const QByteArray &bytes, const QString &realPath)
{
    if (m_use == StoreUse::ReadOnly) {
        m_condition = FileCondition::NotKeptAside;
        return;
    }
    struct stat original = {};
    const mode_t mode = ::stat(QFile::encodeName(realPath).constData(), &original) == 0
                            ? original.st_mode & 0600
                            : 0600;
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const QString base = m_filePath + QStringLiteral(".unreadable-") + stamp;
    for (int n = 0; n < 1000; ++n) {
        const QString copy = n == 0 ? base : base + QLatin1Char('-') + QString::number(n);
        const QByteArray encoded = QFile::encodeName(copy);
        const int fd =
            ::open(encoded.constData(),
                   O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, mode);
        if (fd < 0 && errno == EEXIST)
            continue; // taken: the next name
        if (fd < 0)
            break;
        qsizetype written = 0;
        while (written < bytes.size()) {
            const ssize_t n =
                ::write(fd, bytes.constData() + written, size_t(bytes.size() - written));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            written += n;
        }
        const bool whole = written == bytes.size() && ::fsync(fd) == 0;
        if (::close(fd) == 0 && whole) {
            m_unreadableCopy = copy;
            m_condition = FileCondition::KeptAside;
            return;
        }
        ::unlink(encoded.constData());
        break;
    }
    m_condition = FileCondition::NotKeptAside;
    m_held = true;
}

QString SettingsStore::Get(const QString &section, const QString &key) const
{
    const IniName name{section, key};
    const auto held = m_values.constFind(name);
    if (held != m_values.cend())
        return held->text;
    const QString text = m_document.value(name);
    return text.isNull() ? QString() : text;
}

QString SettingsStore::Get(QByteArrayView section, QByteArrayView key) const
{
    // Only a text saved or kept aside is held apart from the file's; a store that only reads
    // (the command line) holds none.
    if (!m_values.isEmpty())
        return Get(QString::fromUtf8(section), QString::fromUtf8(key));
    const QString text = m_document.value(section, key);
    return text.isNull() ? QString() : text;
}

QString SettingsStore::Stored(const QString &section, const QString &key) const
{
    return m_document.value({section, key});
}

bool SettingsStore::Save(const QString &section, const QString &key, const QString &value)
{
    const IniName name{section, key};
    Held &held = m_values[name];
    held.text = value;
    if (held.pendingFor != m_writeNumber) {
        held.pendingFor = m_writeNumber;
        m_pending.append(name);
    }
    return m_batchDepth > 0 || flush();
}

QString SettingsStore::GetOrInit(const QString &section, const QString &key,
                                 const QString &defaultValue)
{
    const QString stored = Get(section, key);
    if (!stored.isEmpty())
        return stored;
    Save(section, key, defaultValue);
    return defaultValue;
}

// The file as another writer left it becomes what the file holds; the texts in memory stay as
// this program read or saved them.
void SettingsStore::adopt(IniDocument &&now)
{
    for (const IniName &name : m_document.differingKeys(now)) {
        if (!m_values.contains(name))
            m_values.insert(name, {m_document.value(name)});
    }
    m_document = std::move(now);
}

SettingsStore::Written SettingsStore::write()
{
    if (m_use == StoreUse::ReadOnly || m_condition == FileCondition::Unreadable ||
        m_condition == FileCondition::NotKeptAside)
        return Written::Unwritable;
    IniFile::Transaction transaction(m_filePath, LockWaitMs, &m_replaced);
    for (int round = 0; round < MergeRounds; ++round) {
        if (transaction.result() != IniFile::Result::Done)
            break;
        // The file as it is now: another writer may have changed it since it was read. A file
        // that cannot be read whole now (unreadable, beyond the limit, no regular file) is not
        // replaced by what this program knows of it.
        bool same = false;
        IniFileBytes file = transaction.read(m_document.bytes(), same);
        if (file.status == IniFileBytes::Status::Unreadable)
            return transaction.result() == IniFile::Result::Busy ? Written::Busy
                                                                 : Written::Unwritable;
        if (!same)
            adopt(IniDocument(file.bytes));
        file = {};
        QList<std::pair<IniName, QString>> entries;
        entries.reserve(m_pending.size() + m_notUtf8.size());
        for (const IniName &name : std::as_const(m_pending))
            entries.append({name, m_values.value(name).text});
        for (const IniName &name : std::as_const(m_notUtf8)) {
            if (m_values.value(name).pendingFor != m_writeNumber)
                entries.append({name, m_values.value(name).text});
        }
        const QByteArray before = m_document.bytes();
        if (!m_document.set(entries))
            return Written::Unwritable;
        // A file that holds a password, ours or one written by hand, is the user's alone to read.
        const bool secret =
            std::any_of(Secret_Keys().begin(), Secret_Keys().end(),
                        [this](const IniName &name) { return !m_document.value(name).isEmpty(); });
        const IniFile::Result replaced =
            transaction.replace(m_document.bytes(), secret ? IniFile::Transaction::Contents::Secret
                                                           : IniFile::Transaction::Contents::Plain);
        if (replaced == IniFile::Result::Done)
            return Written::Yes;
        // What the file holds is still what it held.
        m_document = IniDocument(before);
        if (replaced != IniFile::Result::Changed)
            return replaced == IniFile::Result::Busy ? Written::Busy : Written::Unwritable;
    }
    switch (transaction.result()) {
    case IniFile::Result::Unwritable:
        return Written::Unwritable;
    default:
        return Written::Busy; // the locks, or a writer without one that never stops
    }
}

bool SettingsStore::flush()
{
    const SaveOrigin origin = m_userAsked ? SaveOrigin::User : SaveOrigin::Program;
    m_userAsked = false;
    if (m_pending.isEmpty())
        return true;

    const Written written = write();
    m_held = written != Written::Yes;
    if (!m_held) {
        m_pending.clear();
        m_notUtf8.clear();
        ++m_writeNumber; // no key waits for it any more
        return true;
    }
    // Last: the handler may show a box, and the saves made while it is open write afresh.
    if (m_onWriteFailure)
        m_onWriteFailure(written == Written::Busy ? WriteFailure::Busy : WriteFailure::Unwritable,
                         origin);
    return false;
}

SettingsStore::Batch::Batch(SettingsStore &store, SaveOrigin origin) : m_store(store)
{
    ++m_store.m_batchDepth;
    if (origin == SaveOrigin::User)
        m_store.m_userAsked = true;
}

SettingsStore::Batch::~Batch()
{
    close();
}

bool SettingsStore::Batch::close()
{
    if (!m_open)
        return true;
    m_open = false;
    return --m_store.m_batchDepth > 0 || m_store.flush();
}
