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

// Parsed from a private copy of the bytes: a QSettings on the file itself could be answered from
// Qt's cache of parsed files, which goes by size and time to the millisecond.
QStringList TempStore::keysOnDisk() const
{
    return Parse_Ini(readRaw(), path()).values.keys();
}

QString TempStore::valueOnDisk(const QString &section, const QString &key) const
{
    return Parse_Ini(readRaw(), path()).values.value(section + QLatin1Char('/') + key).toString();
}
