// Opens the help file for reading: finds it in the given folder and registers it in a per-user
// Qt Help collection, so that nothing is ever written beside the program.
#pragma once

#include <QString>

class QHelpEngine;
class QObject;

class HelpCollection
{
public:
    enum class Problem
    {
        None,
        FileMissing,
        FileUnreadable,
        CollectionUnwritable
    };

    struct Opened
    {
        QHelpEngine *engine = nullptr; // set up and ready; owned by the parent given
        Problem problem = Problem::None;
    };

    // helpFolder holds kiroda.qch; cacheFolder takes the per-user collection kiroda.qhc.
    static Opened open(const QString &helpFolder, const QString &cacheFolder, QObject *parent);

    // The per-user folder the program uses for the collection.
    static QString defaultCacheFolder();
};
