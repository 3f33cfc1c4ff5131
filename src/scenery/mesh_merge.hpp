#pragma once
#include <vector>

#include "platform/render/mesh.hpp"

namespace sl {

class MeshRenderer;
class Object;

// The meshes of `parts` joined into one, each placed by its object's world
// pose and brought into `owner`'s frame (at the origin, unturned and
// unscaled, that is world space). Parts without a mesh add nothing.
MeshPtr merge_meshes(const Object& owner, const std::vector<MeshRenderer*>& parts);

}  // namespace sl
