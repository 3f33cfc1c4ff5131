#pragma once
#include <cstdint>
#include <vector>

namespace sl {

// For each edge of a triangle mesh, whether the surface runs on smoothly
// past it: into a neighbouring triangle in nearly the same plane, or one that
// folds up towards the side looked from (a hollow). Seen from that side, a
// body resting on the faces near such an edge touches only the faces; past
// an open edge or a ridge it may touch the edge itself.
class MeshEdges {
public:
    // A ridge this shallow (radians) still counts as smooth: a box 5 long
    // lying across it sinks into it by at most about 2 cm.
    static constexpr float flat_fold = 0.0175f;

    // `xyz`: three coordinates a vertex; `indices`: three a triangle. Edge e
    // of a triangle runs from its vertex e to vertex (e + 1) % 3.
    MeshEdges(const std::vector<float>& xyz, const std::vector<int>& indices);

    // The smooth edges of `triangle` as bits 0..2, seen from the side its
    // winding (counter-clockwise) faces or, with `front` false, the other.
    unsigned smooth(int triangle, bool front) const {
        const std::uint8_t f = flags_[static_cast<std::size_t>(triangle)];
        return front ? f & 7u : f >> 3;
    }
    std::size_t triangles() const { return flags_.size(); }

private:
    std::vector<std::uint8_t> flags_;
};

}  // namespace sl
