// The per-user settings store: one INI file of texts addressed by section and key.
#pragma once

#include <QSettings>
#include <QString>

#include <functional>
#include <memory>

class SettingsStore
{
public:
    // $XDG_CONFIG_HOME/KIRODA/KIRODA.ini, named by the application name
    // (~/.config/KIRODA/KIRODA.ini by default).
    static QString defaultFilePath();

    explicit SettingsStore(const QString &filePath = defaultFilePath());
    ~SettingsStore();
    SettingsStore(const SettingsStore &) = delete;
    SettingsStore &operator=(const SettingsStore &) = delete;

    // The stored text, or the empty text when the key does not exist.
    QString Get(const QString &section, const QString &key) const;
    // Stores the text; on disk when this call returns, unless a Batch is open.
    void Save(const QString &section, const QString &key, const QString &value);
    // Get; when that is empty, Save the default and return it.
    QString GetOrInit(const QString &section, const QString &key, const QString &defaultValue);

    // Holds the saves made while it lives and writes them to disk in one write.
    class Batch
    {
    public:
        explicit Batch(SettingsStore &store);
        ~Batch();
        Batch(const Batch &) = delete;
        Batch &operator=(const Batch &) = delete;

    private:
        SettingsStore &m_store;
    };

    QString filePath() const { return m_filePath; }
    // Where an unreadable file was copied before anything was written; empty when it was not.
    QString unreadableCopyPath() const { return m_unreadableCopy; }
    // False once a write to disk has failed; the values stay in memory.
    bool writable() const { return m_writable; }
    // Called once, at the first write that fails.
    void setWriteFailureHandler(std::function<void()> handler)
    {
        m_onWriteFailure = std::move(handler);
    }

private:
    void flush();

    QString m_filePath;
    std::unique_ptr<QSettings> m_settings;
    int m_batchDepth = 0;
    bool m_dirty = false;
    bool m_writable = true;
    bool m_failureReported = false;
    QString m_unreadableCopy;
    std::function<void()> m_onWriteFailure;
};
