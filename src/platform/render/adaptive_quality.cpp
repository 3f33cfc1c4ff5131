#include "platform/render/adaptive_quality.hpp"

#include <algorithm>
#include <cmath>

namespace sl {
namespace {
constexpr int settle_frame_count = 30;  // shaders compile on a software rasteriser's first draws
constexpr int window_frames = 45;
constexpr double over_budget = 1.15;
// A step up costs the most going from none to 2x multisampling on a software
// rasteriser (about as much again); below this share of the budget it fits.
constexpr double room_share = 0.55;
constexpr int roomy_windows_to_step_up = 4;
// Frames this far over the budget skip a level: a start far above what the
// machine draws settles in a second or two, not a level per window.
constexpr double far_over_budget = 2.0;

constexpr AdaptiveQuality::Level levels[AdaptiveQuality::level_count] = {
    {4, 1.0f}, {2, 1.0f}, {0, 1.0f}, {0, 0.8f}, {0, 0.67f}, {0, 0.5f}};

int percent(float scale) { return static_cast<int>(std::lround(scale * 100)); }

std::string scaled_view(const AdaptiveQuality::Level& l, int width, int height) {
    return "3D view drawn at " + std::to_string(percent(l.scale)) + "% of " + std::to_string(width) + "x" +
           std::to_string(height) + (l.samples ? ", " + std::to_string(l.samples) + "x multisampling" : "");
}
}  // namespace

AdaptiveQuality::Level AdaptiveQuality::level(int index) { return levels[std::clamp(index, 0, level_count - 1)]; }

AdaptiveQuality::AdaptiveQuality(int start, int max_samples)
    : current_(std::clamp(start, 0, level_count - 1)), previous_(current_), max_samples_(std::max(0, max_samples)) {
    settle();
}

AdaptiveQuality::Level AdaptiveQuality::capped(int index) const {
    Level l = level(index);
    l.samples = std::min(l.samples, max_samples_);
    return l;
}

AdaptiveQuality::Level AdaptiveQuality::settings() const { return capped(current_); }

void AdaptiveQuality::settle() {
    settle_frames_ = settle_frame_count;
    window_.clear();
}

int AdaptiveQuality::next(int from, int direction) const {
    const Level here = capped(from);
    for (int i = from + direction; i >= 0 && i < level_count; i += direction) {
        if (capped(i) == here) continue;
        if (direction < 0) {
            // Up to the best level alike to this one that was not too slow.
            while (i > 0 && capped(i - 1) == capped(i)) --i;
            return too_slow_[static_cast<std::size_t>(i)] ? -1 : i;
        }
        return i;
    }
    return -1;
}

bool AdaptiveQuality::frame(double seconds, double budget) {
    if (settle_frames_ > 0) {
        --settle_frames_;
        return false;
    }
    window_.push_back(seconds);
    if (static_cast<int>(window_.size()) < window_frames) return false;
    const auto middle = window_.begin() + static_cast<std::ptrdiff_t>(window_.size() / 2);
    std::nth_element(window_.begin(), middle, window_.end());
    const double cost = *middle;
    window_.clear();
    int to = -1;
    if (cost > over_budget * budget) {
        roomy_windows_ = 0;
        to = next(current_, 1);
        if (to >= 0) too_slow_[static_cast<std::size_t>(current_)] = true;
        if (to >= 0 && cost > far_over_budget * budget) {
            const int further = next(to, 1);
            if (further >= 0) {
                too_slow_[static_cast<std::size_t>(to)] = true;
                to = further;
            }
        }
    } else if (cost < room_share * budget) {
        if (++roomy_windows_ >= roomy_windows_to_step_up) to = next(current_, -1);
    } else {
        roomy_windows_ = 0;
    }
    if (to < 0) return false;
    roomy_windows_ = 0;
    previous_ = current_;
    current_ = to;
    last_cost_ = cost;
    settle();
    return true;
}

std::string AdaptiveQuality::describe_change(int width, int height) const {
    const Level from = capped(previous_), to = capped(current_);
    if (from.scale == 1.0f && to.scale == 1.0f)
        return "multisampling " + std::to_string(from.samples) + "x -> " +
               (to.samples ? std::to_string(to.samples) + "x" : "none, edges smoothed by a pass");
    return scaled_view(to, width, height);
}

std::string AdaptiveQuality::describe(int width, int height) const {
    const Level l = settings();
    if (l.scale == 1.0f) return l.samples ? std::to_string(l.samples) + "x multisampling" : "edges smoothed by a pass";
    return scaled_view(l, width, height);
}

}  // namespace sl
