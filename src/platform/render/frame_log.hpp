#pragma once
#include <optional>
#include <string>
#include <vector>

namespace sl {

// What drawing one frame cost the thread that issues the draws, and when each
// step of it was done, in seconds from the frame's start (its input read).
struct FrameWork {
    double cpu_seconds = 0;  // of the drawing thread, from the frame's start to its present
    int triangles = 0;         // into the 3D view
    int shadow_triangles = 0;  // into the shadow map
    int draw_calls = 0;
    double drawing = 0;        // the steps and scripts done: drawing starts
    double shadow_issued = 0;  // the shadow map's draws handed to the driver
    double view_issued = 0;    // the 3D view's, smoothed or scaled into the picture
    double gui_issued = 0;     // the GUI's
    double finished = 0;       // the rasteriser done with the picture
    double shown = 0;          // the swap returned: the picture is in the window
};

// The frame rate as players get it: with SCRAPLINE_TRACE_FRAMES=1 the
// renderer logs, each second, how many frames it presented, the median and
// slowest time between two of them, and the mean work of a frame.
class FrameLog {
public:
    // On when the environment asks for it.
    static bool wanted();

    // A frame presented at `seconds` (any steady clock); each second, the
    // line to log: "frames: 60 fps (median 16.7 ms, slowest 18.2 ms), 9.1 ms
    // CPU a frame, 31k triangles in 84 draws, 8k into the shadow map; drawn
    // from 1.2 ms, issued: shadow map 2.0, view 8.5, GUI 9.9, done 12.8,
    // shown 14.1 ms".
    std::optional<std::string> presented(double seconds, const FrameWork& work = {});

private:
    double window_start_ = -1;
    double last_ = -1;
    std::vector<double> gaps_;
    FrameWork sum_;
    int frames_ = 0;
};

}  // namespace sl
