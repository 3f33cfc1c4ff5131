/*
 * Builds the road's meshes by sampling the centre line at distances along it and stepping sideways
 * along the right vector. The drawn road is a row of coloured strips, cut into pieces that each
 * have a near and a far version. The collider is a separate, plainer surface that merges rows
 * wherever the road is flat and straight enough. Both take their row count from row_count, so they
 * sample the same stretch in the same steps. The start markings are a further mesh, laid slightly
 * above the road.
 */
#include "content/road_mesh_builder.hpp"

#include <cmath>

#include "content/centre_line.hpp"
#include "content/mesh_builder.hpp"

namespace sl {
namespace {
enum Kind { kKerb, kAsphalt, kEdge, kDash };
constexpr float kLineWidth = 0.25f;
constexpr float kColliderMargin = 0.6f;  // the drivable surface reaches under the walls
// Raises the markings off the road so the two surfaces do not flicker through each other.
constexpr float kMarkingLift = 0.02f;

// Rounding down keeps the pattern regular below zero: with s = -0.5 and a block of 2 the block
// number is -1, whose remainder is -1, so testing for "not 0" counts it as odd.
bool odd_block(float s, float block) { return static_cast<long>(std::floor(s / block)) % 2 != 0; }
}  // namespace

// Lists the strips from the left edge to the right without gaps or overlaps. With a width of 12
// and a kerb of 0.6, the kerb runs from -6 to -5.4, asphalt to -5, the edge line to -4.75, and the
// three lanes share the 9.5 up to 4.75 before the right side mirrors the left.
std::vector<RoadMeshBuilder::Strip> RoadMeshBuilder::strips() const {
    const float half = road_.width * 0.5f, k = road_.kerb;
    const float a = -half + k + 0.4f + kLineWidth, b = -a;
    const float lane = (b - a) / 3.0f;
    std::vector<Strip> s;
    s.push_back({-half, -half + k, kKerb});
    s.push_back({-half + k, -half + k + 0.4f, kAsphalt});
    s.push_back({-half + k + 0.4f, a, kEdge});
    for (int i = 0; i < 3; ++i) {
        const float from = a + lane * static_cast<float>(i), to = from + lane;
        // A lane gives up half a line width on its inner sides, which leaves exactly the room the
        // dash between two lanes takes.
        s.push_back({i == 0 ? from : from + kLineWidth * 0.5f, i == 2 ? to : to - kLineWidth * 0.5f, kAsphalt});
        if (i < 2) s.push_back({to - kLineWidth * 0.5f, to + kLineWidth * 0.5f, kDash});
    }
    s.push_back({b, half - k - 0.4f, kEdge});
    s.push_back({half - k - 0.4f, half - k, kAsphalt});
    s.push_back({half - k, half, kKerb});
    return s;
}

// The gaps between dashes are painted in the asphalt colour, so the strip stays whole and the road
// has no holes.
Vec4 RoadMeshBuilder::strip_color(int kind, float s) const {
    switch (kind) {
        case kKerb: return odd_block(s, kerb_block) ? theme_.kerb_b : theme_.kerb_a;
        case kEdge: return theme_.marking;
        case kDash: return odd_block(s, dash_length) ? theme_.asphalt : theme_.marking;
        default: return theme_.asphalt;
    }
}

void RoadMeshBuilder::add_row(Mesh& piece, float s0, float s1) const {
    const TrackFrame f0 = line_.at(s0), f1 = line_.at(s1);
    MeshBuilder mb(piece);
    // The colour is taken at the middle of the row, away from its ends, where rounding could put
    // it in the neighbouring block.
    const float mid = (s0 + s1) * 0.5f;
    for (const Strip& st : strips()) {
        mb.quad(f0.position + f0.right * st.from, f1.position + f1.right * st.from, f1.position + f1.right * st.to,
                f0.position + f0.right * st.to, strip_color(st.kind, mid));
    }
}

// One quad across the road from each kept row edge to the next. A row edge
// is dropped where the quad over it stays flat and keeps both road edges
// within the tolerance of the drawn ones.
Mesh RoadMeshBuilder::surface(int rows, float step) const {
    const float reach = road_.width * 0.5f + kColliderMargin;
    std::vector<Vec3> left, right;
    // One more edge than there are rows, as the last row needs an end.
    for (int r = 0; r <= rows; ++r) {
        const TrackFrame f = line_.at(step * static_cast<float>(r));
        left.push_back(f.position - f.right * reach);
        right.push_back(f.position + f.right * reach);
    }
    const auto near_line = [](Vec3 p, Vec3 a, Vec3 b, float t) { return glm::distance(p, a + (b - a) * t) <= surface_tolerance; };
    const auto fits = [&](int from, int to) {
        // The plane goes through three corners of the merged quad, and the fourth must lie within
        // the tolerance of it. The skipped edges are then compared with the point at the same
        // fraction of the way: from 2 to 5, edge 3 is held against one third and edge 4 against
        // two thirds.
        const Vec3 n = glm::cross(left[to] - left[from], right[from] - left[from]);
        const float area = glm::length(n);
        // A zero area has no normal, so it is refused before the division that would need it.
        if (area <= 0 || std::abs(glm::dot(right[to] - left[from], n / area)) > surface_tolerance) return false;
        for (int m = from + 1; m < to; ++m) {
            const float t = static_cast<float>(m - from) / static_cast<float>(to - from);
            if (!near_line(left[m], left[from], left[to], t) || !near_line(right[m], right[from], right[to], t)) return false;
        }
        return true;
    };
    Mesh m;
    m.name = "road_surface";
    // Adds the left vertex, then the right, and returns the left one's index; the right one
    // follows at index + 1.
    const auto edge = [&](int r) {
        m.add_vertex(Vertex{left[static_cast<std::size_t>(r)], Vec3(0, 1, 0)});
        return m.add_vertex(Vertex{right[static_cast<std::size_t>(r)], Vec3(0, 1, 0)}) - 1;
    };
    std::uint32_t last = edge(0);
    for (int from = 0; from < rows;) {
        // Takes one row without testing it, so the loop moves on even where nothing can be merged,
        // then stretches the quad while the next edge still fits and the limit is not reached.
        int to = from + 1;
        while (to < rows && to - from < max_merged_rows && fits(from, to + 1)) ++to;
        // Must come before the triangles: the new pair directly follows the previous one, which
        // makes its indices last + 2 and last + 3.
        const std::uint32_t next = edge(to);
        m.add_triangle(last, last + 2, last + 3);
        m.add_triangle(last, last + 3, last + 1);
        last = next;
        from = to;
    }
    return m;
}

// Rounds to the nearest whole number of rows, with at least 3. Callers then divide the length by
// this count, so the rows cover the line exactly: 10.4 steps' worth becomes 10 slightly longer
// rows.
int RoadMeshBuilder::row_count() const {
    return std::max(3, static_cast<int>(std::lround(line_.length() / row_step)));
}

Mesh RoadMeshBuilder::collider() const {
    const int rows = row_count();
    return surface(rows, line_.length() / static_cast<float>(rows));
}

RoadMeshes RoadMeshBuilder::build() const {
    const int rows = row_count();
    const float step = line_.length() / static_cast<float>(rows);
    RoadMeshes out;
    // The last piece may be shorter. Pieces and far_pieces grow together, so the same index covers
    // the same stretch of road in both.
    for (int first = 0; first < rows; first += rows_per_piece) {
        const int last = std::min(rows, first + rows_per_piece);
        Mesh& piece = out.pieces.emplace_back();
        piece.name = "road";
        for (int r = first; r < last; ++r) add_row(piece, step * static_cast<float>(r), step * static_cast<float>(r + 1));
        // Far away the rows end where the kerb blocks do (the dashes are two
        // blocks long), so the colours stay where they were with fewer rows.
        Mesh& far = out.far_pieces.emplace_back();
        far.name = "road_far";
        const float begin = step * static_cast<float>(first), end = step * static_cast<float>(last);
        for (float s0 = begin; s0 < end;) {
            // Goes to the next kerb block boundary or the end of the piece. If s0 sits a rounding
            // error below a boundary, the small addition counts it as reached; otherwise the row
            // would have almost no length and the loop might stop advancing.
            const float s1 = std::min(end, (std::floor(s0 / kerb_block + 1e-3f) + 1) * kerb_block);
            add_row(far, s0, s1);
            s0 = s1;
        }
    }
    out.collider = collider();
    return out;
}

Mesh RoadMeshBuilder::start_markings(const std::vector<Vec2>& grid_slots) const {
    Mesh m;
    m.name = "start_markings";
    MeshBuilder mb(m);
    const Vec3 lift(0, kMarkingLift, 0);
    const float half = road_.width * 0.5f - road_.kerb;
    // Cutting down to a whole number makes the squares a little over 1 wide: a half width of 5.4
    // gives 10 squares of 1.08, which fill the space between the kerbs.
    const int squares = static_cast<int>(half * 2);
    const float size = half * 2 / static_cast<float>(squares);
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < squares; ++i) {
            // Row 0 ends at distance 0 and row 1 starts there, so the chequered band straddles the
            // start line and the centre line is asked for a negative distance.
            const float s0 = static_cast<float>(row) * size - size, s1 = s0 + size;
            const float x0 = -half + static_cast<float>(i) * size, x1 = x0 + size;
            const TrackFrame f0 = line_.at(s0), f1 = line_.at(s1);
            const Vec4 c = (row + i) % 2 ? Vec4(0.08f, 0.08f, 0.08f, 1) : Vec4(0.96f, 0.96f, 0.96f, 1);
            mb.quad(f0.position + f0.right * x0 + lift, f1.position + f1.right * x0 + lift,
                    f1.position + f1.right * x1 + lift, f0.position + f0.right * x1 + lift, c);
        }
    // Draws one flat quad between two distances along the road and two offsets across it.
    auto bar = [&](float s0, float s1, float x0, float x1) {
        const TrackFrame f0 = line_.at(s0), f1 = line_.at(s1);
        mb.quad(f0.position + f0.right * x0 + lift, f1.position + f1.right * x0 + lift,
                f1.position + f1.right * x1 + lift, f0.position + f0.right * x1 + lift, theme_.marking);
    };
    for (const Vec2& slot : grid_slots) {
        // A slot holds the distance along the road in x and the offset across it in y. For a slot
        // at (-8, 2) the front line runs from -5.4 to -5.1 along the road and from 0.2 to 3.8
        // across; the two side lines reach back to -10.2 and the rear stays open.
        const float s = slot.x, x = slot.y;
        bar(s + 2.6f, s + 2.9f, x - 1.8f, x + 1.8f);  // the line in front of the car
        bar(s - 2.2f, s + 2.6f, x - 1.8f, x - 1.55f);
        bar(s - 2.2f, s + 2.6f, x + 1.55f, x + 1.8f);
    }
    return m;
}

}  // namespace sl
