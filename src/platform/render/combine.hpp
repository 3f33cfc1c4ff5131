#pragma once
#include <vector>

namespace sl {

class Object;

// Static mesh combining: the enabled opaque (Lit, Unlit) MeshRenderers at and
// below `root` that share a material (and shadow switches and cull distance)
// are merged into one mesh each, on a new child "combined_mesh" of root; the
// originals are switched off. With cell_size > 0 the merge is also split by a
// grid of that many world units on x/z (by each renderer's bounds centre), so
// far parts of a big track can still be culled. Groups of a single renderer
// are left alone. Returns the objects made.
std::vector<Object*> combine_static(Object& root, float cell_size = 100.0f);

// The same groups for parts that still move or switch: each becomes one
// MeshBatch on a new child "mesh_batch" of root, which keeps following them.
std::vector<Object*> batch_below(Object& root, float cell_size);

}  // namespace sl
