// The floor bounds the road from below wherever a ray straight down could
// meet it and from above over any box, and knows where there is no road at all.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "platform/core/engine.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/mesh_collider.hpp"
#include "platform/physics/physics_system.hpp"
#include "race/road_floor.hpp"

namespace sl {
namespace {

// A strip of road 20 wide along z from 0 to 100, climbing 0.3 per unit,
// its object moved up by 2.
TEST(RoadFloor, NoPointOfTheRoadLiesBelowItAndNoRoadIsInfinitelyLow) {
    Engine e;
    e.add_system(std::make_unique<PhysicsSystem>());
    Object& road = e.scene().create("road");
    road.transform.set_position(Vec3(0, 2, 0));
    std::vector<Vec3> v;
    std::vector<std::uint32_t> idx;
    for (int row = 0; row <= 10; ++row) {
        const float z = 10.0f * static_cast<float>(row);
        v.emplace_back(-10, 0.3f * z, z);
        v.emplace_back(10, 0.3f * z, z);
    }
    for (std::uint32_t r = 0; r < 10; ++r)
        idx.insert(idx.end(), {2 * r, 2 * r + 2, 2 * r + 1, 2 * r + 1, 2 * r + 2, 2 * r + 3});
    road.add<MeshCollider>(std::move(v), std::move(idx));
    e.scene().create("barrier").add<MeshCollider>(std::vector<Vec3>{{-50, -9, -50}, {50, -9, -50}, {0, -9, 50}},
                                                  std::vector<std::uint32_t>{0, 1, 2});

    const road_floor floor(e.scene());
    for (float z = 0; z <= 100; z += 0.7f)
        for (float x = -10; x <= 10; x += 1.3f) {
            const float road_y = 2 + 0.3f * z;
            EXPECT_LE(floor.lowest(x, z), road_y) << x << ", " << z;
            // The rows are 10 long: no lower than the road's slope across one square.
            EXPECT_GT(floor.lowest(x, z), road_y - 0.3f * road_floor::cell - 0.01f) << "only the square's own part";
        }
    for (float z = 0; z <= 100; z += 0.7f)
        for (float x = -10; x <= 10; x += 1.3f) {
            // A box of 1.5 from here: the road's highest point over it.
            const float top = 2 + 0.3f * std::min(z + 1.5f, 100.0f);
            EXPECT_GE(floor.highest(x, z, x + 1.5f, z + 1.5f), top) << x << ", " << z;
            EXPECT_LT(floor.highest(x, z, x + 1.5f, z + 1.5f), top + 0.3f * road_floor::cell + 0.01f);
        }
    constexpr float none = std::numeric_limits<float>::infinity();
    EXPECT_EQ(floor.highest(30, 0, 40, 100), -none) << "beside the road";
    EXPECT_EQ(floor.highest(-40, 40, 40, 41), floor.highest(-10, 40, 10, 41)) << "a box reaching past the grid";
    EXPECT_EQ(floor.highest(std::nanf(""), 0, 1, 1), none) << "no position: no bound";
    EXPECT_EQ(floor.lowest(0, -20), none) << "off the road; other meshes are not road";
    EXPECT_EQ(floor.lowest(40, 50), none);
    EXPECT_EQ(road_floor(Engine().scene()).lowest(0, 0), none) << "a scene with no road";
    EXPECT_EQ(road_floor(Engine().scene()).highest(0, 0, 1, 1), -none);

    // A road that is a box: the floor cannot bound it.
    e.scene().create("road").add<BoxCollider>(Vec3(4, 1, 4));
    const road_floor boxed(e.scene());
    EXPECT_EQ(boxed.lowest(0, 50), -none);
    EXPECT_EQ(boxed.highest(30, 0, 40, 100), none);
}

}  // namespace
}  // namespace sl
