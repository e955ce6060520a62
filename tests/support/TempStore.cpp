/*
 * Keeps one store at a time on a file that tests can also write and read directly. Replacing the
 * store destroys the old one, so a reference got earlier from store() or reopen() is no longer
 * valid.
 */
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
    // Destroyed first: assignment alone would build the new store while the old one was still
    // alive on the same file.
    m_store.reset();
    m_store = std::make_unique<SettingsStore>(path());
    return *m_store;
}

// Read from the bytes on disk, not from the store's memory.
QStringList TempStore::keysOnDisk() const
{
    QStringList keys;
    const IniValues values = IniDocument(readRaw()).values();
    for (auto it = values.begin(); it != values.end(); ++it)
        keys.append(it.key().first + QLatin1Char('/') + it.key().second);
    return keys;
}

QString TempStore::valueOnDisk(const QString &section, const QString &key) const
{
    return IniDocument(readRaw()).values().value({section, key});
}
