/*
 * Keeps a fixed table of scenery prop kinds and turns a row into meshes the first time they are
 * asked for. Each query finds its row by name, so an unknown kind gives false, zeros or empty
 * meshes instead of an error. Building a variant runs the row's shape function twice, once in full
 * and once coarse, and the results stay cached for the whole run. A new kind needs a shape
 * function and a row here; names and lookups follow from the table.
 */
#include "content/prop_library.hpp"

#include <map>
#include <memory>
#include <utility>

#include "content/prop_shapes.hpp"

namespace sl {
namespace {
using Shape = void (*)(MeshBuilder&, MeshBuilder&, int);

// One row per kind. The variants count must be at least 1, because meshes() divides by it.
// Footprint and solid box are set per kind, so its variants share them whatever their shapes'
// sizes.
struct PropKind {
    const char* name;
    Shape shape;
    int variants;
    float footprint;
    Vec3 solid;  // box around the core, standing on the ground
};

const PropKind kKinds[] = {
    {"tree", PropShapes::tree, 3, 4.0f, {1.2f, 8, 1.2f}},
    {"pine", PropShapes::pine, 3, 3.2f, {1.0f, 9, 1.0f}},
    {"bush", PropShapes::bush, 3, 2.2f, {2.4f, 1.4f, 2.2f}},
    {"rock", PropShapes::rock, 4, 4.5f, {4.0f, 2.4f, 3.4f}},
    {"haybale", PropShapes::haybale, 2, 3.0f, {4.0f, 1.7f, 1.7f}},
    {"billboard", PropShapes::billboard, 4, 5.0f, {9, 7.6f, 0.6f}},
    {"tyre_stack", PropShapes::tyre_stack, 3, 2.4f, {3.4f, 1.8f, 1.3f}},
    {"cactus", PropShapes::cactus, 3, 2.0f, {0.9f, 5, 0.9f}},
    {"mesa", PropShapes::mesa, 3, 22.0f, {30, 20, 24}},
    {"dead_tree", PropShapes::dead_tree, 3, 2.5f, {0.8f, 5, 0.8f}},
    {"drums", PropShapes::drums, 3, 1.8f, {2.4f, 2.5f, 2.4f}},
    {"crane", PropShapes::crane, 2, 5.0f, {4, 36, 4}},
    {"container", PropShapes::container, 5, 6.6f, {12, 2.6f, 2.5f}},
    {"cone", PropShapes::cone, 3, 4.0f, {1.0f, 0.9f, 1.0f}},
    {"concrete_block", PropShapes::concrete_block, 3, 3.5f, {6.4f, 1.0f, 1.0f}},
    {"sand_pile", PropShapes::sand_pile, 3, 6.5f, {8, 3.2f, 8}},
    {"girders", PropShapes::girders, 2, 5.5f, {10, 1.3f, 2.8f}},
    {"cabin", PropShapes::cabin, 2, 4.2f, {6.2f, 3.2f, 4.6f}},
    {"palm", PropShapes::palm, 3, 5.0f, {0.8f, 8, 0.8f}},
    {"umbrella", PropShapes::umbrella, 4, 2.6f, {0.3f, 2.6f, 0.3f}},
    {"beach_hut", PropShapes::beach_hut, 4, 3.0f, {3.4f, 4.9f, 3.6f}},
    {"lifeguard_tower", PropShapes::lifeguard_tower, 1, 3.5f, {3, 6.2f, 3}},
    {"lava_rock", PropShapes::lava_rock, 3, 5.0f, {5, 3.5f, 4.4f}},
    {"spikes", PropShapes::spikes, 3, 3.2f, {3.4f, 6, 3.4f}},
    {"warehouse", PropShapes::warehouse, 3, 18.0f, {30, 12, 18}},
    {"tank", PropShapes::tank, 3, 6.0f, {11, 10, 11}},
    {"tower_block", PropShapes::tower_block, 4, 14.0f, {18, 50, 18}},
    {"street_light", PropShapes::street_light, 2, 2.5f, {0.4f, 7.5f, 0.4f}},
    {"beacon", PropShapes::beacon, 2, 3.0f, {0.9f, 4.6f, 0.9f}},
    {"neon_sign", PropShapes::neon_sign, 4, 4.0f, {7, 8, 0.6f}},
    {"wreck", PropShapes::wreck, 4, 3.0f, {2.2f, 1.6f, 4.4f}},
    {"scrap_pile", PropShapes::scrap_pile, 4, 5.0f, {7, 3, 7}},
    {"light_tower", PropShapes::light_tower, 1, 3.0f, {2, 24, 2}},
    {"log_pile", PropShapes::log_pile, 2, 3.5f, {6, 2, 3}},
    {"grandstand", PropShapes::grandstand, 3, 14.0f, {24, 12, 8}},
};

// Linear scan with an exact, case-sensitive match; the pointer stays valid for the whole run
// because the table is static.
const PropKind* kind_of(const std::string& name) {
    for (const auto& k : kKinds)
        if (name == k.name) return &k;
    return nullptr;
}

// Moves the mesh out, so the index counts compared in meshes() have to be read before this runs. A
// mesh without vertices becomes null, which is how a kind without lamps ends up with no glow.
MeshPtr finished(Mesh& m, const std::string& name) {
    return m.vertices.empty() ? nullptr : share_named(std::move(m), name);
}
}  // namespace

bool PropLibrary::known(const std::string& kind) { return kind_of(kind) != nullptr; }

std::string PropLibrary::names() {
    std::string out;
    for (const auto& k : kKinds) out += std::string(out.empty() ? "\"" : ", \"") + k.name + "\"";
    return out;
}

int PropLibrary::variants(const std::string& kind) {
    const PropKind* k = kind_of(kind);
    return k ? k->variants : 0;
}

float PropLibrary::footprint(const std::string& kind) {
    const PropKind* k = kind_of(kind);
    return k ? k->footprint : 0.0f;
}

Vec3 PropLibrary::solid_size(const std::string& kind) {
    const PropKind* k = kind_of(kind);
    return k ? k->solid : Vec3(0);
}

const PropMeshes& PropLibrary::meshes(const std::string& kind, int variant) {
    static std::map<std::pair<std::string, int>, PropMeshes> cache;
    static const PropMeshes none;
    const PropKind* k = kind_of(kind);
    if (!k) return none;
    // Wraps negatives too, where % alone would stay below zero: with 3 variants, -1 gives (-1 + 3)
    // % 3 = 2, and 4 gives 1. Done before the key is made, so equal variants share one entry.
    variant = ((variant % k->variants) + k->variants) % k->variants;
    auto key = std::make_pair(kind, variant);
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    Mesh lit, glow, far, far_glow;
    MeshBuilder lb(lit), gb(glow), fb(far), fgb(far_glow);
    k->shape(lb, gb, variant);
    // Must be set before the second run, since shapes read it while building. The glow of that run
    // is dropped.
    fb.coarse = true;
    k->shape(fb, fgb, variant);
    const std::string name = kind + "_" + std::to_string(variant);
    // No far model where the coarse one saves nothing (a kind of boxes).
    if (far.indices.size() >= lit.indices.size()) far = Mesh();
    // Map entries do not move on later inserts, so the returned reference stays good.
    return cache[key] = PropMeshes{finished(lit, name), finished(glow, name + "_glow"), finished(far, name + "_far")};
}

}  // namespace sl
