/*
 * Draws the plants in code. Two tables pair each kind's name with the function that draws it: flat
 * cards made of coloured triangles, and solid standing plants made with MeshBuilder. The lookups,
 * the name lists and the mesh builders all read these tables, so a new row is enough to make a
 * kind known and listed. A mesh is built on the first request for its kind, scaled to its size in
 * the world, and shared from then on.
 */
#include "content/plant_meshes.hpp"

#include <map>
#include <memory>

#include "content/mesh_builder.hpp"

namespace sl {
namespace {
Vec4 rgb(float r, float g, float b) { return Vec4(r, g, b, 1); }

// The shapes below are drawn a unit tall; plants stand this high, so they
// show over the walls from the chase camera.
constexpr float kCardSize = 2.0f;
// Applies to every standing shape alike: a point drawn at height 1 ends up at 1.3.
constexpr float kStandingSize = 1.3f;

// Cards are lit from above whichever way they face.
void blade(Mesh& m, Vec2 base, float half_width, Vec2 tip, Vec4 root, Vec4 top) {
    // The index is taken before the vertices go in, because the mesh may already hold other parts
    // of the plant. Giving the two lower corners one colour and the tip another makes the blade
    // shade from root to top.
    const auto i = static_cast<std::uint32_t>(m.vertices.size());
    const Vec3 up(0, 1, 0);
    m.add_vertex(Vertex{Vec3(base.x - half_width, base.y, 0), up, Vec2(0), root});
    m.add_vertex(Vertex{Vec3(tip.x, tip.y, 0), up, Vec2(0), top});
    m.add_vertex(Vertex{Vec3(base.x + half_width, base.y, 0), up, Vec2(0), root});
    m.add_triangle(i, i + 1, i + 2);
}

// A flat blossom: a diamond of two triangles around `centre`.
void blossom(Mesh& m, Vec2 centre, float r, Vec4 petals) {
    // The corners go left, top, right, bottom, and the two triangles share the left-right line.
    // The lower point is pulled in to 0.8 r: with r 0.2 around 0.98 the blossom runs from 0.82 to
    // 1.18.
    const auto i = static_cast<std::uint32_t>(m.vertices.size());
    const Vec3 up(0, 1, 0);
    for (Vec2 d : {Vec2(-r, 0), Vec2(0, r), Vec2(r, 0), Vec2(0, -r * 0.8f)})
        m.add_vertex(Vertex{Vec3(centre + d, 0), up, Vec2(0), petals});
    m.add_triangle(i, i + 1, i + 2);
    m.add_triangle(i, i + 2, i + 3);
}

using CardShape = void (*)(Mesh&);

void flower(Mesh& m, Vec4 petals) {
    const Vec4 stem = rgb(0.25f, 0.5f, 0.18f), leaf = rgb(0.3f, 0.55f, 0.2f);
    // The stem leans to x 0.05, and the blossom is centred on that same x; move them together.
    blade(m, {0, 0}, 0.05f, {0.05f, 0.95f}, stem, stem);
    blade(m, {-0.05f, 0}, 0.12f, {-0.4f, 0.45f}, leaf, leaf * Vec4(1.2f, 1.2f, 1.1f, 1));
    blade(m, {0.05f, 0}, 0.12f, {0.38f, 0.38f}, leaf, leaf * Vec4(1.2f, 1.2f, 1.1f, 1));
    blossom(m, {0.05f, 0.98f}, 0.2f, petals);
}

void tuft(Mesh& m, Vec4 root, Vec4 top, float height, int blades) {
    for (int k = 0; k < blades; ++k) {
        // Runs from -0.5 at the left blade to 0.5 at the right. A single blade gets 0, which also
        // avoids dividing by zero.
        const float t = blades > 1 ? static_cast<float>(k) / static_cast<float>(blades - 1) - 0.5f : 0.0f;
        // Outer blades are up to 35% shorter, and every second one is raised by 10% for an uneven
        // top. Five blades of height 0.8 come out at 0.52, 0.74, 0.8, 0.74 and 0.52.
        const float h = height * (1.0f - 0.35f * std::abs(t) * 2.0f + 0.1f * static_cast<float>(k % 2));
        blade(m, {t * 0.4f, 0}, 0.07f, {t * 1.1f, h}, root, top);
    }
}

// Lambdas without captures convert to plain function pointers, so a row cannot carry extra state.
// The names are also used to build template names, and the order of rows is the order of
// card_kinds.
const std::pair<const char*, CardShape> kCards[] = {
    {"flower_red", [](Mesh& m) { flower(m, rgb(0.9f, 0.15f, 0.12f)); }},
    {"flower_yellow", [](Mesh& m) { flower(m, rgb(1.0f, 0.85f, 0.15f)); }},
    {"flower_white", [](Mesh& m) { flower(m, rgb(0.95f, 0.95f, 0.9f)); }},
    {"flower_blue", [](Mesh& m) { flower(m, rgb(0.35f, 0.45f, 0.95f)); }},
    {"grass_tuft", [](Mesh& m) { tuft(m, rgb(0.2f, 0.4f, 0.12f), rgb(0.45f, 0.65f, 0.22f), 0.8f, 5); }},
    {"dune_grass", [](Mesh& m) { tuft(m, rgb(0.55f, 0.55f, 0.3f), rgb(0.85f, 0.82f, 0.55f), 1.2f, 6); }},
    {"dry_shrub",
     [](Mesh& m) {
         const Vec4 wood = rgb(0.45f, 0.33f, 0.2f), twig = rgb(0.7f, 0.58f, 0.38f);
         for (int k = 0; k < 7; ++k) {
             // Twigs start close together and fan out to x -0.8 and 0.8; the middle one reaches
             // 0.9, the outermost 0.55.
             const float t = static_cast<float>(k) / 6.0f - 0.5f;
             blade(m, {t * 0.2f, 0}, 0.06f, {t * 1.6f, 0.55f + 0.35f * (1 - std::abs(t) * 2)}, wood, twig);
         }
     }},
    {"weed",
     [](Mesh& m) {
         tuft(m, rgb(0.28f, 0.36f, 0.14f), rgb(0.5f, 0.55f, 0.22f), 0.7f, 4);
         // The stalk has to clear the tuft, whose tallest blade is about 0.69, for the blossom to
         // show above it.
         blade(m, {0.1f, 0}, 0.03f, {0.15f, 1.0f}, rgb(0.3f, 0.45f, 0.15f), rgb(0.3f, 0.45f, 0.15f));
         blossom(m, {0.15f, 1.02f}, 0.12f, rgb(0.95f, 0.8f, 0.1f));
     }},
    {"fern",
     [](Mesh& m) {
         const Vec4 root = rgb(0.1f, 0.3f, 0.1f), top = rgb(0.25f, 0.5f, 0.18f);
         // The fronds droop towards the sides: 0.9 high in the middle, 0.63 at the outer tips.
         for (float x : {-0.9f, -0.45f, 0.0f, 0.45f, 0.9f}) blade(m, {x * 0.2f, 0}, 0.16f, {x, 0.9f - std::abs(x) * 0.3f}, root, top);
     }},
    {"scorched_shrub",
     [](Mesh& m) {
         const Vec4 coal = rgb(0.12f, 0.1f, 0.1f), ember = rgb(0.8f, 0.3f, 0.08f);
         for (int k = 0; k < 5; ++k) {
             const float t = static_cast<float>(k) / 4.0f - 0.5f;
             blade(m, {t * 0.2f, 0}, 0.06f, {t * 1.3f, 0.7f - std::abs(t) * 0.4f}, coal, ember);
         }
     }},
};

using StandingShape = void (*)(MeshBuilder&);

// Same layout as kCards, so the same lookups serve both, but these functions draw through a
// builder.
const std::pair<const char*, StandingShape> kStanding[] = {
    {"cactus",
     [](MeshBuilder& b) {
         const Vec4 green = rgb(0.3f, 0.5f, 0.22f);
         b.cylinder(place({0, 0, 0}), 0.28f, 0.22f, 2.4f, 6, green);
         // The turn of -90 about Z lays the arm along X. Its length of 0.6 takes it to where the
         // upright piece below starts, so the two numbers belong together.
         b.cylinder(place({0, 1.0f, 0}, {0, 0, -90}), 0.16f, 0.16f, 0.6f, 5, green);
         b.cylinder(place({0.6f, 0.9f, 0}), 0.16f, 0.13f, 0.9f, 5, green);
     }},
    {"barrel_cactus",
     [](MeshBuilder& b) {
         b.sphere(place({0, 0.4f, 0}, {}, {0.5f, 0.5f, 0.5f}), 3, 7, rgb(0.32f, 0.5f, 0.25f));
         b.cylinder(place({0, 0.82f, 0}), 0.12f, 0.05f, 0.15f, 5, rgb(0.95f, 0.4f, 0.5f));
     }},
    {"agave",
     [](MeshBuilder& b) {
         // Five leaves at 72 degrees make the full circle, each leaning by 28; another count needs
         // another angle.
         for (int k = 0; k < 5; ++k)
             b.frustum(place({0, 0, 0}, {28, static_cast<float>(k) * 72, 0}), {0.3f, 0.1f}, {0.02f, 0.02f}, 1.1f,
                       rgb(0.4f, 0.55f, 0.45f));
     }},
    {"stone",
     [](MeshBuilder& b) { b.sphere(place({0, 0.2f, 0}, {10, 30, 0}, {0.6f, 0.4f, 0.5f}), 2, 5, rgb(0.5f, 0.48f, 0.45f)); }},
    {"stump",
     [](MeshBuilder& b) { b.cylinder(place({0, 0, 0}), 0.35f, 0.3f, 0.5f, 7, rgb(0.36f, 0.25f, 0.16f)); }},
};

// Gives the names quoted and separated by commas, ready to print, such as "cactus",
// "barrel_cactus" and so on; the comma goes before each name but the first.
template <class Table>
std::string names_of(const Table& table) {
    std::string out;
    for (const auto& [name, shape] : table) out += std::string(out.empty() ? "\"" : ", \"") + name + "\"";
    return out;
}

template <class Table>
std::vector<std::string> kinds_of(const Table& table) {
    std::vector<std::string> out;
    for (const auto& [name, shape] : table) out.emplace_back(name);
    return out;
}

// The return type is taken from the table, so one search gives either kind of function pointer. An
// unknown kind gives null, which is how known_card and known_standing tell.
template <class Table>
auto shape_of(const Table& table, const std::string& kind) -> decltype(table[0].second) {
    for (const auto& [name, shape] : table)
        if (kind == name) return shape;
    return nullptr;
}

// Runs `make` only when the kind is not in the cache yet. Cards and standing plants get the same
// "plant_" prefix on the mesh name, so a kind used in both tables would produce one name for two
// meshes.
MeshPtr cached(std::map<std::string, MeshPtr>& cache, const std::string& kind, Mesh (*make)(const std::string&)) {
    auto it = cache.find(kind);
    if (it != cache.end()) return it->second;
    return cache[kind] = share_named(make(kind), "plant_" + kind);
}
}  // namespace

bool PlantMeshes::known_card(const std::string& kind) { return shape_of(kCards, kind) != nullptr; }
bool PlantMeshes::known_standing(const std::string& kind) { return shape_of(kStanding, kind) != nullptr; }
std::vector<std::string> PlantMeshes::card_kinds() { return kinds_of(kCards); }
std::vector<std::string> PlantMeshes::standing_kinds() { return kinds_of(kStanding); }
std::string PlantMeshes::card_names() { return names_of(kCards); }
std::string PlantMeshes::standing_names() { return names_of(kStanding); }

MeshPtr PlantMeshes::card(const std::string& kind) {
    // Tested first because the builder below calls the function it finds without checking for
    // null.
    if (!known_card(kind)) return nullptr;
    static std::map<std::string, MeshPtr> cache;
    return cached(cache, kind, [](const std::string& k) {
        Mesh unit, m;
        shape_of(kCards, k)(unit);
        m.append(unit, glm::scale(Mat4(1.0f), Vec3(kCardSize)));
        return m;
    });
}

MeshPtr PlantMeshes::standing(const std::string& kind) {
    if (!known_standing(kind)) return nullptr;
    static std::map<std::string, MeshPtr> cache;
    return cached(cache, kind, [](const std::string& k) {
        Mesh upright;
        MeshBuilder b(upright);
        // The builder writes into `upright`, so the shape must be drawn before it is copied,
        // scaled, into `sized`.
        shape_of(kStanding, k)(b);
        Mesh sized;
        sized.append(upright, glm::scale(Mat4(1.0f), Vec3(kStandingSize)));
        // Done last, on the plant at its final size, with the pitch that standing plants share.
        return upright_under_turn(sized, Vec3(standing_pitch, 0, 0));
    });
}

}  // namespace sl
