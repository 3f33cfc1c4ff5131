/*
 * Holds the measurements and colours of the car bodies that players and opponents drive. A
 * function per shape gives the bare proportions, painted() adds colours and the wheel rig to a
 * copy, and two tables built on first use keep the results. The catalogue's lookups clamp the
 * index and hand out references into those tables. The entries stay at the same address for the
 * rest of the program, which the mesh caches in CarMeshes rely on, as they use that address as a
 * key.
 */
#include "content/car_body_style.hpp"

#include <algorithm>
#include <array>

namespace sl {
namespace {
Vec4 rgb(float r, float g, float b) { return Vec4(r, g, b, 1); }

// The box runs from the road at -wheel_radius up to height - wheel_radius. Here that is -0.5 to
// 0.95, so turret_y = 0.95 puts the turret right on its top.
CarBodyStyle buggy() {
    return {
        .shape = CarShape::Buggy,
        .wheel_radius = 0.5f, .wheel_width = 0.45f, .track = 0.95f, .front_axle = 1.4f, .rear_axle = -1.35f,
        .length = 4.0f, .width = 2.1f, .height = 1.45f, .turret_y = 0.95f, .turret_z = -0.95f,
    };
}

CarBodyStyle muscle() {
    return {
        .shape = CarShape::Muscle,
        .wheel_radius = 0.45f, .wheel_width = 0.4f, .track = 0.92f, .front_axle = 1.5f, .rear_axle = -1.4f,
        .length = 4.7f, .width = 2.1f, .height = 1.35f, .turret_y = 0.9f, .turret_z = -0.45f,
    };
}

// The box ends at 1.15 - 0.44 = 0.71, so the turret at 0.62 sits slightly sunk into it.
CarBodyStyle wedge() {
    return {
        .shape = CarShape::Wedge,
        .wheel_radius = 0.44f, .wheel_width = 0.42f, .track = 0.96f, .front_axle = 1.45f, .rear_axle = -1.35f,
        .length = 4.5f, .width = 2.1f, .height = 1.15f, .turret_y = 0.62f, .turret_z = -1.0f,
    };
}

// The turret stands at 0.75, below the box's top at 1.24, because it sits in the open bed behind
// the cab.
CarBodyStyle truck() {
    return {
        .shape = CarShape::Truck,
        .wheel_radius = 0.56f, .wheel_width = 0.5f, .track = 1.02f, .front_axle = 1.6f, .rear_axle = -1.5f,
        .length = 5.0f, .width = 2.35f, .height = 1.8f, .turret_y = 0.75f, .turret_z = -1.15f,
    };
}

// The wheels reach out past the solid box: 1.12 + 0.55 / 2 = 1.395 against a half width of 1.25.
CarBodyStyle phantom() {
    return {
        .shape = CarShape::Phantom,
        .wheel_radius = 0.68f, .wheel_width = 0.55f, .track = 1.12f, .front_axle = 1.6f, .rear_axle = -1.55f,
        .length = 4.9f, .width = 2.5f, .height = 1.6f, .turret_y = 0.62f, .turret_z = -0.7f,
    };
}

CarBodyStyle monster() {
    return {
        .shape = CarShape::Monster,
        .wheel_radius = 0.85f, .wheel_width = 0.7f, .track = 1.15f, .front_axle = 1.55f, .rear_axle = -1.5f,
        .length = 4.6f, .width = 2.6f, .height = 2.6f, .turret_y = 1.25f, .turret_z = -0.9f,
    };
}

CarBodyStyle hearse() {
    return {
        .shape = CarShape::Hearse,
        .wheel_radius = 0.46f, .wheel_width = 0.4f, .track = 0.94f, .front_axle = 1.75f, .rear_axle = -1.6f,
        .length = 5.4f, .width = 2.1f, .height = 1.6f, .turret_y = 1.12f, .turret_z = -0.6f,
    };
}

// How an opponent body's wheels are rigged where it differs from the usual.
struct wheel_rig {
    bool pivots_turn_about_z = false;
    bool rear_wheels_spin_about_z = false;
};

// Takes the style by value, so the shape's proportions stay as they are. Without a rig argument
// both flags become false, the usual wheels.
CarBodyStyle painted(CarBodyStyle s, Vec4 paint, Vec4 trim, Vec4 accent, wheel_rig rig = {}) {
    s.paint = paint, s.trim = trim, s.accent = accent;
    s.pivots_turn_about_z = rig.pivots_turn_about_z;
    s.rear_wheels_spin_about_z = rig.rear_wheels_spin_about_z;
    return s;
}

// The position in the table is the car number, so reordering the entries changes which body a
// player gets and, through player_weapon, the gun on it.
const std::array<CarBodyStyle, 5>& players() {
    static const std::array<CarBodyStyle, 5> all{
        painted(buggy(), rgb(0.85f, 0.42f, 0.1f), rgb(0.18f, 0.17f, 0.16f), rgb(0.95f, 0.82f, 0.2f)),
        painted(muscle(), rgb(0.16f, 0.45f, 0.22f), rgb(0.12f, 0.12f, 0.12f), rgb(0.95f, 0.95f, 0.9f)),
        painted(wedge(), rgb(0.12f, 0.35f, 0.85f), rgb(0.08f, 0.08f, 0.1f), rgb(0.9f, 0.9f, 0.95f)),
        painted(truck(), rgb(0.6f, 0.56f, 0.36f), rgb(0.25f, 0.25f, 0.22f), rgb(0.85f, 0.2f, 0.1f)),
        painted(phantom(), rgb(0.4f, 0.12f, 0.58f), rgb(0.06f, 0.06f, 0.08f), rgb(0.2f, 0.95f, 0.95f)),
    };
    return all;
}

// Entries 0 to 4 repeat the player shapes in the same order with other colours; 5 and 6 are shapes
// that players do not have. The rig flags must match what the scripts of these opponents turn.
const std::array<CarBodyStyle, 7>& rivals() {
    static const std::array<CarBodyStyle, 7> all{
        painted(buggy(), rgb(0.72f, 0.1f, 0.08f), rgb(0.1f, 0.1f, 0.1f), rgb(0.12f, 0.12f, 0.12f),
                {.pivots_turn_about_z = true}),
        painted(muscle(), rgb(0.1f, 0.1f, 0.12f), rgb(0.3f, 0.3f, 0.32f), rgb(0.85f, 0.1f, 0.08f)),
        painted(wedge(), rgb(0.92f, 0.92f, 0.9f), rgb(0.1f, 0.1f, 0.12f), rgb(0.85f, 0.1f, 0.1f),
                {.rear_wheels_spin_about_z = true}),
        painted(truck(), rgb(0.32f, 0.36f, 0.3f), rgb(0.18f, 0.18f, 0.16f), rgb(0.92f, 0.6f, 0.1f)),
        painted(phantom(), rgb(0.78f, 0.62f, 0.16f), rgb(0.07f, 0.07f, 0.07f), rgb(1, 0.32f, 0.1f)),
        painted(monster(), rgb(0.95f, 0.8f, 0.1f), rgb(0.1f, 0.1f, 0.1f), rgb(0.92f, 0.22f, 0.05f),
                {.pivots_turn_about_z = true}),
        painted(hearse(), rgb(0.09f, 0.09f, 0.1f), rgb(0.5f, 0.5f, 0.5f), rgb(0.9f, 0.88f, 0.8f)),
    };
    return all;
}
}  // namespace

// An index out of range gives the nearest entry: -1 gives body 0 and 9 gives body 4.
const CarBodyStyle& CarBodyCatalog::player(int car_number) {
    return players()[static_cast<std::size_t>(std::clamp(car_number, 0, player_bodies - 1))];
}

const CarBodyStyle& CarBodyCatalog::rival(int body) {
    return rivals()[static_cast<std::size_t>(std::clamp(body, 0, rival_bodies - 1))];
}

}  // namespace sl
