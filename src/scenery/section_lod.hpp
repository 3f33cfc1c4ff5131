#pragma once
#include <vector>

#include "platform/core/behaviour.hpp"
#include "platform/core/math.hpp"
#include "platform/render/mesh.hpp"

namespace sl {

class MeshRenderer;

// Keeps a merged mesh showing each of its parts at the detail the part's own
// distance from the camera asks for: its far model beyond its far_from, its
// full model nearer, with `slack` units either way so that a part at the edge
// does not switch back and forth. So a big section of scenery is still one
// draw, but its full models stop where a part's own would. It takes the parts
// at its start, so it goes on the object before the combiner that destroys
// them, and makes the mesh (and the shadow of its casting parts, when they
// have one of their own) again only when a part switched.
class SectionLod : public Behaviour {
public:
    float slack = 5;

    void start() override;
    void update() override;

private:
    struct Part {
        MeshPtr mesh, far;
        Mat4 pose{1.0f};  // in the object's frame
        Vec3 centre{0};   // of its bounds, in the object's frame
        float radius = 0;
        float far_from = 0;
        bool casts = true;
        bool far_now = false;
    };
    MeshPtr merged(bool casters_only, const char* suffix) const;
    void rebuild();

    MeshRenderer* own_ = nullptr;
    std::vector<Part> parts_;
    bool built_ = false;
};

}  // namespace sl
