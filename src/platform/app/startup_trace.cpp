/*
 * Logs how long after the process's start a step of the startup was reached. The start and the
 * present are both milliseconds since boot, so their difference is the elapsed time. The switch
 * and the start time are each read once and kept.
 */
#include "platform/app/startup_trace.hpp"

#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/core/log.hpp"

namespace sl {
namespace {

double boot_clock_ms() {
    timespec t{};
    clock_gettime(CLOCK_BOOTTIME, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Field 22 of /proc/self/stat: the start time in clock ticks since boot.
// The command name (field 2) is in parentheses and may hold spaces.
double process_start_ms() {
    std::ifstream in("/proc/self/stat");
    std::string line;
    if (!std::getline(in, line)) return boot_clock_ms();
    // The last parenthesis is searched for, as the command name may hold one itself.
    const auto close = line.rfind(')');
    if (close == std::string::npos) return boot_clock_ms();
    std::istringstream rest(line.substr(close + 1));
    std::string field;
    // Field 3 is the first after the name, so 19 reads skip 3 to 21 and the next one yields field
    // 22.
    for (int i = 3; i < 22; ++i) rest >> field;
    unsigned long long ticks = 0;
    const long hz = sysconf(_SC_CLK_TCK);
    if (!(rest >> ticks) || hz <= 0) return boot_clock_ms();
    // At 100 ticks a second, 4200 ticks are 42000 ms.
    return double(ticks) * 1e3 / double(hz);
}

}  // namespace

bool StartupTrace::enabled() {
    // Unset, empty and "0" mean off; other values mean on.
    static const bool on = [] {
        const char* v = std::getenv("SCRAPLINE_TRACE_STARTUP");
        return v && *v && std::string_view(v) != "0";
    }();
    return on;
}

double StartupTrace::elapsed_ms() {
    static const double start = process_start_ms();
    return boot_clock_ms() - start;
}

void StartupTrace::mark(std::string_view what) {
    if (!enabled()) return;
    Log::info("startup: " + std::string(what) + " after " + std::to_string(int(elapsed_ms() + 0.5)) + " ms");
}

}  // namespace sl
