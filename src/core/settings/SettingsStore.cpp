#include "settings/SettingsStore.h"

#include "system/ProgramIdentity.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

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
    const IniFileBytes file = Read_Ini_File(m_filePath);
    switch (file.status) {
    case IniFileBytes::Status::Missing:
        break;
    case IniFileBytes::Status::Unreadable:
        // Starting on the defaults; a write would replace a file nobody has seen.
        m_condition = FileCondition::Unreadable;
        m_held = true;
        break;
    case IniFileBytes::Status::Read: {
        ParsedIni parsed = Parse_Ini(file.bytes, m_filePath);
        m_values = m_stored = std::move(parsed.values);
        // The first write would replace the file with what was understood of it.
        if (!parsed.wellFormed)
            keepAside();
        break;
    }
    }
}

void SettingsStore::keepAside()
{
    if (m_use == StoreUse::ReadOnly) {
        m_condition = FileCondition::NotKeptAside;
        return;
    }
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString copy = m_filePath + QStringLiteral(".unreadable-") + stamp;
    for (int n = 1; QFileInfo::exists(copy); ++n)
        copy = m_filePath + QStringLiteral(".unreadable-") + stamp + QLatin1Char('-') +
               QString::number(n);
    if (QFile::copy(m_filePath, copy)) {
        m_unreadableCopy = copy;
        m_condition = FileCondition::KeptAside;
    } else {
        m_condition = FileCondition::NotKeptAside;
        m_held = true;
    }
}

static QString keyPath(const QString &section, const QString &key)
{
    return section + QLatin1Char('/') + key;
}

// A hand-written value with a comma (a,b) is read back as a list; it is still one text.
static QString textOf(const QVariant &value)
{
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QLatin1Char(','));
    return value.toString();
}

QString SettingsStore::Get(const QString &section, const QString &key) const
{
    return textOf(m_values.value(keyPath(section, key)));
}

QString SettingsStore::Stored(const QString &section, const QString &key) const
{
    return textOf(m_stored.value(keyPath(section, key)));
}

bool SettingsStore::Save(const QString &section, const QString &key, const QString &value)
{
    m_values.insert(keyPath(section, key), value);
    m_dirty = true;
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

bool SettingsStore::flush()
{
    const SaveOrigin origin = m_userAsked ? SaveOrigin::User : SaveOrigin::Program;
    m_userAsked = false;
    if (!m_dirty)
        return true;

    IniWrite written = IniWrite::Unwritable;
    const bool notThisRun = m_use == StoreUse::ReadOnly ||
                            m_condition == FileCondition::Unreadable ||
                            m_condition == FileCondition::NotKeptAside;
    if (!notThisRun) {
        if (const std::optional<QByteArray> text = Ini_Text(m_values))
            written = Write_Ini_File(m_filePath, *text, LockWaitMs);
    }
    m_held = written != IniWrite::Written;
    if (!m_held) {
        m_dirty = false;
        m_stored = m_values;
        return true;
    }
    // Last: the handler may show a box, and the saves made while it is open write afresh.
    if (m_onWriteFailure)
        m_onWriteFailure(written == IniWrite::Busy ? WriteFailure::Busy : WriteFailure::Unwritable,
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
