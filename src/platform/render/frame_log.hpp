#pragma once
#include <optional>
#include <string>
#include <vector>

namespace sl {

// The frame rate as players get it: with SCRAPLINE_TRACE_FRAMES=1 the
// renderer logs, each second, how many frames it presented and the median
// and slowest time between two of them.
class FrameLog {
public:
    // On when the environment asks for it.
    static bool wanted();

    // A frame presented at `seconds` (any steady clock); each second, the
    // line to log: "frames: 60 fps (median 16.7 ms, slowest 18.2 ms)".
    std::optional<std::string> presented(double seconds);

private:
    double window_start_ = -1;
    double last_ = -1;
    std::vector<double> gaps_;
};

}  // namespace sl
