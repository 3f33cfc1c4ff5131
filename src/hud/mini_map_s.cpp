/*
 * Projects car positions onto a picture of the track. Every third fixed step recompute derives the
 * pixel sizes from the screen height and stores a map position per car, which on_gui then draws as
 * marks over the picture. With map_correction set, sample_trail also records where the first
 * tagged car has been, and those points are drawn too. enemys and enemy_coord share their index,
 * so the list must keep its order after start.
 */
#include "hud/mini_map_s.hpp"

#include <algorithm>

#include "foundation/scene_helpers.hpp"
#include "foundation/screen_size.hpp"
#include "platform/core/log.hpp"
#include "platform/core/object.hpp"
#include "platform/core/scene.hpp"
#include "platform/gui/gui.hpp"
#include "race/player_car_s.hpp"

namespace sl {
namespace {
constexpr int refresh_every = 3;
constexpr int trail_every = 20;
constexpr float frame_margin = 0.06f;  // the panel reaches this much of the map's size beyond it
}  // namespace

void mini_map_s::start() {
    player_s = find_script<player_car_s>(scene(), "player_car");
    enemys.clear();
    for (Object* o : scene().find_all_with_tag("tag_enemy")) enemys.emplace_back(o);
    if (enemys.size() > max_enemies)
        Log::error("mini map: " + std::to_string(enemys.size()) + " cars tagged \"tag_enemy\", only the first " +
                   std::to_string(max_enemies) + " are marked");
    if (!(global_size > 0)) Log::error("mini map: global_size must be above 0, the map is not drawn");
}

Vec2 mini_map_s::map_position(Vec3 world) const {
    // World z runs along the map's x and world x along its y. With screen_size 2.3, start_coords.x
    // 10 and scales.x 0.5, a z of 60 lands at 2.3 × 40 = 92.
    return Vec2(screen_size * (start_coords.x + world.z * scales.x), screen_size * (start_coords.y + world.x * scales.y));
}

void mini_map_s::recompute() {
    const float h = static_cast<float>(screen_height(*this));
    enemy_width = h * 0.01f;
    size_scale = global_size * h;
    // Has to be set before the map_position calls below, which multiply by it.
    screen_size = h * 0.0023f;
    my_map_x = map_x * h;
    my_map_y = map_y * h;
    map_width = map_height = h * 0.25f;
    const std::size_t n = std::min<std::size_t>(enemys.size(), max_enemies);
    // A car that is gone keeps its old coordinate here; draw_marks skips it by its handle.
    for (std::size_t k = 0; k < n; ++k)
        if (const Object* car = enemys[k].get()) enemy_coord[k] = map_position(car->transform.position());
    if (player_s) player_coord = map_position(player_s->transform().position());
}

void mini_map_s::sample_trail() {
    if (test_coord > trail_limit - 1) return;
    if (++test_coord_step < trail_every) return;
    test_coord_step = 0;
    const Object* first = enemys.empty() ? nullptr : enemys.front().get();
    if (!first) return;
    const Vec3 p = first->transform.position();
    // Stored as world z and x, not as a map position, so that map_position can project it with the
    // calibration current at drawing time.
    enemy_coord_test[static_cast<std::size_t>(test_coord++)] = Vec2(p.z, p.x);
}

void mini_map_s::fixed_update() {
    if (++refresh_coord == refresh_every) {
        refresh_coord = 0;
        recompute();
    }
    if (map_correction) sample_trail();
}

Rect mini_map_s::mark_rect(Vec2 coord) const {
    const float half = enemy_width / 2;
    if (rechange) return Rect{my_map_y + coord.y - half, my_map_y + coord.x - half, enemy_width, enemy_width};
    return Rect{my_map_x + coord.x - half, my_map_y + coord.y - half, enemy_width, enemy_width};
}

void mini_map_s::draw_marks(Gui& gui) const {
    const std::size_t n = std::min<std::size_t>(enemys.size(), max_enemies);
    for (std::size_t k = 0; k < n; ++k)
        if (enemys[k]) gui.draw_texture(mark_rect(enemy_coord[k]), enemy_image);
    if (player_s) gui.draw_texture(mark_rect(player_coord), player_image);
    if (!map_correction) return;
    for (const Vec2& sample : enemy_coord_test) {
        const Vec2 coord = rechange ? sample : map_position(Vec3(sample.y, 0, sample.x));
        gui.draw_texture(mark_rect(coord), enemy_image);
    }
}

void mini_map_s::on_gui(Gui& gui) {
    if (!(size_scale > 0)) return;  // not laid out yet, or no usable scale
    const float h = static_cast<float>(screen_height(*this));
    // While the screen height is unchanged the factor is 1 / global_size, so a global_size of 2
    // halves the map around its top left corner.
    gui.scale_about_pivot(h / size_scale, h / size_scale, my_map_x, my_map_y);
    const float margin = map_width * frame_margin;
    if (!frame_image.empty())
        gui.draw_texture(Rect{my_map_x - margin, my_map_y - margin, map_width + 2 * margin, map_height + 2 * margin},
                         frame_image);
    gui.draw_texture(Rect{my_map_x, my_map_y, map_width, map_height}, curr_map);
    // Set after the picture is drawn, so a flip of -1 mirrors the marks and leaves the picture as
    // it is.
    gui.scale_about_pivot(static_cast<float>(flip_x), static_cast<float>(flip_y), my_map_x, my_map_y);
    draw_marks(gui);
}

}  // namespace sl
