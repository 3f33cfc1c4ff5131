/*
 * Names a picture after the local time and stores its bytes without replacing an existing file.
 * write_new_file tries the plain name, then numbered ones, and lets the exclusive open decide
 * whether each is free. Once a file is open its outcome is final: a complete file's path, or the
 * partial file removed and an error returned.
 */
#include "platform/app/screenshot_file.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace sl {
namespace {
namespace fs = std::filesystem;

// All of `bytes` to a fresh file; false with errno set when it fails.
bool write_all(int fd, std::span<const unsigned char> bytes) {
    // One write may take only part of the bytes, so the span shrinks from the front until nothing
    // is left.
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        // Interrupted before anything was written: the same bytes are tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes = bytes.subspan(static_cast<std::size_t>(n));
    }
    return true;
}

// "a.png" stays as it is for 1 and becomes "a-2.png" for 2; without a dot, "a" becomes "a-2".
std::string numbered(const std::string& name, int n) {
    if (n == 1) return name;
    const auto dot = name.rfind('.');
    const std::string stem = dot == std::string::npos ? name : name.substr(0, dot);
    const std::string ext = dot == std::string::npos ? "" : name.substr(dot);
    return stem + "-" + std::to_string(n) + ext;
}
}  // namespace

std::string screenshot_name(const std::tm& local) {
    char text[40];
    std::strftime(text, sizeof text, "scrapline-%Y%m%d-%H%M%S.png", &local);
    return text;
}

std::string write_new_file(const std::string& dir, const std::string& name, std::span<const unsigned char> bytes,
                           std::string& error) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        error = "cannot make the folder " + dir + ": " + ec.message();
        return "";
    }
    constexpr int tries = 1000;
    for (int n = 1; n <= tries; ++n) {
        const std::string path = (fs::path(dir) / numbered(name, n)).string();
        // O_EXCL: the file is ours only if it did not exist, even with another writer racing us.
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        // Only a taken name moves on to the next number; another error ends the search.
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) {
            error = "cannot write " + path + ": " + std::strerror(errno);
            return "";
        }
        const bool written = write_all(fd, bytes);
        // Kept because close may change errno. The close stands left of the || so that it also
        // runs after a failed write.
        const int write_errno = errno;
        if (::close(fd) != 0 || !written) {
            error = "cannot write " + path + ": " + std::strerror(written ? errno : write_errno);
            ::unlink(path.c_str());
            return "";
        }
        return path;
    }
    error = "every name like " + name + " is taken in " + dir;
    return "";
}

}  // namespace sl
