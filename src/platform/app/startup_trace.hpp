#pragma once
#include <string_view>

namespace sl {

// With SCRAPLINE_TRACE_STARTUP=1 in the environment, logs
// "startup: <what> after N ms", counted from the process's start.
class StartupTrace {
public:
    static bool enabled();
    static void mark(std::string_view what);
    // Milliseconds since the process started (the kernel's start time, to its
    // 10 ms tick; the first call's time where that cannot be read).
    static double elapsed_ms();
};

}  // namespace sl
