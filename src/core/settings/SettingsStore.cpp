#include "settings/SettingsStore.h"

#include "system/ProgramIdentity.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>

QString SettingsStore::defaultFilePath()
{
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty() || !QDir::isAbsolutePath(base))
        base = QDir::homePath() + QStringLiteral("/.config");
    return base + QLatin1Char('/') + Application_Name() + QLatin1Char('/') + Application_Name() +
           QStringLiteral(".ini");
}

SettingsStore::SettingsStore(const QString &filePath) : m_filePath(filePath)
{
    m_settings = std::make_unique<QSettings>(m_filePath, QSettings::IniFormat);
    // QSettings reads lazily and reports a format error only after that first read; it would
    // then replace the file with what it understood at the next write. Keep the original.
    m_settings->childGroups();
    if (m_settings->status() == QSettings::FormatError && QFileInfo::exists(m_filePath)) {
        const QString stamp =
            QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
        QString copy = m_filePath + QStringLiteral(".unreadable-") + stamp;
        for (int n = 1; QFileInfo::exists(copy); ++n)
            copy = m_filePath + QStringLiteral(".unreadable-") + stamp + QLatin1Char('-') +
                   QString::number(n);
        if (QFile::copy(m_filePath, copy))
            m_unreadableCopy = copy;
    }
}

SettingsStore::~SettingsStore() = default;

static QString keyPath(const QString &section, const QString &key)
{
    return section + QLatin1Char('/') + key;
}

QString SettingsStore::Get(const QString &section, const QString &key) const
{
    const QVariant value = m_settings->value(keyPath(section, key));
    // A hand-written value with a comma (a,b) is read back as a list; it is still one text.
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QLatin1Char(','));
    return value.toString();
}

void SettingsStore::Save(const QString &section, const QString &key, const QString &value)
{
    m_settings->setValue(keyPath(section, key), value);
    m_dirty = true;
    if (m_batchDepth == 0)
        flush();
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

void SettingsStore::flush()
{
    if (!m_dirty)
        return;
    m_dirty = false;
    QDir().mkpath(QFileInfo(m_filePath).absolutePath());
    m_settings->sync();
    if (m_settings->status() == QSettings::AccessError) {
        m_writable = false;
        if (!m_failureReported && m_onWriteFailure) {
            m_failureReported = true;
            m_onWriteFailure();
        }
    }
}

SettingsStore::Batch::Batch(SettingsStore &store) : m_store(store)
{
    ++m_store.m_batchDepth;
}

SettingsStore::Batch::~Batch()
{
    if (--m_store.m_batchDepth == 0)
        m_store.flush();
}
