/*
 * Follows a settings path by hand, one name at a time, to the real file behind its symbolic links,
 * then judges the owner and mode of that file and of its folder. The walk keeps a resolved prefix
 * and a list of names still to visit, and a link's target is put at the front of that list. The
 * first refusal ends the search, and its reason and path are returned in the StorePlace.
 * Make_Folder and Open_Beside take no part in the walk and do not judge what they touch, so a
 * caller has to look at the refusal first.
 */
#include "settings/StorePlace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <unistd.h>

namespace {
// A group the owner alone is in (its primary group, and nobody else's), as OpenSSH accepts for a
// group-writable file: Debian's user private groups with umask 002.
bool privateGroupOf(gid_t gid, uid_t owner)
{
    const group *found = ::getgrgid(gid);
    if (!found)
        return false;
    const passwd *user = ::getpwuid(owner);
    if (!user || user->pw_gid != gid)
        return false;
    const QByteArray ownerName(user->pw_name);
    // The owner may be listed as a member too; an empty list passes.
    for (char **member = found->gr_mem; member && *member; ++member) {
        if (ownerName != *member)
            return false;
    }
    // Nobody else has it as primary group either.
    ::setpwent();
    // The group's member list does not name users who have it as primary group, so the whole user
    // database is read. Both ways out close it again.
    while (const passwd *entry = ::getpwent()) {
        if (entry->pw_gid == gid && entry->pw_uid != owner) {
            ::endpwent();
            return false;
        }
    }
    ::endpwent();
    return true;
}

// One step of the way: a name, and the link whose target it is part of (empty: the path's own).
struct Step
{
    QByteArray name;
    QByteArray link;
};

// Empty names and "." are dropped, but ".." stays a step: "../x/./y" gives "..", "x", "y".
QList<Step> stepsOf(const QByteArray &path, const QByteArray &link)
{
    QList<Step> steps;
    for (const QByteArray &name : path.split('/')) {
        if (!name.isEmpty() && name != ".")
            steps.append({name, link});
    }
    return steps;
}

QByteArray parentOf(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    // Covers "/" and "/a" alike, so ".." at the root stays at the root.
    return slash <= 0 ? QByteArray("/") : path.left(slash);
}

QByteArray joined(const QByteArray &folder, const QByteArray &name)
{
    return folder == "/" ? '/' + name : folder + '/' + name;
}
} // namespace

bool StoreRules::Trusted_Owner(const struct stat &st)
{
    return st.st_uid == ::geteuid() || st.st_uid == 0;
}

bool StoreRules::Closed_To_Others(const struct stat &st)
{
    if (st.st_mode & S_IWOTH)
        return false;
    // The group lookup runs only when the group write bit is set: 0644 passes without it, 0664
    // needs it.
    return !(st.st_mode & S_IWGRP) || privateGroupOf(st.st_gid, st.st_uid);
}

StoreRefusal StoreRules::Folder_Refusal(const struct stat &st)
{
    if (!Trusted_Owner(st))
        return StoreRefusal::FolderNotOwned;
    return Closed_To_Others(st) ? StoreRefusal::None : StoreRefusal::FolderOpenToOthers;
}

StoreRefusal StoreRules::File_Refusal(const struct stat &st)
{
    if (!S_ISREG(st.st_mode))
        return StoreRefusal::None; // not read at all
    if (!Trusted_Owner(st))
        return StoreRefusal::FileNotOwned;
    return Closed_To_Others(st) ? StoreRefusal::None : StoreRefusal::FileOpenToOthers;
}

bool StoreRules::Make_Folder(const QString &folder)
{
    const QByteArray path = QFile::encodeName(folder);
    if (::mkdir(path.constData(), 0700) == 0 || errno == EEXIST)
        return true;
    // Only a missing parent is worth going up for; the root ends the recursion.
    if (errno != ENOENT || folder == QDir::rootPath())
        return false;
    // EEXIST counts again here, since another process may have made the folder in the meantime.
    return Make_Folder(QDir::cleanPath(folder + QStringLiteral("/.."))) &&
           (::mkdir(path.constData(), 0700) == 0 || errno == EEXIST);
}

