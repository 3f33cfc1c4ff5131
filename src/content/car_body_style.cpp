#include "content/car_body_style.hpp"

#include <algorithm>
#include <array>

namespace sl {
namespace {
Vec4 rgb(float r, float g, float b) { return Vec4(r, g, b, 1); }

CarBodyStyle buggy() {
    CarBodyStyle s;
    s.shape = CarShape::Buggy;
    s.wheel_radius = 0.5f, s.wheel_width = 0.45f, s.track = 0.95f, s.front_axle = 1.4f, s.rear_axle = -1.35f;
    s.length = 4.0f, s.width = 2.1f, s.height = 1.45f, s.turret_y = 0.95f, s.turret_z = -0.95f;
    return s;
}

CarBodyStyle muscle() {
    CarBodyStyle s;
    s.shape = CarShape::Muscle;
    s.wheel_radius = 0.45f, s.wheel_width = 0.4f, s.track = 0.92f, s.front_axle = 1.5f, s.rear_axle = -1.4f;
    s.length = 4.7f, s.width = 2.1f, s.height = 1.35f, s.turret_y = 0.9f, s.turret_z = -0.45f;
    return s;
}

CarBodyStyle wedge() {
    CarBodyStyle s;
    s.shape = CarShape::Wedge;
    s.wheel_radius = 0.44f, s.wheel_width = 0.42f, s.track = 0.96f, s.front_axle = 1.45f, s.rear_axle = -1.35f;
    s.length = 4.5f, s.width = 2.1f, s.height = 1.15f, s.turret_y = 0.62f, s.turret_z = -1.0f;
    return s;
}

CarBodyStyle truck() {
    CarBodyStyle s;
    s.shape = CarShape::Truck;
    s.wheel_radius = 0.56f, s.wheel_width = 0.5f, s.track = 1.02f, s.front_axle = 1.6f, s.rear_axle = -1.5f;
    s.length = 5.0f, s.width = 2.35f, s.height = 2.1f, s.turret_y = 0.95f, s.turret_z = -1.15f;
    return s;
}

CarBodyStyle phantom() {
    CarBodyStyle s;
    s.shape = CarShape::Phantom;
    s.wheel_radius = 0.68f, s.wheel_width = 0.55f, s.track = 1.12f, s.front_axle = 1.6f, s.rear_axle = -1.55f;
    s.length = 4.9f, s.width = 2.5f, s.height = 1.6f, s.turret_y = 0.62f, s.turret_z = -0.7f;
    return s;
}

CarBodyStyle monster() {
    CarBodyStyle s;
    s.shape = CarShape::Monster;
    s.wheel_radius = 0.85f, s.wheel_width = 0.7f, s.track = 1.15f, s.front_axle = 1.55f, s.rear_axle = -1.5f;
    s.length = 4.6f, s.width = 2.6f, s.height = 2.6f, s.turret_y = 1.25f, s.turret_z = -0.9f;
    return s;
}

CarBodyStyle hearse() {
    CarBodyStyle s;
    s.shape = CarShape::Hearse;
    s.wheel_radius = 0.46f, s.wheel_width = 0.4f, s.track = 0.94f, s.front_axle = 1.75f, s.rear_axle = -1.6f;
    s.length = 5.4f, s.width = 2.1f, s.height = 1.6f, s.turret_y = 1.12f, s.turret_z = -0.6f;
    return s;
}

CarBodyStyle painted(CarBodyStyle s, Vec4 paint, Vec4 trim, Vec4 accent) {
    s.paint = paint, s.trim = trim, s.accent = accent;
    return s;
}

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

const std::array<CarBodyStyle, 7>& rivals() {
    static const std::array<CarBodyStyle, 7> all = [] {
        std::array<CarBodyStyle, 7> r{
            painted(buggy(), rgb(0.72f, 0.1f, 0.08f), rgb(0.1f, 0.1f, 0.1f), rgb(0.12f, 0.12f, 0.12f)),
            painted(muscle(), rgb(0.1f, 0.1f, 0.12f), rgb(0.3f, 0.3f, 0.32f), rgb(0.85f, 0.1f, 0.08f)),
            painted(wedge(), rgb(0.92f, 0.92f, 0.9f), rgb(0.1f, 0.1f, 0.12f), rgb(0.85f, 0.1f, 0.1f)),
            painted(truck(), rgb(0.32f, 0.36f, 0.3f), rgb(0.18f, 0.18f, 0.16f), rgb(0.92f, 0.6f, 0.1f)),
            painted(phantom(), rgb(0.78f, 0.62f, 0.16f), rgb(0.07f, 0.07f, 0.07f), rgb(1, 0.32f, 0.1f)),
            painted(monster(), rgb(0.95f, 0.8f, 0.1f), rgb(0.1f, 0.1f, 0.1f), rgb(0.92f, 0.22f, 0.05f)),
            painted(hearse(), rgb(0.09f, 0.09f, 0.1f), rgb(0.5f, 0.5f, 0.5f), rgb(0.9f, 0.88f, 0.8f)),
        };
        r[0].pivots_turn_about_z = true;
        r[5].pivots_turn_about_z = true;
        r[2].rear_wheels_spin_about_z = true;
        return r;
    }();
    return all;
}
}  // namespace

const CarBodyStyle& CarBodyCatalog::player(int car_number) {
    return players()[static_cast<std::size_t>(std::clamp(car_number, 0, player_bodies - 1))];
}

const CarBodyStyle& CarBodyCatalog::rival(int body) {
    return rivals()[static_cast<std::size_t>(std::clamp(body, 0, rival_bodies - 1))];
}

}  // namespace sl
