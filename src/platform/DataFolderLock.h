#pragma once
#include <string>

namespace Vexo {

// An exclusive lock on a data folder, held from construction until destruction: two copies of
// the game on one folder would each write their own cached values over the other's save. The
// lock is an advisory flock on "<folder>/vexo.lock", which also holds the owner's process id for
// the message a second copy shows. The operating system drops it when the process ends, however
// it ends, so a crash leaves no stale lock behind.
class DataFolderLock final {
public:
    enum class State {
        Held,        // this object holds the lock
        HeldByOther, // another process (or another lock object) holds it
        Unavailable, // the lock file could not be opened or locked (see Reason)
    };

    // Never waits: a folder in use is reported at once.
    explicit DataFolderLock(const std::string& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    State GetState() const { return state_; }
    bool IsHeld() const { return state_ == State::Held; }
    // The lock file's path.
    const std::string& Path() const { return path_; }
    // When held by another: its process id as the lock file gives it, or 0 when unknown.
    long OwnerProcess() const { return ownerProcess_; }
    // Why the lock is Unavailable.
    const std::string& Reason() const { return reason_; }

private:
    std::string path_;
    std::string reason_;
    State state_ = State::Unavailable;
    long ownerProcess_ = 0;
    int fd_ = -1;
};

} // namespace Vexo
