/*
 * Turns a track's centre line into a height field on a grid of square cells, then into meshes. The
 * constructor works in a fixed order: it sizes the grid, fills distance_ and derives height_ from
 * it. After that the const methods just read those arrays: point queries blend the four vertices
 * round a spot, while ground() builds one big mesh with normals and cuts it into tiles, some with
 * a coarser far model. Both arrays are row-major, at j * nx_ + i, with i along x and j along z.
 */
#include "content/terrain_builder.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "content/centre_line.hpp"

namespace sl {
namespace {
// Eases from 0 to 1 with a flat slope at both ends, so banks and colour changes begin and end
// without a crease. The edges must differ, as their difference is the divisor. smooth(0, 40, 10)
// has t = 0.25 and gives 0.0625 * 2.5 = 0.156.
float smooth(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

float lattice(int x, int z) {
    // Unsigned arithmetic wraps by definition, so negative coordinates and large products are fine
    // and a lattice point gets the same value on each call.
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(z) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

// Smooth value noise in [0, 1] with features about `size` units across.
float value_noise(float x, float z, float size) {
    const float fx = x / size, fz = z / size;
    // floor and not a bare cast, for negative coordinates: x = -10 with size 140 gives ix = -1 and
    // a fraction of 0.929. A cast would give 0 and a negative fraction, which smooth() would clamp
    // into a flat patch.
    const int ix = static_cast<int>(std::floor(fx)), iz = static_cast<int>(std::floor(fz));
    const float u = smooth(0, 1, fx - static_cast<float>(ix)), v = smooth(0, 1, fz - static_cast<float>(iz));
    const float a = lattice(ix, iz), b = lattice(ix + 1, iz), c = lattice(ix, iz + 1), d = lattice(ix + 1, iz + 1);
    return (a + (b - a) * u) * (1 - v) + (c + (d - c) * u) * v;
}
}  // namespace

// Keeps a reference to the theme, which must outlive the builder. In the Vec2 values here y holds
// the world's z.
TerrainBuilder::TerrainBuilder(const CentreLine& line, const TrackTheme& theme) : theme_(theme) {
    Vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (const Vec3& p : line.samples()) {
        lo = glm::min(lo, Vec2(p.x, p.z));
        hi = glm::max(hi, Vec2(p.x, p.z));
    }
    origin_ = lo - Vec2(margin);
    // Counts vertices, one more than cells. A track 400 wide gives (400 + 1300) / 20 = 85 cells
    // and 86 vertices, the last one 650 past the track.
    nx_ = static_cast<int>(std::ceil((hi.x - lo.x + 2 * margin) / cell)) + 1;
    nz_ = static_cast<int>(std::ceil((hi.y - lo.y + 2 * margin) / cell)) + 1;
    measure_distances(line);
    height_.resize(distance_.size());
    for (int j = 0; j < nz_; ++j)
        for (int i = 0; i < nx_; ++i) {
            const std::size_t k = static_cast<std::size_t>(j) * nx_ + i;
            height_[k] = shape(distance_[k], origin_.x + cell * static_cast<float>(i), origin_.y + cell * static_cast<float>(j));
        }
}

void TerrainBuilder::measure_distances(const CentreLine& line) {
    // Half the maximum, so that adding a step to a vertex not yet reached stays finite.
    const float far = std::numeric_limits<float>::max() * 0.5f;
    distance_.assign(static_cast<std::size_t>(nx_) * nz_, far);
    auto at = [&](int i, int j) -> float& { return distance_[static_cast<std::size_t>(j) * nx_ + i]; };
    // Exact distances next to the line, then a two-pass chamfer sweep for the rest.
    for (const Vec3& p : line.samples()) {
        // The margin keeps these offsets positive, so the casts round down. Distances are taken to
        // the sample points, for the five by five vertices round each.
        const int ci = static_cast<int>((p.x - origin_.x) / cell), cj = static_cast<int>((p.z - origin_.y) / cell);
        for (int j = std::max(0, cj - 2); j <= std::min(nz_ - 1, cj + 2); ++j)
            for (int i = std::max(0, ci - 2); i <= std::min(nx_ - 1, ci + 2); ++i) {
                const Vec2 v(origin_.x + cell * static_cast<float>(i), origin_.y + cell * static_cast<float>(j));
                at(i, j) = std::min(at(i, j), glm::length(v - Vec2(p.x, p.z)));
            }
    }
    const float diag = cell * 1.41421356f;
    // The first pass carries distances towards higher i and j, the second back again; each reads
    // neighbours its own loop order has already settled. Paths run along cells and diagonals, so
    // far values come out a little long: three cells across and one down from a vertex adds 28.3 +
    // 40 = 68.3, where the straight way is 63.2.
    for (int j = 0; j < nz_; ++j)
        for (int i = 0; i < nx_; ++i) {
            float& d = at(i, j);
            if (i > 0) d = std::min(d, at(i - 1, j) + cell);
            if (j > 0) d = std::min(d, at(i, j - 1) + cell);
            if (i > 0 && j > 0) d = std::min(d, at(i - 1, j - 1) + diag);
            if (i + 1 < nx_ && j > 0) d = std::min(d, at(i + 1, j - 1) + diag);
        }
    for (int j = nz_ - 1; j >= 0; --j)
        for (int i = nx_ - 1; i >= 0; --i) {
            float& d = at(i, j);
            if (i + 1 < nx_) d = std::min(d, at(i + 1, j) + cell);
            if (j + 1 < nz_) d = std::min(d, at(i, j + 1) + cell);
            if (i + 1 < nx_ && j + 1 < nz_) d = std::min(d, at(i + 1, j + 1) + diag);
            if (i > 0 && j + 1 < nz_) d = std::min(d, at(i - 1, j + 1) + diag);
        }
}

float TerrainBuilder::shape(float distance, float x, float z) const {
    const float beyond = distance - theme_.hills_from;
    if (beyond <= 0) return 0;
    // Sinks to -3 over 40 units. The bed passes sea_level, -0.6, where smooth() reaches 0.2, about
    // 11.5 units past hills_from; that is the shore.
    if (theme_.sea) return -3.0f * smooth(0, 40, beyond);
    const float rise = theme_.hills > 45 ? 60.0f : 160.0f;  // canyon walls rise fast
    // Between 0.45 and 1, so noise varies the hills but can't flatten them. With hills = 42 and
    // beyond = 80 the ease is 0.5 and the height 9.5 to 21.
    const float n = 0.45f + 0.55f * value_noise(x, z, 140.0f);
    return theme_.hills * smooth(0, rise, beyond) * n;
}

float TerrainBuilder::sample(const std::vector<float>& field, float x, float z) const {
    // Stopping just short of the last vertex keeps i + 1 inside the row. Points off the grid take
    // the value at its edge.
    const float fx = std::clamp((x - origin_.x) / cell, 0.0f, static_cast<float>(nx_ - 1) - 1e-3f);
    const float fz = std::clamp((z - origin_.y) / cell, 0.0f, static_cast<float>(nz_ - 1) - 1e-3f);
    const int i = static_cast<int>(fx), j = static_cast<int>(fz);
    const float u = fx - static_cast<float>(i), v = fz - static_cast<float>(j);
    auto at = [&](int a, int b) { return field[static_cast<std::size_t>(b) * nx_ + a]; };
    return (at(i, j) * (1 - u) + at(i + 1, j) * u) * (1 - v) + (at(i, j + 1) * (1 - u) + at(i + 1, j + 1) * u) * v;
}

// Blends all four corners of a cell, whereas the mesh splits it into two flat triangles, so inside
// a bumpy cell the two can differ slightly.
float TerrainBuilder::height_at(float x, float z) const { return sample(height_, x, z); }
float TerrainBuilder::road_distance(float x, float z) const { return sample(distance_, x, z); }

std::vector<TerrainTile> TerrainBuilder::ground() const {
    const Mesh all = grid();
    std::vector<TerrainTile> out;
    // The last row and column of tiles may be narrower: with 85 cells the tiles start at 0, 16, up
    // to 80, and the last is 5 cells wide.
    for (int j = 0; j + 1 < nz_; j += tile_cells)
        for (int i = 0; i + 1 < nx_; i += tile_cells) out.push_back(tile(all, i, j));
    return out;
}

TerrainTile TerrainBuilder::tile(const Mesh& grid, int i0, int j0) const {
    const int ci = std::min(tile_cells, nx_ - 1 - i0), cj = std::min(tile_cells, nz_ - 1 - j0);
    TerrainTile t;
    t.near.name = "terrain";
    t.far.name = "terrain_far";
    // Local vertex (i, j) of the tile, copied from the grid once per mesh.
    auto copier = [&](Mesh& m) {
        return [&m, &grid, this, i0, j0, ci, index = std::vector<std::uint32_t>(static_cast<std::size_t>((ci + 1) * (cj + 1)), UINT32_MAX)](
                   int i, int j) mutable {
            std::uint32_t& k = index[static_cast<std::size_t>(j * (ci + 1) + i)];
            // Vertices come with the normals of the whole grid, so shading runs on across tile
            // borders. Each mesh needs its own copier, since the indices differ.
            if (k == UINT32_MAX) k = m.add_vertex(grid.vertices[static_cast<std::size_t>(j0 + j) * nx_ + (i0 + i)]);
            return k;
        };
    };
    auto near = copier(t.near);
    for (int j = 0; j < cj; ++j)
        for (int i = 0; i < ci; ++i) {
            const std::uint32_t a = near(i, j), b = near(i, j + 1), c = near(i + 1, j + 1), d = near(i + 1, j);
            t.near.add_triangle(a, b, c);
            t.near.add_triangle(a, c, d);
        }
    // Merging two by two needs even sides. At least four cells a side means a merged cell touches
    // at most two edges of the tile, and those meet at a corner, which the fan below relies on.
    if (ci % 2 != 0 || cj % 2 != 0 || ci < 4 || cj < 4) return t;
    // How far the heights the far model leaves out lie from the lines it draws instead.
    auto h = [&](int i, int j) { return height_[static_cast<std::size_t>(j0 + j) * nx_ + (i0 + i)]; };
    float error = 0;
    // Both diagonals are measured because the fan may cut a cell along either.
    for (int j = 0; j < cj; j += 2)
        for (int i = 0; i < ci; i += 2)
            error = std::max({error, std::abs(h(i + 1, j) - (h(i, j) + h(i + 2, j)) * 0.5f),
                              std::abs(h(i, j + 1) - (h(i, j) + h(i, j + 2)) * 0.5f),
                              std::abs(h(i + 1, j + 1) - (h(i, j) + h(i + 2, j + 2)) * 0.5f),
                              std::abs(h(i + 1, j + 1) - (h(i + 2, j) + h(i, j + 2)) * 0.5f)});
    // An error of 0.4 gives 120 and stays at 150; 2.5 gives 750, past a fog_end of 700, so that
    // tile returns without far triangles.
    t.far_from = std::max(far_from, error * error_distance);
    if (t.far_from >= theme_.fog_end) return t;
    // Far: cells of two by two. A cell on the tile's edge keeps the middle
    // vertex of that edge and is fanned from a corner away from it.
    auto far = copier(t.far);
    auto add = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const Vec3 pa = t.far.vertices[a].position, pb = t.far.vertices[b].position, pc = t.far.vertices[c].position;
        // The sign of y depends on x and z alone, not on the slope. The ring runs round so that
        // its triangles would face down, and this swap turns them up.
        if (glm::cross(pb - pa, pc - pa).y >= 0) t.far.add_triangle(a, b, c);
        else t.far.add_triangle(a, c, b);
    };
    for (int j = 0; j < cj; j += 2)
        for (int i = 0; i < ci; i += 2) {
            // The cell's outline, corners and kept middles, round from (i, j).
            const bool low_j = j == 0, high_i = i + 2 == ci, high_j = j + 2 == cj, low_i = i == 0;
            struct Corner {
                int i, j;
                bool middle;
            };
            std::vector<Corner> ring;
            auto corner = [&](int a, int b) { ring.push_back({a, b, false}); };
            auto middle = [&](bool keep, int a, int b) {
                if (keep) ring.push_back({a, b, true});
            };
            corner(i, j);
            middle(low_j, i + 1, j);
            corner(i + 2, j);
            middle(high_i, i + 2, j + 1);
            corner(i + 2, j + 2);
            middle(high_j, i + 1, j + 2);
            corner(i, j + 2);
            middle(low_i, i, j + 1);
            // Fan from a corner with no kept middle on either side of it.
            const std::size_t n = ring.size();
            std::size_t from = 0;
            for (std::size_t k = 0; k < n; ++k)
                if (!ring[k].middle && !ring[(k + 1) % n].middle && !ring[(k + n - 1) % n].middle) {
                    from = k;
                    break;
                }
            const std::uint32_t hub = far(ring[from].i, ring[from].j);
            // Gives n - 2 triangles: two for an inner cell, three on an edge of the tile, four at
            // its corner.
            for (std::size_t k = 1; k + 1 < n; ++k) {
                const Corner& p = ring[(from + k) % n];
                const Corner& q = ring[(from + k + 1) % n];
                add(hub, far(p.i, p.j), far(q.i, q.j));
            }
        }
    return t;
}

Mesh TerrainBuilder::grid() const {
    Mesh m;
    m.name = "terrain";
    for (int j = 0; j < nz_; ++j)
        for (int i = 0; i < nx_; ++i) {
            const std::size_t k = static_cast<std::size_t>(j) * nx_ + i;
            const float x = origin_.x + cell * static_cast<float>(i), z = origin_.y + cell * static_cast<float>(j);
            const float t = smooth(20, 260, distance_[k]);
            Vec4 c = theme_.ground_near + (theme_.ground_far - theme_.ground_near) * t;
            const float tone = 0.88f + 0.24f * value_noise(x, z, 45.0f);
            c = Vec4(Vec3(c) * tone, 1);
            // Starts 0.4 above the water's surface, so a strip of wet sand shows along the shore.
            if (theme_.sea && height_[k] < -0.2f) c = Vec4(0.72f, 0.66f, 0.5f, 1);  // wet sand under the water
            m.add_vertex(Vertex{Vec3(x, height_[k], z), Vec3(0, 1, 0), Vec2(x, z), c});
        }
    for (int j = 0; j + 1 < nz_; ++j)
        for (int i = 0; i + 1 < nx_; ++i) {
            const auto a = static_cast<std::uint32_t>(j * nx_ + i), b = a + static_cast<std::uint32_t>(nx_);
            m.add_triangle(a, b, b + 1);
            m.add_triangle(a, b + 1, a + 1);
        }
    // Replaces the upright normals given above, and must run before tiles are cut from this mesh.
    m.recompute_normals();
    return m;
}

// One flat quad under the whole grid; ground higher than sea_level covers it.
Mesh TerrainBuilder::sea() const {
    Mesh m;
    if (!theme_.sea) return m;
    m.name = "sea";
    const float x0 = origin_.x, z0 = origin_.y;
    const float x1 = x0 + cell * static_cast<float>(nx_ - 1), z1 = z0 + cell * static_cast<float>(nz_ - 1);
    const Vec4 water(0.12f, 0.38f, 0.56f, 1);
    m.add_vertex(Vertex{Vec3(x0, sea_level, z0), Vec3(0, 1, 0), Vec2(0, 0), water});
    m.add_vertex(Vertex{Vec3(x0, sea_level, z1), Vec3(0, 1, 0), Vec2(0, 1), water});
    m.add_vertex(Vertex{Vec3(x1, sea_level, z1), Vec3(0, 1, 0), Vec2(1, 1), water});
    m.add_vertex(Vertex{Vec3(x1, sea_level, z0), Vec3(0, 1, 0), Vec2(1, 0), water});
    m.add_triangle(0, 1, 2);
    m.add_triangle(0, 2, 3);
    return m;
}

}  // namespace sl
