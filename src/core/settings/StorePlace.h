// Where the settings file really is, and whether it is the user's alone, as OpenSSH's StrictModes
// judges a file of ~/.ssh: nothing is read from or written through what another user controls.
//
// The path is followed component by component. A symbolic link is followed only when it is the
// user's own or root's (what fs.protected_symlinks asks in sticky folders, here everywhere); one
// whose target is not there is never created along, nor is a folder made at its target. The file
// (where it is there and a regular file) and its folder must be owned by the user or by root and
// writable by nobody else: group-writable only where the group is the user's own private group.
// The files made beside the store (the write lock, the new file, the one-program lock) are made
// in that folder only, each opened without following a link.
#pragma once

#include <QString>

#include <sys/stat.h>

// Why a store is not used.
enum class StoreRefusal
{
    None,
    FileNotOwned,       // the file is another user's
    FileOpenToOthers,   // others may write the file
    FolderNotOwned,     // its folder is another user's
    FolderOpenToOthers, // others may write in its folder (a shared or sticky folder)
    LinkNotOwned,       // a symbolic link on the way is another user's
    BrokenLink,         // a symbolic link on the way leads nowhere (or in a circle)
};

struct StorePlace
{
    QString path;   // the file's real path: no link in it
    QString folder; // the folder it is in
    QString name;   // its name there
    bool exists = false;
    bool regular = false; // a regular file (where it exists)
    StoreRefusal refusal = StoreRefusal::None;
    QString refusedPath; // the file, folder or link the refusal is about

    bool refused() const { return refusal != StoreRefusal::None; }
};

StorePlace Find_Store_Place(const QString &path);

namespace StoreRules {
// Owned by this user or by root.
bool Trusted_Owner(const struct stat &st);
// Writable by nobody but its owner (and the owner's private group).
bool Closed_To_Others(const struct stat &st);
// The folder's refusal, from its status (FolderNotOwned, FolderOpenToOthers or None).
StoreRefusal Folder_Refusal(const struct stat &st);
// The file's, likewise (only a regular file is judged).
StoreRefusal File_Refusal(const struct stat &st);
// Makes the folder and those on the way to it where they are missing, for the user alone.
bool Make_Folder(const QString &folder);
// Opens a file beside the store in the open folder without following a link (and without
// blocking on a FIFO, nor making it a controlling terminal); as openat(2).
int Open_Beside(int folder, const QString &name, int flags, mode_t mode = 0600);
} // namespace StoreRules
