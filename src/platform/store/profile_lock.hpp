#pragma once
#include <string>

namespace sl {

// An exclusive lock on a small file beside the profile ("<profile>.lock"),
// held for as long as the object lives: one copy of the game at a time
// writes a profile. The file itself stays; only the lock goes.
class ProfileLock {
public:
    enum class State {
        held,         // this copy writes the profile
        busy,         // another copy holds the lock
        unavailable,  // no lock file could be made (a read-only folder); see error()
    };

    explicit ProfileLock(const std::string& lock_path);
    ~ProfileLock();
    ProfileLock(const ProfileLock&) = delete;
    ProfileLock& operator=(const ProfileLock&) = delete;

    State state() const { return state_; }
    const std::string& error() const { return error_; }

private:
    int fd_ = -1;
    State state_ = State::unavailable;
    std::string error_;
};

}  // namespace sl
