#pragma once
#include <cstdint>

namespace sl {

// Clock state of the loop, read by scripts.
struct GameTime {
    static constexpr double fixed_delta = 1.0 / 76.0;  // one fixed step
    static constexpr int max_steps_per_frame = 5;
    double time_scale = 1.0;       // 0 stops the fixed steps
    double game_time = 0;          // scaled seconds since start
    double frame_delta = 0;        // real seconds of the last frame
    std::int64_t frame_count = 0;  // frames rendered
    std::int64_t fixed_step_count = 0;
    int target_frame_rate = 60;
};

}  // namespace sl
