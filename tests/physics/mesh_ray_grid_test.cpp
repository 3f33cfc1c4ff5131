// A short ray against a mesh through the grid gives what Bullet's own ray
// test of the mesh gives, to the bit: hit or not, fraction and normal.
#include <cmath>
#include <cstring>
#include <random>

#include <gtest/gtest.h>

#include "platform/physics/mesh_ray_grid.hpp"

namespace sl {
namespace {

// A rolling road surface 40 x 40 squares of 3 units, each square two
// triangles (their diagonals alternate), a bridge deck over part of it and a
// standing wall: flat and tilted faces, faces over faces and a vertical one.
struct Mesh {
    std::vector<btScalar> xyz;
    std::vector<int> indices;

    int vertex(btVector3 v) {
        xyz.insert(xyz.end(), {v.x(), v.y(), v.z()});
        return static_cast<int>(xyz.size() / 3 - 1);
    }
    void quad(int a, int b, int c, int d, bool flip) {
        if (flip) indices.insert(indices.end(), {a, b, c, a, c, d});
        else indices.insert(indices.end(), {a, b, d, b, c, d});
    }

    Mesh() {
        const int n = 40;
        const float step = 3;
        for (int z = 0; z <= n; ++z)
            for (int x = 0; x <= n; ++x)
                vertex(btVector3(x * step - 60, 1.5f * std::sin(x * 0.4f) * std::cos(z * 0.3f), z * step - 60));
        // Far from the origin, as a track's far end is: the grid's squares
        // must come out where Bullet's quantized units put them.
        for (std::size_t i = 0; i < xyz.size(); i += 3) xyz[i + 2] += 2000;
        for (int z = 0; z < n; ++z)
            for (int x = 0; x < n; ++x) {
                const int a = z * (n + 1) + x;
                quad(a, a + n + 1, a + n + 2, a + 1, (x + z) % 2 == 0);
            }
        const int deck = vertex({-20, 6, 1992});
        vertex({20, 6, 1992});
        vertex({20, 7, 2008});
        vertex({-20, 7, 2008});
        quad(deck, deck + 3, deck + 2, deck + 1, false);
        const int wall = vertex({-30, -2, 2025});
        vertex({30, -2, 2025});
        vertex({30, 8, 2025});
        vertex({-30, 8, 2025});
        quad(wall, wall + 1, wall + 2, wall + 3, true);
    }
    btVector3 at(int v) const { return {xyz[3 * v], xyz[3 * v + 1], xyz[3 * v + 2]}; }
};

bool same_bits(btScalar a, btScalar b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(MeshRayGrid, GivesBulletsOwnHitsToTheBit) {
    Mesh m;
    btTriangleIndexVertexArray array(static_cast<int>(m.indices.size() / 3), m.indices.data(), 3 * sizeof(int),
                                     static_cast<int>(m.xyz.size() / 3), m.xyz.data(), 3 * sizeof(btScalar));
    btBvhTriangleMeshShape shape(&array, true, true);
    const MeshRayGrid grid(shape, m.xyz, m.indices);

    std::mt19937 rng(5);
    std::uniform_real_distribution<float> unit(-1, 1);
    std::uniform_int_distribution<int> any_triangle(0, static_cast<int>(m.indices.size() / 3) - 1);
    const auto vec = [&](float s) { return btVector3(unit(rng), unit(rng), unit(rng)) * s; };
    int hits = 0, by_grid = 0, cases = 0;
    for (const btTransform& pose : {btTransform::getIdentity(),
                                   btTransform(btQuaternion(btVector3(0.1f, 1, 0.2f).normalized(), 0.7f),
                                               btVector3(13.3f, -2.1f, 7.9f))}) {
        btCollisionObject object;
        object.setCollisionShape(&shape);
        object.setWorldTransform(pose);
        for (int i = 0; i < 6000; ++i, ++cases) {
            // Aimed at a point of the surface: a vertex, the middle of an
            // edge (where two triangles meet) or anywhere on a face; from
            // above, from the side or from below, short and long.
            const int* t = &m.indices[3 * static_cast<std::size_t>(any_triangle(rng))];
            btVector3 aim = m.at(t[0]);
            if (i % 3 == 1) aim = (m.at(t[0]) + m.at(t[1])) * 0.5f;
            if (i % 3 == 2) aim = (m.at(t[0]) + m.at(t[1]) + m.at(t[2])) / 3 + vec(1.5f);
            btVector3 direction = i % 4 == 0 ? btVector3(0, -1, 0) : (vec(1) + btVector3(0, -0.8f, 0)).normalized();
            if (i % 11 == 0) direction = btVector3(1, 0, 0);
            const float length = i % 7 == 0 ? 60.0f : 0.5f + std::fabs(unit(rng)) * 9;
            const btVector3 from = pose * (aim - direction * (length * (0.2f + 0.6f * std::fabs(unit(rng)))));
            const btVector3 to = from + pose.getBasis() * direction * length;
            const btScalar clip = i % 5 == 0 ? 0.4f : 1.0f;

            btCollisionWorld::ClosestRayResultCallback bullet(from, to);
            bullet.m_closestHitFraction = clip;
            btTransform from_pose = btTransform::getIdentity(), to_pose = btTransform::getIdentity();
            from_pose.setOrigin(from);
            to_pose.setOrigin(to);
            btCollisionWorld::rayTestSingle(from_pose, to_pose, &object, &shape, pose, bullet);

            btScalar fraction = clip;
            btVector3 normal(0, 0, 0);
            const auto r = grid.cast(pose, from, to, fraction, normal);
            if (r == MeshRayGrid::Result::too_long) continue;
            ++by_grid;
            ASSERT_EQ(r == MeshRayGrid::Result::hit, bullet.hasHit()) << "case " << i;
            if (!bullet.hasHit()) continue;
            ++hits;
            EXPECT_TRUE(same_bits(fraction, bullet.m_closestHitFraction)) << "case " << i;
            for (int k = 0; k < 3; ++k) EXPECT_TRUE(same_bits(normal[k], bullet.m_hitNormalWorld[k])) << "case " << i;
        }
    }
    // Most rays are short enough for the grid, and most of those hit.
    EXPECT_GT(by_grid, cases * 3 / 4);
    EXPECT_GT(hits, by_grid / 2);
}

}  // namespace
}  // namespace sl
