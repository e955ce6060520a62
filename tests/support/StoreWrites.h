// Counts the writes of a settings file from outside the store, as inotify reports them in its
// folder: the store writes a whole new file and renames it over the old one, so each write is one
// file moved to the name. Linux only, as the program is.
#pragma once

#include <QString>

class StoreWrites
{
public:
    // Starts counting; the folder must exist.
    explicit StoreWrites(const QString &filePath);
    ~StoreWrites();
    StoreWrites(const StoreWrites &) = delete;
    StoreWrites &operator=(const StoreWrites &) = delete;

    bool watching() const { return m_watch >= 0; }
    // The writes of the file since the counter was made.
    int count();

private:
    int m_fd = -1;
    int m_watch = -1;
    QByteArray m_name;
    int m_count = 0;
};