int StoreRules::Open_Beside(int folder, const QString &name, int flags, mode_t mode)
{
    const QByteArray encoded = QFile::encodeName(name);
    int fd;
    do {
        // O_NOFOLLOW guards only the last component, so name must be a bare name. The caller owns
        // the descriptor; on failure it is negative and errno tells why.
        fd = ::openat(folder, encoded.constData(),
                      flags | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

StorePlace Find_Store_Place(const QString &path)
{
    StorePlace place;
    QList<Step> steps =
        stepsOf(QFile::encodeName(QDir::cleanPath(QFileInfo(path).absoluteFilePath())), {});
    QByteArray at = "/";
    bool missing = false; // from here on nothing is there: the rest is only named
    int links = 0;
    // Refusals during the walk leave path, folder and name empty; those after it have them filled
    // in.
    const auto refuse = [&](StoreRefusal why, const QByteArray &where) {
        place.refusal = why;
        place.refusedPath = QFile::decodeName(where);
        return place;
    };
    while (!steps.isEmpty()) {
        const Step step = steps.takeFirst();
        if (step.name == "..") {
            // The prefix holds no link, so cutting its last name gives the real parent.
            at = parentOf(at);
            continue;
        }
        const QByteArray next = joined(at, step.name);
        if (missing) {
            at = next;
            continue;
        }
        struct stat st = {};
        if (::lstat(next.constData(), &st) != 0) {
            // A link's target that is not there is never made. (A folder this user cannot look
            // into: the reading finds it unreadable.)
            if ((errno == ENOENT || errno == ENOTDIR) && !step.link.isEmpty())
                return refuse(StoreRefusal::BrokenLink, step.link);
            missing = true;
            at = next;
            continue;
        }
        if (!S_ISLNK(st.st_mode)) {
            at = next;
            continue;
        }
        if (!StoreRules::Trusted_Owner(st))
            return refuse(StoreRefusal::LinkNotOwned, next);
        char target[PATH_MAX];
        const ssize_t length = ::readlink(next.constData(), target, sizeof target);
        // The count covers the whole walk and so ends circles. A length that fills the buffer may
        // be a cut-off target.
        if (++links > 40 || length <= 0 || length >= ssize_t(sizeof target))
            return refuse(StoreRefusal::BrokenLink, next);
        const QByteArray linked(target, length);
        // The link named in a refusal is the one of the path, or the first of a chain.
        const QByteArray link = step.link.isEmpty() ? next : step.link;
        QList<Step> expanded = stepsOf(linked, link);
        if (expanded.isEmpty() && !linked.startsWith('/'))
            return refuse(StoreRefusal::BrokenLink, next);
        if (linked.startsWith('/'))
            at = "/";
        // With "/home/u/cfg" linked to "../data/x" and "s.ini" still to come, the prefix stays
        // "/home/u" and the steps become "..", "data", "x", "s.ini", ending at
        // "/home/data/x/s.ini".
        steps = expanded + steps;
    }
    place.path = QFile::decodeName(at);
    place.folder = QFile::decodeName(parentOf(at));
    place.name = QFile::decodeName(at.mid(at.lastIndexOf('/') + 1));
    struct stat file = {};
    place.exists = !missing && ::lstat(at.constData(), &file) == 0;
    place.regular = place.exists && S_ISREG(file.st_mode);
    if (place.exists) {
        if (const StoreRefusal why = StoreRules::File_Refusal(file); why != StoreRefusal::None)
            return refuse(why, at);
    }
    struct stat folder = {};
    // A folder that is not there yet is not judged.
    if (::stat(parentOf(at).constData(), &folder) == 0 && S_ISDIR(folder.st_mode)) {
        if (const StoreRefusal why = StoreRules::Folder_Refusal(folder); why != StoreRefusal::None)
            return refuse(why, parentOf(at));
    }
    return place;
}
