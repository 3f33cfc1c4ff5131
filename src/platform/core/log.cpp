/*
 * Takes log lines, prefixes warnings and errors, and passes them through write() to stderr, an
 * optional size-capped file and an in-memory capture. The settings, the capture and the error
 * count share one function-local static, built on first use, so logging works even while other
 * statics are being set up. write() holds the mutex for its whole run, which keeps lines from
 * different threads whole and in the same order everywhere.
 */
#include "platform/core/log.hpp"

#include <cstdio>
#include <mutex>

namespace sl {
namespace {
struct LogState {
    std::vector<std::string> lines;
    int errors = 0;
    bool echo = true;
    bool echo_info = true;
    std::FILE* file = nullptr;
    std::size_t file_bytes = 0, file_limit = 0;
    std::mutex mutex;  // the sound threads log too
};
LogState& state() {
    static LogState s;
    return s;
}
enum class Level { info, warning, error };

void write(std::string line, Level level) {
    LogState& s = state();
    const std::lock_guard lock(s.mutex);
    if (level == Level::error) ++s.errors;
    if (s.echo && (s.echo_info || level != Level::info)) std::fprintf(stderr, "%s\n", line.c_str());
    if (s.file && s.file_bytes < s.file_limit) {
        std::fprintf(s.file, "%s\n", line.c_str());
        // Counts the newline too. The limit is tested before a write, so the last line may run
        // past it; the notice then goes out once, because later lines fail the test above.
        s.file_bytes += line.size() + 1;
        if (s.file_bytes >= s.file_limit) std::fprintf(s.file, "log file full: later lines go to stderr only\n");
        std::fflush(s.file);  // a crash keeps every line before it
    }
    constexpr std::size_t max_lines = 20000;  // a runaway content fault must not eat memory
    // Dropping half at once leaves 10000 lines and room for as many again, so the costly shift is
    // rare. The error count is not reduced.
    if (s.lines.size() >= max_lines) s.lines.erase(s.lines.begin(), s.lines.begin() + max_lines / 2);
    s.lines.push_back(std::move(line));
}
}  // namespace

void Log::info(std::string_view line) { write(std::string(line), Level::info); }
void Log::warning(std::string_view line) { write("warning: " + std::string(line), Level::warning); }
void Log::error(std::string_view line) { write("error: " + std::string(line), Level::error); }
const std::vector<std::string>& Log::captured() { return state().lines; }
void Log::clear_capture() {
    const std::lock_guard lock(state().mutex);
    state().lines.clear();
    state().errors = 0;
}
bool Log::contains(std::string_view needle) {
    for (const auto& l : state().lines)
        if (l.find(needle) != std::string::npos) return true;
    return false;
}
int Log::error_count() { return state().errors; }
void Log::set_echo(bool on) { state().echo = on; }
void Log::set_stderr_all(bool on) { state().echo_info = on; }
void Log::set_file(std::FILE* file, std::size_t limit_bytes) {
    const std::lock_guard lock(state().mutex);
    state().file = file;
    state().file_bytes = 0;
    state().file_limit = limit_bytes;
}

}  // namespace sl
