#pragma once
// A session's lock on a name of a data drive: what gives a company's books one writer at a time.
//
// The lock is flock(2) on a lock file of its own in the drive's directory, ".zal-lock-" + the
// name (".zal-lock-ACMEHW"). A kernel lock goes with the last descriptor that holds it, so it
// is gone however its session ends, kill -9 included, and no crash ever leaves a company
// locked. The file is never replaced or removed (a lock on a file that a rename replaces, as
// the status files are, would silently stop counting), and it has no DOS name: the system,
// its sibling programs and every wildcard delete of the company's files never see it. flock
// needs a descriptor opened for reading only, so a lock file that is there is locked on a
// write-protected drive too; where none is there and none can be made, the drive's directory
// itself is locked (a coarser lock, on a drive where this session cannot book anyway).
//
// The lock holds for the whole session. The descriptor passes every chain (the loader lets it
// through execv, and the image records its number), and a program started by the launcher
// sends a copy to the launcher over a socket the launcher hands every child (SCM_RIGHTS); the
// launcher keeps that copy while no program runs and passes it to the next program it starts.
//
// A session holds one lock at a time. Two drive letters naming one directory are one drive.
#include <string>
#include <string_view>

namespace platform {

enum class SessionLock { kTaken, kInUse };

// Takes the lock on `name` (1 to 15 characters) of drive `drive` for this session and lets go
// of the one held before, if that was another. kInUse when another session holds it: the lock
// held before is kept then. Drive errors throw (71, 76), and so does a lock file that cannot
// be opened (70 when another user's lock file may not be read).
SessionLock TakeSessionLock(char drive, std::string_view name);
// Lets go of the session's lock, if any.
void ReleaseSessionLock();
// True when this session holds the lock on `name` of `drive` (or of a drive naming the same
// directory).
bool HoldsSessionLock(char drive, std::string_view name);

// The running program takes over what the program before it in the chain held (the loader
// and the launcher pass it; AttachMachineFromEnvironment calls this). What does not check
// out (not open, or another file) is forgotten.
void AdoptSessionLock();
// The loader, just before execv: the lock and the socket to the launcher stay open in the
// next program; after a failed execv, CloseSessionLockOnExec puts that right again.
void KeepSessionLockOpenOnExec();
void CloseSessionLockOnExec();

// The launcher: makes the socket its children send their lock through, once per session, and
// returns the end to poll for messages.
int OpenSessionLockChannel();
// The launcher: takes in what its children sent (without waiting); keeps the latest lock.
void ReceiveSessionLocks();

}  // namespace platform
