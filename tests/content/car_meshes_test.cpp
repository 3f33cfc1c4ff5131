#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/car_body_style.hpp"
#include "content/car_meshes.hpp"

using namespace sl;

// A wheel casts an eight-sided drum of its own size, turned as the wheel is,
// for every body, at a fraction of the wheel's triangles.
TEST(CarMeshesTest, AWheelsShadowIsADrumOfTheWheelsSize) {
    std::vector<const CarBodyStyle*> bodies;
    for (int i = 0; i < CarBodyCatalog::player_bodies; ++i) bodies.push_back(&CarBodyCatalog::player(i));
    for (int i = 0; i < CarBodyCatalog::rival_bodies; ++i) bodies.push_back(&CarBodyCatalog::rival(i));
    for (const CarBodyStyle* s : bodies)
        for (bool axle_z : {false, true}) {
            SCOPED_TRACE(std::to_string(s->wheel_radius) + (axle_z ? " axle z" : " axle x"));
            const MeshPtr wheel = CarMeshes::wheel(*s, axle_z), shadow = CarMeshes::wheel_shadow(*s, axle_z);
            Vec3 a, b, c, d;
            wheel->bounds(a, b);
            shadow->bounds(c, d);
            for (int k = 0; k < 3; ++k) {
                EXPECT_NEAR(c[k], a[k], 0.08f * s->wheel_radius) << k;
                EXPECT_NEAR(d[k], b[k], 0.08f * s->wheel_radius) << k;
            }
            EXPECT_LT(shadow->triangle_count() * 4, wheel->triangle_count());
        }
}
