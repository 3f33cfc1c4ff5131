/*
 * Builds the hall and its five cars straight into a scene. The builder sets the light first, then
 * the shell, then a stand, lamp and sign per slot, and the cars last. The helpers bake world
 * positions into mesh vertices and leave the object transforms alone; the cars are the part placed
 * by transform, and the part handed back. Floor level is y = 0, cars stand along z = 0, and the
 * camera looks at them from negative z towards the wall.
 */
#include "content/showroom_builder.hpp"

#include <string>

#include "content/car_builder.hpp"
#include "content/mesh_builder.hpp"
#include "platform/core/object.hpp"
#include "platform/core/scene.hpp"
#include "platform/render/light.hpp"
#include "platform/render/mesh_renderer.hpp"

namespace sl {
namespace {
constexpr float wall_z = 9.0f;
constexpr float lamp_height = 7.5f;
const Vec4 floor_colour{0.16f, 0.17f, 0.19f, 1};
const Vec4 wall_colour{0.30f, 0.27f, 0.24f, 1};
const Vec4 steel{0.42f, 0.44f, 0.48f, 1};
const Vec4 amber{1.0f, 0.72f, 0.2f, 1};

MeshRenderer& solid(Scene& s, const char* name, Mesh&& mesh, Material m, bool shadows) {
    auto& r = s.create(name).add<MeshRenderer>(share_named(std::move(mesh), name), std::move(m));
    r.cast_shadows = shadows;
    return r;
}

Material lit(float specular, Pattern pattern = Pattern::None) {
    Material m(MaterialKind::Lit, Color{1, 1, 1, 1});
    m.specular = specular;
    m.pattern = pattern;
    m.pattern_scale = 0.5f;
    m.pattern_strength = 0.12f;
    return m;
}

void look(Scene& s) {
    auto& rs = s.create("render_settings").add<RenderSettings>();
    rs.ambient = Color{0.36f, 0.34f, 0.33f, 1};
    rs.fog = false;
    rs.sky_top = rs.sky_horizon = rs.sky_bottom = Color{0.06f, 0.06f, 0.07f, 1};
    Object& sun = s.create("sun");
    sun.transform.set_rotation(rot::euler(Vec3(58, 20, 0)));
    auto& light = sun.add<Light>();
    light.color = Color{1.0f, 0.93f, 0.82f, 1};
    light.intensity = 1.05f;
    light.shadows = true;
    light.shadow_distance = 40;
}

// Floor, back wall with pillars, a strip of amber along its foot and the sign.
void hall(Scene& s, float from_x, float to_x) {
    // Twenty units are added past each end so the edges stay away from the end cars: a row from 0
    // to 28 gives mid 14 and span 68, from -20 to 48.
    const float mid = (from_x + to_x) / 2, span = to_x - from_x + 40;
    Mesh floor;
    MeshBuilder(floor).box(place(Vec3(mid, -0.25f, 0), Vec3(0), Vec3(span, 0.5f, 2 * wall_z + 20)), floor_colour);
    solid(s, "showroom_floor", std::move(floor), lit(0.5f, Pattern::Checker), false);

    Mesh wall;
    MeshBuilder b(wall);
    b.box(place(Vec3(mid, 6, wall_z + 0.5f), Vec3(0), Vec3(span, 12, 1)), wall_colour);
    b.box(place(Vec3(mid, 0.2f, wall_z - 0.1f), Vec3(0), Vec3(span, 0.4f, 0.3f)), amber);
    b.box(place(Vec3(mid, 9.6f, wall_z - 0.2f), Vec3(0), Vec3(span, 0.5f, 0.5f)), steel);
    // Pillars stand on the car slots plus one more at each end: -7 to 35 for a row, and -7, 0 and
    // 7 for a single stand.
    for (float x = from_x - ShowroomBuilder::car_spacing; x <= to_x + ShowroomBuilder::car_spacing; x += ShowroomBuilder::car_spacing)
        b.box(place(Vec3(x, 5, wall_z - 0.3f), Vec3(0), Vec3(0.8f, 10, 0.8f)), steel);
    solid(s, "showroom_wall", std::move(wall), lit(0.15f, Pattern::Noise), false);
}

// The game's sign on the wall: a picture on a flat board.
void sign(Scene& s, float x) {
    Mesh board;
    // The board hangs 0.35 in front of the wall face and fits between two pillars: centred at 3.5
    // it covers 0.5 to 6.5, while the 0.8 wide pillars at 0 and 7 end at 0.4 and begin at 6.6.
    const float w = 6.0f, h = 1.5f, y = 5.3f, z = wall_z - 0.35f;
    const Vec3 corners[4] = {{x - w / 2, y + h / 2, z}, {x + w / 2, y + h / 2, z}, {x + w / 2, y - h / 2, z}, {x - w / 2, y - h / 2, z}};
    const Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int k = 0; k < 4; ++k) board.add_vertex(Vertex{corners[k], Vec3(0, 0, -1), uv[k], Vec4(1)});
    board.add_triangle(0, 1, 2);
    board.add_triangle(0, 2, 3);
    Material m(MaterialKind::Unlit, Color{1, 1, 1, 1});
    m.main_texture = "ui/shop_sign";
    m.double_sided = true;
    solid(s, "showroom_sign", std::move(board), m, false);
}

// A hanging lamp over a stand, its cone of light and the pool on the floor.
void lamp(Scene& s, float x) {
    Mesh housing;
    MeshBuilder(housing).cylinder(place(Vec3(x, lamp_height, 0)), 0.6f, 0.25f, 0.5f, 16, steel);
    MeshBuilder(housing).cylinder(place(Vec3(x, lamp_height + 0.5f, 0)), 0.05f, 0.05f, 4, 6, steel);
    solid(s, "showroom_lamp", std::move(housing), lit(0.6f), false);
    Mesh cone;
    // The height is reduced by the 0.02 lift so the cone still ends exactly at the lamp.
    MeshBuilder(cone).cylinder(place(Vec3(x, 0.02f, 0)), 3.2f, 0.55f, lamp_height - 0.02f, 24, Vec4(1));
    solid(s, "showroom_beam", std::move(cone), Material(MaterialKind::Additive, Color{1, 0.9f, 0.7f, 0.07f}), false);
    Mesh pool;
    // The pool is wider than the stand's 3.08 rim, so a lit ring shows around it. It lies just
    // above the floor and below the foot of the cone, so the surfaces do not coincide.
    MeshBuilder(pool).cylinder(place(Vec3(x, 0.005f, 0)), 3.3f, 3.3f, 0.01f, 32, Vec4(1));
    solid(s, "showroom_pool", std::move(pool), Material(MaterialKind::Additive, Color{1, 0.86f, 0.6f, 0.16f}), false);
}

void stand(Scene& s, float x) {
    Mesh disc;
    MeshBuilder(disc).cylinder(place(Vec3(x, 0, 0)), 3.0f, 2.9f, 0.12f, 40, Vec4(0.24f, 0.25f, 0.28f, 1));
    MeshBuilder(disc).cylinder(place(Vec3(x, 0, 0)), 3.08f, 3.08f, 0.06f, 40, amber);
    solid(s, "showroom_stand", std::move(disc), lit(0.7f), false);
}
}  // namespace

