#include "race/firing_pattern.hpp"

namespace sl {
namespace {
const Vec3 heavy_kick(0.15f, 0.007f, 20);

const firing_pattern player_patterns[] = {
    {{{{2, 0.25f, true}, {7, 0, false}, {13, -0.25f, false}}}, 3, heavy_kick, 1, 20},
    {{{{2, 0, true}}}, 1, heavy_kick, 2, 5},
    {{{{2, 0, true}, {12, 0, true}, {22, 0, true}}}, 3, Vec3(0.1f, 0.007f, 20), 2, 30},
    {{{{2, 0.3f, true}, {20, 0, true}, {40, -0.3f, true}}}, 3, Vec3(0.12f, 0.007f, 20), 2, 50},
    {{{{2, 0, true}}}, 1, heavy_kick, 2, 25},
};
}  // namespace

const firing_shot* firing_pattern::shot_at(int at) const {
    for (int k = 0; k < shot_count; ++k)
        if (shots[static_cast<std::size_t>(k)].at == at) return &shots[static_cast<std::size_t>(k)];
    return nullptr;
}

const firing_pattern& firing_pattern::player(int car) {
    if (car < 0 || car >= static_cast<int>(std::size(player_patterns))) car = 0;
    return player_patterns[car];
}

}  // namespace sl
