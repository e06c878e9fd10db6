#include "platform/DataFolderLock.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace Vexo {

namespace {

long ReadOwner(int fd) {
    char text[32] = {};
    const ssize_t size = pread(fd, text, sizeof text - 1, 0);
    if (size <= 0) return 0;
    char* end = nullptr;
    const long owner = std::strtol(text, &end, 10);
    return owner > 0 ? owner : 0;
}

void WriteOwner(int fd) {
    const std::string text = std::to_string(static_cast<long>(getpid())) + "\n";
    // Best effort: the process id only makes the second copy's message clearer.
    if (ftruncate(fd, 0) != 0) return;
    if (pwrite(fd, text.data(), text.size(), 0) != static_cast<ssize_t>(text.size())) return;
}

} // namespace

DataFolderLock::DataFolderLock(const std::string& folder)
    : path_((std::filesystem::path(folder.empty() ? "." : folder) / "vexo.lock").string()) {
    // O_NOFOLLOW: a link planted in the folder must not make us create or truncate its target.
    fd_ = open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd_ < 0) {
        // A read-only folder or file can still be locked for reading's sake: flock needs no write.
        fd_ = open(path_.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    }
    if (fd_ < 0) {
        reason_ = std::strerror(errno);
        return;
    }
    if (flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        if (error == EWOULDBLOCK) {
            state_ = State::HeldByOther;
            ownerProcess_ = ReadOwner(fd_);
        } else {
            reason_ = std::strerror(error);
        }
        close(fd_);
        fd_ = -1;
        return;
    }
    state_ = State::Held;
    WriteOwner(fd_);
}

DataFolderLock::~DataFolderLock() {
    // Closing releases the lock. The file stays: removing it would race a copy just opening it.
    if (fd_ >= 0) close(fd_);
}

} // namespace Vexo
