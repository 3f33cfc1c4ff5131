#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/behaviour.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/math.hpp"

namespace sl {

class MeshRenderer;

// One draw for many small renderers whose objects may still turn, move or be
// switched on and off (roadside plants): the renderers handed to it are
// switched off and drawn as the mesh of the batch's own renderer, in its
// object's frame. Each frame it looks at its parts and makes the mesh again
// when one of them was moved or switched on or off (a move of a part's parent
// alone goes unseen); a destroyed part drops out.
class MeshBatch : public Behaviour {
public:
    void add(MeshRenderer& part);
    std::size_t size() const { return parts_.size(); }
    // The mesh as the parts stand now (each frame calls this).
    void refresh();
    void update() override { refresh(); }

private:
    struct Part {
        ObjRef object;
        MeshRenderer* renderer;
        Mat4 pose{1.0f};
        std::uint32_t version = 0;  // of its transform, when `pose` was read
        bool shown = false;
    };
    bool look();  // true when a part changed since the last mesh
    void rebuild();

    std::vector<Part> parts_;
    bool built_ = false;
};

}  // namespace sl
