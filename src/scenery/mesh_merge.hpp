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

// Gives `own` the merged meshes of the parts that cast shadows of their own
// as its shadow_mesh, when some parts cast and others do not (else none).
void merge_shadow_meshes(MeshRenderer& own, const std::vector<MeshRenderer*>& parts);

// Gives `own` the parts' far models merged likewise (a part without one adds
// its mesh), drawn from the farthest far_from of theirs on; nothing when no
// part has a far model.
void merge_far_meshes(MeshRenderer& own, const std::vector<MeshRenderer*>& parts);

}  // namespace sl
