/*
 * Holds the growth formulas and settings of the four stat bars, which upgrade_indicator reads
 * through a reference to its row.
 */
#include "shop/indicator_row.hpp"

namespace sl::indicator_rows {
namespace {
float speed_stat(float c, float level) { return 1 + 0.1f * c + 0.015f * level; }
// Ten levels add 40% to the car's base: car 0 goes from 0.025 to 0.035.
float grip_stat(float c, float level) {
    const float b = 0.025f + 0.005f * c;
    return b + level * (b * 0.4f / 10);
}
float armor_stat(float c, float level) {
    const float b = 1 + 0.4f * c;
    return b + level * (b * 1.3f / 10);
}
float absorber_stat(float c, float level) {
    const float b = 1 + 0.2f * c;
    return b + level * (b * 1.3f / 10);
}
}  // namespace

// Each offset equals the stat of car 0 at level 0. k also indexes the message tables in
// upgrade_indicator, so both orders must agree.
const indicator_row speed{0, "lvl_engine", "set_engine", speed_stat, 1, 0.01f};
const indicator_row friction{1, "lvl_tire", "set_tire", grip_stat, 0.025f, 0.0005f};
const indicator_row defense{2, "lvl_armor", "set_armor", armor_stat, 1, 0.1f};
const indicator_row hydraulics{3, "lvl_hydra", "set_hydra", absorber_stat, 1, 0.1f};

}  // namespace sl::indicator_rows
