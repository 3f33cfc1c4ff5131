#pragma once
#include <string>

namespace sl {

// A track file's layout seen from above, as a PNG: the road at its width,
// the start line, the driving direction, the ramps and the barrels, a legend
// and the layout's name. A broken track file throws ContentError, a PNG that
// cannot be written std::runtime_error.
class TrackMapPicture {
public:
    static constexpr int width = 768;
    static constexpr int header = 48;  // the name above the map
    static constexpr int footer = 48;  // the legend below it
    static constexpr int height = header + width + footer;

    static void write(const std::string& track_file, const std::string& png_file);
};

}  // namespace sl
