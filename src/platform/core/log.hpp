#pragma once
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace sl {

// The engine log: every line goes to stderr, to the log file when one is set,
// and into a capture that tests read.
class Log {
public:
    static void info(std::string_view line);
    static void error(std::string_view line);

    // Lines written since the last clear (errors carry an "error: " prefix).
    static const std::vector<std::string>& captured();
    static void clear_capture();
    static bool contains(std::string_view needle);
    static int error_count();
    static void set_echo(bool on);  // stderr echo, on by default
    static void set_file(std::FILE* file);  // also write every line here (nullptr: no file); not owned
};

}  // namespace sl
