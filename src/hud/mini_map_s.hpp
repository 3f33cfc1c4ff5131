#pragma once
#include <array>
#include <vector>

#include "platform/core/behaviour.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/math.hpp"
#include "platform/gui/gui_types.hpp"

namespace sl {

class player_car_s;

// The track map with a mark for every car. The map picture and the values
// that tie it to the world are calibrated per track: a car at world (x, z)
// sits at map (screen_size × (start_coords.x + z × scales.x),
// screen_size × (start_coords.y + x × scales.y)), recomputed every third step.
class mini_map_s : public Behaviour {
public:
    static constexpr int max_enemies = 7;
    static constexpr int trail_samples = 1000;
    static constexpr int trail_limit = 990;

    // Scene content.
    Texture curr_map;
    Texture frame_image;  // panel behind the map
    Texture enemy_image, player_image;
    float global_size = 1;
    float map_x = 0, map_y = 0;
    Vec2 start_coords{0};
    Vec2 scales{1};
    int flip_x = 1, flip_y = 1;
    int rechange = 0;
    int map_correction = 0;

    // Computed.
    float my_map_x = 0, my_map_y = 0, map_width = 0, map_height = 0;
    float enemy_width = 0, size_scale = 0, screen_size = 0;
    std::vector<ObjRef> enemys;
    std::array<Vec2, max_enemies> enemy_coord{};
    Vec2 player_coord{0};
    Ref<player_car_s> player_s;
    int refresh_coord = 0;
    std::array<Vec2, trail_samples> enemy_coord_test{};
    int test_coord = 0;
    int test_coord_step = 0;

    void start() override;
    void fixed_update() override;
    void on_gui(Gui& gui) override;

    // The map position of a world position (height ignored).
    Vec2 map_position(Vec3 world) const;
    // The mark's square for a map position, with the axes swapped under `rechange`.
    Rect mark_rect(Vec2 coord) const;

private:
    void recompute();
    void sample_trail();
    void draw_marks(Gui& gui) const;
};

}  // namespace sl
