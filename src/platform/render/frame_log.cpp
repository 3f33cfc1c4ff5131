#include "platform/render/frame_log.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace sl {

bool FrameLog::wanted() {
    const char* v = std::getenv("SCRAPLINE_TRACE_FRAMES");
    return v && *v && std::strcmp(v, "0") != 0;
}

std::optional<std::string> FrameLog::presented(double seconds) {
    if (last_ >= 0) gaps_.push_back(seconds - last_);
    last_ = seconds;
    if (window_start_ < 0) window_start_ = seconds;
    const double span = seconds - window_start_;
    if (span < 1.0 || gaps_.empty()) return std::nullopt;
    const double slowest = *std::max_element(gaps_.begin(), gaps_.end());
    const auto middle = gaps_.begin() + static_cast<std::ptrdiff_t>(gaps_.size() / 2);
    std::nth_element(gaps_.begin(), middle, gaps_.end());
    char line[96];
    std::snprintf(line, sizeof line, "frames: %.0f fps (median %.1f ms, slowest %.1f ms)",
                  static_cast<double>(gaps_.size()) / span, *middle * 1000, slowest * 1000);
    gaps_.clear();
    window_start_ = seconds;
    return std::string(line);
}

}  // namespace sl