Vec3 ShowroomBuilder::camera_position(float car_x) { return Vec3(car_x, 3.2f, -11.5f); }
Vec3 ShowroomBuilder::camera_euler() { return Vec3(9, 0, 0); }

std::array<ObjRef, 5> ShowroomBuilder::build(Scene& s, bool in_a_row) {
    const float last = in_a_row ? 4 * car_spacing : 0;
    look(s);
    hall(s, 0, last);
    // The small margin keeps rounding in the summed x from losing the last stand; with last = 0
    // the loop runs once.
    for (float x = 0; x <= last + 0.01f; x += car_spacing) {
        stand(s, x);
        lamp(s, x);
        sign(s, x + car_spacing / 2);
    }
    std::array<ObjRef, 5> cars;
    for (int k = 0; k < 5; ++k) {
        Object& car = CarBuilder::showroom_car(s, "car_mesh" + std::to_string(k + 1), k);
        const float x = in_a_row ? k * car_spacing : 0;
        // 0.12 is the height of the stand's disc, so the two must change together; the ride height
        // of each body is added on top.
        car.transform.set_position(Vec3(x, 0.12f + CarBuilder::ride_height(CarBodyCatalog::player(k)), 0));
        car.transform.set_rotation(rot::euler(Vec3(0, 145, 0)));
        cars[static_cast<std::size_t>(k)] = car.ref();
    }
    return cars;
}

}  // namespace sl
