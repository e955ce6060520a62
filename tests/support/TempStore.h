// A settings store in a fresh temporary directory, with helpers to look at the file itself.
#pragma once

#include "settings/SettingsStore.h"

#include <QTemporaryDir>

#include <memory>

class TempStore
{
public:
    TempStore();
    QString path() const { return m_dir.path() + QStringLiteral("/KIRODA/KIRODA.ini"); }
    QString dirPath() const { return m_dir.path(); }
    // Writes the file as given and opens a new store on it (store() is then a new object).
    void writeRaw(const QByteArray &contents);
    QByteArray readRaw() const;
    // A new store on the file (as at a new start of the program).
    SettingsStore &reopen();
    SettingsStore &store() { return *m_store; }
    // The keys present in the file, as section/key, read independently of the store.
    QStringList keysOnDisk() const;
    QString valueOnDisk(const QString &section, const QString &key) const;

private:
    QTemporaryDir m_dir;
    std::unique_ptr<SettingsStore> m_store;
};
