// What the user is told about the settings file: at the start, what was found in it (the file
// kept aside, not readable, or not to be written this run); afterwards every write that failed.
// A failed write the user asked for is told every time; of the program's own writes only the
// first failure of the run, and none once the start has said that the file is not written.
// Before all that, a start that finds the file held by another Kiroda it cannot reach says so, and
// one that finds the one-program lock beside it made by another user.
#pragma once

class MessageBoxes;
class QString;
class SettingsStore;
struct StoreHolder;

// Shows the start's message, if any, and tells the store's failed writes from now on.
void Tell_Store_Conditions(SettingsStore &store, MessageBoxes &boxes);

// The file is held by another Kiroda that did not answer (on another computer, or stopped or
// hung): which file, and what the lock file says holds it. The start then ends.
void Tell_Store_In_Use(const QString &storePath, const StoreHolder &holder, MessageBoxes &boxes);

// The one-program lock beside the file is another user's: which file and which lock. The start
// then ends.
void Tell_Store_Lock_Untrusted(const QString &storePath, const QString &lockPath,
                               MessageBoxes &boxes);
