#include "platform/store/profile_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace sl {

ProfileLock::ProfileLock(const std::string& lock_path) {
    fd_ = ::open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        error_ = lock_path + ": " + std::strerror(errno);
        return;
    }
    // flock, not fcntl: SQLite's own fcntl locks on the profile never meet it,
    // and it is not dropped when some other descriptor of the file closes.
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
        state_ = State::held;
        return;
    }
    const int err = errno;
    if (err == EWOULDBLOCK) {
        state_ = State::busy;
    } else {
        error_ = lock_path + ": " + std::strerror(err);
    }
    ::close(fd_);
    fd_ = -1;
}

ProfileLock::~ProfileLock() {
    if (fd_ >= 0) ::close(fd_);  // the lock goes with the descriptor
}

}  // namespace sl
