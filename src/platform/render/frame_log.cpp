/*
 * Adds up the work of the presented frames and, once a second or more has passed, turns the sums
 * into one line of means per frame, then starts the next window.
 */
#include "platform/render/frame_log.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace sl {

// Unset, empty and exactly "0" mean off; any other value, even "no", turns the log on.
bool FrameLog::wanted() {
    const char* v = std::getenv("SCRAPLINE_TRACE_FRAMES");
    return v && *v && std::strcmp(v, "0") != 0;
}

std::optional<std::string> FrameLog::presented(double seconds, const FrameWork& work) {
    // Negative last_ marks that no frame came before, so the first frame adds no gap.
    if (last_ >= 0) gaps_.push_back(seconds - last_);
    last_ = seconds;
    sum_.cpu_seconds += work.cpu_seconds;
    sum_.triangles += work.triangles;
    sum_.shadow_triangles += work.shadow_triangles;
    sum_.draw_calls += work.draw_calls;
    sum_.drawing += work.drawing;
    sum_.shadow_issued += work.shadow_issued;
    sum_.view_issued += work.view_issued;
    sum_.gui_issued += work.gui_issued;
    sum_.finished += work.finished;
    sum_.shown += work.shown;
    ++frames_;
    if (window_start_ < 0) window_start_ = seconds;
    const double span = seconds - window_start_;
    if (span < 1.0 || gaps_.empty()) return std::nullopt;
    const double slowest = *std::max_element(gaps_.begin(), gaps_.end());
    const auto middle = gaps_.begin() + static_cast<std::ptrdiff_t>(gaps_.size() / 2);
    // Only the middle element has to land in its place, so a full sort is not needed. With an even
    // count it is the upper of the two middle gaps: 10, 20, 30, 40 gives 30.
    std::nth_element(gaps_.begin(), middle, gaps_.end());
    const double n = frames_;
    // Turns a sum in seconds into mean milliseconds a frame: 0.6 s over 60 frames gives 10.
    const double ms = 1000 / n;
    char line[320];
    std::snprintf(line, sizeof line,
                  "frames: %.0f fps (median %.1f ms, slowest %.1f ms), %.1f ms CPU a frame, %.0fk triangles in %.0f "
                  "draws, %.0fk into the shadow map; drawn from %.1f ms, issued: shadow map %.1f, view %.1f, GUI %.1f, "
                  "done %.1f, shown %.1f ms",
                  static_cast<double>(gaps_.size()) / span, *middle * 1000, slowest * 1000,
                  sum_.cpu_seconds / n * 1000, sum_.triangles / n / 1000, sum_.draw_calls / n,
                  sum_.shadow_triangles / n / 1000, sum_.drawing * ms, sum_.shadow_issued * ms, sum_.view_issued * ms,
                  sum_.gui_issued * ms, sum_.finished * ms, sum_.shown * ms);
    // last_ is kept, so the gap across the window's edge counts in the next window.
    gaps_.clear();
    sum_ = {};
    frames_ = 0;
    window_start_ = seconds;
    return std::string(line);
}

}  // namespace sl
