/*
 * Copies a run's log to disk by lending an open C stream to Log for as long as a LogFile lives.
 * The constructor makes the folder, moves the last log aside, opens a new one and registers the
 * stream last; the destructor unregisters it before closing. On failure file_ stays null, and the
 * destructor then does nothing.
 */
#include "platform/app/log_file.hpp"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <system_error>

#include "platform/core/log.hpp"
#include "platform/core/user_dirs.hpp"

namespace sl {
namespace {
namespace fs = std::filesystem;

std::string local_time_now() {
    const std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    char text[64];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S %z", &t);
    return text;
}
}  // namespace

LogFile::LogFile(const std::string& dir, const std::vector<std::string>& args) : path_(dir + "/scrapline.log") {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        std::cerr << "scrapline: no log file: cannot make the folder " << dir << ": " << ec.message() << "\n";
        return;
    }
    // Must come before the fopen below, whose "w" mode would empty the previous run's log.
    if (fs::exists(path_, ec)) fs::rename(path_, path_ + ".1", ec);  // an old .1 is replaced
    file_ = std::fopen(path_.c_str(), "w");
    if (!file_) {
        std::cerr << "scrapline: no log file: cannot write " << path_ << ": " << std::strerror(errno) << "\n";
        return;
    }
    // The first line is for the file alone: stderr has seen the command.
    std::string options;
    // Args "a" and "b" give ", options: a b"; with no args the text stays empty and the line ends
    // after the time.
    for (const std::string& a : args) options += (options.empty() ? ", options: " : " ") + a;
    std::fprintf(file_, "%s, started %s%s\n", version_text().c_str(), local_time_now().c_str(), options.c_str());
    Log::set_file(file_);
}

LogFile::~LogFile() {
    if (!file_) return;
    // Taken back first, so that Log is not left holding a closed stream.
    Log::set_file(nullptr);
    std::fclose(file_);
}

std::string log_dir(const AppOptions& options) {
    return options.data_dir.empty() ? xdg_base_dir("XDG_STATE_HOME", ".local/state") + "/scrapline" : options.data_dir;
}

}  // namespace sl
