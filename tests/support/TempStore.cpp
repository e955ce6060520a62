#include "support/TempStore.h"

#include <QDir>
#include <QFile>

TempStore::TempStore()
{
    reopen();
}

void TempStore::writeRaw(const QByteArray &contents)
{
    m_store.reset();
    QDir().mkpath(m_dir.path() + QStringLiteral("/KIRODA"));
    QFile file(path());
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(contents);
    file.close();
    reopen();
}

QByteArray TempStore::readRaw() const
{
    QFile file(path());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

SettingsStore &TempStore::reopen()
{
    m_store.reset();
    m_store = std::make_unique<SettingsStore>(path());
    return *m_store;
}

QStringList TempStore::keysOnDisk() const
{
    QSettings ini(path(), QSettings::IniFormat);
    return ini.allKeys();
}

QString TempStore::valueOnDisk(const QString &section, const QString &key) const
{
    QSettings ini(path(), QSettings::IniFormat);
    return ini.value(section + QLatin1Char('/') + key).toString();
}
