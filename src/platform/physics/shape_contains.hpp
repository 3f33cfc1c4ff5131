#pragma once

class btCollisionShape;
class btVector3;

namespace sl {

// Whether a point in the shape's own frame lies inside a box, sphere, capsule
// or convex hull (margins included). Triangle meshes contain nothing.
bool shape_contains(const btCollisionShape& shape, const btVector3& local_point);

}  // namespace sl
