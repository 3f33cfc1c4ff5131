/*
 * Declares one static function per kind of scenery prop, all sharing a signature, so a caller can
 * keep them in a table of plain function pointers and choose a prop by index. The struct holds no
 * data and needs no object. What a prop adds goes into the two builders the caller passes in, so
 * several props can be added to the same pair in turn.
 */
#pragma once
#include "content/mesh_builder.hpp"

namespace sl {

// The shapes of the scenery props: each adds one variant of a prop, standing
// on y = 0 at the origin, to a lit mesh and a glow mesh.
struct PropShapes {
    // Both builders come in as non-const references, so a caller has to supply the glow builder as
    // well as the lit one whichever prop it asks for. The variant is a plain int and the signature
    // sets no range on it. A new prop should keep this exact parameter list, or it no longer fits
    // beside the others in a table of function pointers.
    static void tree(MeshBuilder& m, MeshBuilder& glow, int v);
    static void pine(MeshBuilder& m, MeshBuilder& glow, int v);
    static void bush(MeshBuilder& m, MeshBuilder& glow, int v);
    static void rock(MeshBuilder& m, MeshBuilder& glow, int v);
    static void haybale(MeshBuilder& m, MeshBuilder& glow, int v);
    static void billboard(MeshBuilder& m, MeshBuilder& glow, int v);
    static void tyre_stack(MeshBuilder& m, MeshBuilder& glow, int v);
    static void cactus(MeshBuilder& m, MeshBuilder& glow, int v);
    static void mesa(MeshBuilder& m, MeshBuilder& glow, int v);
    static void dead_tree(MeshBuilder& m, MeshBuilder& glow, int v);
    static void drums(MeshBuilder& m, MeshBuilder& glow, int v);
    static void crane(MeshBuilder& m, MeshBuilder& glow, int v);
    static void container(MeshBuilder& m, MeshBuilder& glow, int v);
    static void cone(MeshBuilder& m, MeshBuilder& glow, int v);
    static void concrete_block(MeshBuilder& m, MeshBuilder& glow, int v);
    static void sand_pile(MeshBuilder& m, MeshBuilder& glow, int v);
    static void girders(MeshBuilder& m, MeshBuilder& glow, int v);
    static void cabin(MeshBuilder& m, MeshBuilder& glow, int v);
    static void palm(MeshBuilder& m, MeshBuilder& glow, int v);
    static void umbrella(MeshBuilder& m, MeshBuilder& glow, int v);
    static void beach_hut(MeshBuilder& m, MeshBuilder& glow, int v);
    static void lifeguard_tower(MeshBuilder& m, MeshBuilder& glow, int v);
    static void lava_rock(MeshBuilder& m, MeshBuilder& glow, int v);
    static void spikes(MeshBuilder& m, MeshBuilder& glow, int v);
    static void warehouse(MeshBuilder& m, MeshBuilder& glow, int v);
    static void tank(MeshBuilder& m, MeshBuilder& glow, int v);
    static void tower_block(MeshBuilder& m, MeshBuilder& glow, int v);
    static void street_light(MeshBuilder& m, MeshBuilder& glow, int v);
    // A post with a lamp on its axis; the lamp (glow) is the part that turns.
    static void beacon(MeshBuilder& m, MeshBuilder& glow, int v);
    static void neon_sign(MeshBuilder& m, MeshBuilder& glow, int v);
    static void wreck(MeshBuilder& m, MeshBuilder& glow, int v);
    static void scrap_pile(MeshBuilder& m, MeshBuilder& glow, int v);
    static void light_tower(MeshBuilder& m, MeshBuilder& glow, int v);
    static void log_pile(MeshBuilder& m, MeshBuilder& glow, int v);
    static void grandstand(MeshBuilder& m, MeshBuilder& glow, int v);
};

}  // namespace sl
