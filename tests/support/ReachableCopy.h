// Files that another user can reach wherever the tree is. A test run as root that starts the
// built program as uid 65534 cannot count on the folders above the build: /root and the folders
// of `mktemp -d` are 0700, and so may be any folder a clone sits in. So the test gives that user
// a copy of the files (hard links where the file system allows, else copies) in a 0755 folder of
// its own under a temporary folder every user can pass through.
#pragma once

#include <QString>
#include <QStringList>

namespace ReachableCopy {
// The temporary folder for files another user must reach: QDir::tempPath() when every folder on
// its way lets others through, else /tmp.
QString temporaryFolder();

// A 0755 folder, made once per process and removed at its exit, holding these files under their
// own names (each readable and, where it was, executable by others). Empty on failure, with the
// reason in *failure.
QString folderWith(const QStringList &files, QString *failure);

// The built program as uid 65534 can start it: the build's own where the caller is not root
// (it starts it as itself), else a copy of it and the files it reads, made once per process.
// Empty on failure, with the reason in *failure.
QString program(QString *failure);
} // namespace ReachableCopy
