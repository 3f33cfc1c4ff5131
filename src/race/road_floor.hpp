#pragma once
#include <vector>

namespace sl {

class Scene;

// The lowest and the highest point of the road's driving surface (the
// "road" objects' mesh colliders, where they stand when it is made) in each
// square of a grid over the track, seen from above. A point of the road
// straight below (x, z) is never lower than lowest(x, z).
class road_floor {
public:
    static constexpr float cell = 8;

    explicit road_floor(const Scene& scene);
    // +infinity where no road lies below. Where a "road" object has a
    // collider other than a mesh, neither bound holds: lowest is -infinity
    // and highest +infinity everywhere.
    float lowest(float x, float z) const;
    // No point of the road over the box from (x0, z0) to (x1, z1) seen from
    // above is higher; -infinity where no road lies there.
    float highest(float x0, float z0, float x1, float z1) const;

private:
    float x0_ = 0, z0_ = 0;
    int columns_ = 0, rows_ = 0;
    std::vector<float> lowest_, highest_;
    bool unbounded_ = false;
};

}  // namespace sl
