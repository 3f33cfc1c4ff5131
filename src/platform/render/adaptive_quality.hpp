#pragma once
#include <array>
#include <string>
#include <vector>

namespace sl {

// How good a picture the machine can draw in time: quality levels from the
// best (0) down, stepped down when frames keep missing their budget and back
// up when they keep having room. A level stepped down from is not tried again
// in the same run, so the picture does not swing between two levels.
class AdaptiveQuality {
public:
    struct Level {
        int samples;  // multisampling of the 3D view
        float scale;  // of the 3D view's size, scaled up into the picture
        bool operator==(const Level&) const = default;
    };
    // 4x and 2x multisampling, none (edges smoothed by a pass over the 3D
    // view instead), then the 3D view at 80 %, 67 % and, for a machine with
    // few rasteriser threads, 50 % (scaled up).
    static constexpr int level_count = 6;
    static constexpr int no_multisampling = 2;
    static Level level(int index);

    // `start` is clamped to the levels; `max_samples` caps their multisampling
    // (levels that come out alike are stepped over).
    AdaptiveQuality(int start, int max_samples);

    int current() const { return current_; }
    Level settings() const;
    // New targets or a new level: the next frames settle before they count.
    void settle();
    // One drawn frame's cost against the budget; true when the level changed.
    // Each window of frames is judged by its median, so a few hitches (a
    // shader compiled mid-race) do not count.
    bool frame(double seconds, double budget);
    // "multisampling 4x -> 2x" or "3D view drawn at 80% of 1280x720": the last change.
    // Frames more than twice over the budget step down two levels at once.
    std::string describe_change(int width, int height) const;
    // "4x multisampling" or "3D view drawn at 80% of 1280x720": the level now.
    std::string describe(int width, int height) const;
    // The median frame cost that made the last change, in seconds.
    double last_cost() const { return last_cost_; }

private:
    Level capped(int index) const;
    int next(int from, int direction) const;  // -1 when there is none

    int current_;
    int previous_;
    int max_samples_;
    std::array<bool, level_count> too_slow_{};
    int settle_frames_ = 0;
    std::vector<double> window_;  // this window's frame costs
    int roomy_windows_ = 0;
    double last_cost_ = 0;
};

}  // namespace sl
