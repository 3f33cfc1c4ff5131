#pragma once
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace sl {

// The engine log: every line goes to the log file when one is set and into a
// capture that tests read; stderr gets every line, or only warnings and
// errors once set_stderr_all(false).
class Log {
public:
    static void info(std::string_view line);
    static void warning(std::string_view line);  // "warning: " in front
    static void error(std::string_view line);

    // Lines written since the last clear (errors carry an "error: " prefix).
    static const std::vector<std::string>& captured();
    static void clear_capture();
    static bool contains(std::string_view needle);
    static int error_count();
    static void set_echo(bool on);  // stderr echo, on by default
    // Info lines on stderr too (true by default); the game's own runs show
    // them only with --verbose.
    static void set_stderr_all(bool on);
    // Also write every line here (nullptr: no file; not owned), up to about
    // `limit_bytes`, so a runaway fault cannot fill the disk.
    static void set_file(std::FILE* file, std::size_t limit_bytes = std::size_t(16) << 20);
};

}  // namespace sl
