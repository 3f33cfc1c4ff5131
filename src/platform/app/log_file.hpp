#pragma once
#include <cstdio>
#include <string>
#include <vector>

#include "platform/app/command_line.hpp"

namespace sl {

// The log of one run on disk: <dir>/scrapline.log, the previous run's moved
// to scrapline.log.1 first. While it is open every log line is also written
// there. A folder that cannot be made or written costs one line on stderr
// and the run goes on without a file.
class LogFile {
public:
    // `args`: the options of this run, for the log's first line.
    LogFile(const std::string& dir, const std::vector<std::string>& args);
    ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    bool is_open() const { return file_ != nullptr; }
    const std::string& path() const { return path_; }

private:
    std::string path_;
    std::FILE* file_ = nullptr;
};

// The folder of the log file: --data-dir, else $XDG_STATE_HOME/scrapline
// (default ~/.local/state/scrapline).
std::string log_dir(const AppOptions& options);

}  // namespace sl
