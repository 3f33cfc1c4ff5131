#pragma once

namespace sl::groups {

// Broadphase filter groups. Static parts never meet each other, kinematic
// bodies meet neither static parts nor each other, triggers need a body on
// one side, and rays see solid parts only.
constexpr int static_solid = 1 << 0;
constexpr int dynamic = 1 << 1;
constexpr int kinematic = 1 << 2;
constexpr int static_trigger = 1 << 3;
constexpr int body_trigger = 1 << 4;
constexpr int ray = 1 << 5;

constexpr int solid = static_solid | dynamic | kinematic;

constexpr int mask_of(int group) {
    switch (group) {
        case static_solid: return dynamic | body_trigger | ray;
        case dynamic: return static_solid | dynamic | kinematic | static_trigger | body_trigger | ray;
        case kinematic: return dynamic | static_trigger | body_trigger | ray;
        case static_trigger: return dynamic | kinematic | body_trigger;
        case body_trigger: return static_solid | dynamic | kinematic | static_trigger | body_trigger;
        default: return 0;
    }
}

}  // namespace sl::groups
