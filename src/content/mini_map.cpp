/*
 * Fits the track's centre line into a square and draws it as a small map. The constructor settles
 * the square's corner and side first, since `to_picture` divides by them, then derives the HUD's
 * numbers and the outline. `paint` uses just the stored outline and changes nothing, so it can be
 * called repeatedly.
 */
#include "content/mini_map.hpp"

#include <algorithm>
#include <cairo.h>
#include <limits>

#include "content/centre_line.hpp"

namespace sl {

MiniMap::MiniMap(const CentreLine& line, float road_width) : road_width_(road_width) {
    // Starts inside out, so the first sample sets both corners.
    Vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (const Vec3& p : line.samples()) {
        lo = glm::min(lo, Vec2(p.x, p.z));
        hi = glm::max(hi, Vec2(p.x, p.z));
    }
    // The course fills the frame: its longer side edge to edge but for the road and its border.
    side_ = std::max(hi.x - lo.x, hi.y - lo.y) * 1.03f + road_width * 1.2f;
    const Vec2 centre = (lo + hi) * 0.5f;
    // Centred, so the course's shorter side gets equal space on both sides.
    min_ = centre - Vec2(side_ * 0.5f);
    // u = (z - min z) / side, v = (x - min x) / side, reached through the HUD's formula.
    const float k = picture_factor / (screen_factor * side_);
    // Times H × 0.0023 this factor gives H × 0.25 / side, the picture's own scale.
    calibration_.scales = Vec2(k, k);
    // The axes cross over: the map's x starts from the lowest world z, kept in `min_.y`.
    calibration_.start_coords = Vec2(-min_.y * k, -min_.x * k);
    for (std::size_t i = 0; i < line.samples().size(); i += 2) outline_.push_back(to_picture(line.samples()[i]));
    const TrackFrame f = line.at(0);
    // The bar is two road widths long and sticks out on both sides.
    start_a_ = to_picture(f.position - f.right * road_width);
    start_b_ = to_picture(f.position + f.right * road_width);
}

Vec2 MiniMap::to_picture(Vec3 world) const { return Vec2((world.z - min_.y) / side_, (world.x - min_.x) / side_); }

void MiniMap::paint(cairo_t* cr) const {
    const double size = picture_size;
    cairo_save(cr);
    cairo_new_path(cr);
    const double r = size * 0.08;
    cairo_arc(cr, size - r, r, r, -1.5708, 0);
    cairo_arc(cr, size - r, size - r, r, 0, 1.5708);
    cairo_arc(cr, r, size - r, r, 1.5708, 3.14159);
    cairo_arc(cr, r, r, r, 3.14159, 4.71239);
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, 0.05, 0.06, 0.08, 0.45);
    cairo_fill(cr);

    cairo_new_path(cr);
    for (std::size_t i = 0; i < outline_.size(); ++i) {
        const Vec2 p = outline_[i] * static_cast<float>(size);
        if (i == 0)
            cairo_move_to(cr, p.x, p.y);
        else
            cairo_line_to(cr, p.x, p.y);
    }
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    const double road = std::max(4.0, road_width_ / side_ * size);
    cairo_set_line_width(cr, road + 4);
    cairo_set_source_rgba(cr, 0.02, 0.02, 0.03, 0.9);
    // Keeps the path, so the narrower light stroke runs over the dark one and leaves a border of 2
    // pixels each side.
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, road);
    cairo_set_source_rgba(cr, 0.92, 0.92, 0.9, 0.95);
    cairo_stroke(cr);

    // The start line: a short bar across the road at the finish.
    const Vec2 a = start_a_ * static_cast<float>(size), b = start_b_ * static_cast<float>(size);
    cairo_set_line_width(cr, road * 0.6);
    cairo_set_source_rgba(cr, 0.95, 0.2, 0.15, 1);
    cairo_move_to(cr, a.x, a.y);
    cairo_line_to(cr, b.x, b.y);
    cairo_stroke(cr);
    cairo_restore(cr);
}

}  // namespace sl
