#include "settings/SettingsStore.h"

#include "settings/IniFile.h"

#include "system/ProgramIdentity.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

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
    const IniFileBytes file = IniFile::Read(m_filePath);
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
        m_storedBytes = file.bytes;
        m_stored = m_document->values();
        m_values.reserve(m_stored->size());
        for (auto it = m_stored->cbegin(); it != m_stored->cend(); ++it)
            m_values.insert(it.key(), {it.value()});
        // Bytes that are not UTF-8 are read as replacement characters, and a key saved in their
        // line would be written back so.
        if (!QByteArrayView(file.bytes).isValidUtf8())
            keepAside(file.bytes);
        break;
    }
    }
}

// The copy is made with a name of its own even when another start makes one in the same second.
void SettingsStore::keepAside(const QByteArray &bytes)
{
    if (m_use == StoreUse::ReadOnly) {
        m_condition = FileCondition::NotKeptAside;
        return;
    }
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const QString base = m_filePath + QStringLiteral(".unreadable-") + stamp;
    for (int n = 0; n < 1000; ++n) {
        const QString copy = n == 0 ? base : base + QLatin1Char('-') + QString::number(n);
        QFile out(copy);
        if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            if (out.error() == QFileDevice::OpenError && QFileInfo::exists(copy))
                continue; // taken: the next name
            break;
        }
        if (out.write(bytes) == bytes.size() && out.flush()) {
            out.close();
            if (out.error() == QFileDevice::NoError) {
                m_unreadableCopy = copy;
                m_condition = FileCondition::KeptAside;
                return;
            }
        }
        out.remove();
        break;
    }
    m_condition = FileCondition::NotKeptAside;
    m_held = true;
}

QString SettingsStore::Get(const QString &section, const QString &key) const
{
    const auto held = m_values.constFind({section, key});
    return held == m_values.cend() ? QString() : held->text;
}

QString SettingsStore::Stored(const QString &section, const QString &key) const
{
    // Parsed when first asked for after a write: only the close and a reader of the file do.
    if (!m_stored)
        m_stored = IniDocument(m_storedBytes).values();
    return m_stored->value({section, key});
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

SettingsStore::Written SettingsStore::write()
{
    if (m_use == StoreUse::ReadOnly || m_condition == FileCondition::Unreadable ||
        m_condition == FileCondition::NotKeptAside)
        return Written::Unwritable;
    const QString real = IniFile::Real_Path(m_filePath);
    const IniFile::WriteLock lock(real, LockWaitMs);
    if (lock.result() != IniFile::Result::Done)
        return lock.result() == IniFile::Result::Busy ? Written::Busy : Written::Unwritable;
    // The file as it is now: another writer may have changed it since it was read.
    const IniFileBytes file = IniFile::Read(real);
    if (file.status == IniFileBytes::Status::Unreadable)
        return Written::Unwritable;
    // The document of the last write, while the file is still as it left it (no other writer,
    // the common case): the file is not parsed again.
    if (!m_document || file.bytes != m_storedBytes)
        m_document = IniDocument(file.bytes);
    IniDocument &document = *m_document;
    // The original is kept aside: the file becomes what was read of it.
    if (m_condition == FileCondition::KeptAside)
        document.toUtf8();
    QList<std::pair<IniName, QString>> entries;
    entries.reserve(m_pending.size());
    for (const IniName &name : std::as_const(m_pending))
        entries.append({name, m_values.value(name).text});
    if (!document.set(entries)) {
        m_document.reset();
        return Written::Unwritable;
    }
    QByteArray bytes = document.bytes();
    if (IniFile::Replace(real, bytes) != IniFile::Result::Done) {
        m_document.reset(); // holds the lines that did not reach the disk
        return Written::Unwritable;
    }
    m_storedBytes = std::move(bytes);
    m_stored.reset();
    return Written::Yes;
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
