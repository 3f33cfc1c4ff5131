#pragma once
#include "platform/render/mesh.hpp"

namespace sl {

// Meshes of the track's own objects: the start gantry and the editing
// markers of the control points (the hazards are HazardMeshes).
class TrackMarkers {
public:
    // Two pillars outside the walls and a chequered beam over the road.
    static Mesh gantry(float road_width, float wall_height);
    static MeshPtr arrow();  // a flat arrow pointing along +z
    static MeshPtr post();   // a short post marking an end of a control line
};

}  // namespace sl
