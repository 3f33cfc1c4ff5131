/*
 * Draws a track file as a PNG: the mini map enlarged, with the driving direction, ramps and
 * barrels on top, a title line above and a legend below. TrackMapPicture::write loads the track,
 * builds the centre line and the MiniMap from it, and runs the drawing steps on one cairo context,
 * later ones covering earlier ones. MapFrame takes world positions to pixels through that same
 * MiniMap, which keeps the marks lined up with the road beneath them.
 */
#include "content/track_map_picture.hpp"

#include <algorithm>
#include <cairo.h>
#include <memory>
#include <stdexcept>

#include "content/centre_line.hpp"
#include "content/hazard_meshes.hpp"
#include "content/mini_map.hpp"
#include "content/track_loader.hpp"
#include "content/track_objects_builder.hpp"

namespace sl {
namespace {
constexpr double ramp_rgb[3] = {1.0, 0.55, 0.1};
constexpr double barrel_rgb[3] = {1.0, 0.88, 0.1};
// Used in the legend only. The start line itself comes from MiniMap::paint, so a change of its
// colour there has to be repeated here.
constexpr double start_rgb[3] = {0.95, 0.2, 0.15};
constexpr double arrow_rgb[3] = {0.3, 0.75, 1.0};

// World to pixels of the whole picture.
struct MapFrame {
    // A reference, so the MiniMap has to outlive the frame.
    const MiniMap& map;
    Vec2 pixel(Vec3 world) const {
        // to_picture answers in parts of the map's side, and the map is a square as wide as the
        // whole picture. The header strip is added afterwards, to y alone: (0.5, 0.25) becomes
        // (0.5 * width, 0.25 * width + header).
        const Vec2 p = map.to_picture(world) * static_cast<float>(TrackMapPicture::width);
        return Vec2(p.x, p.y + TrackMapPicture::header);
    }
    void line_to(cairo_t* cr, Vec3 world) const {
        const Vec2 p = pixel(world);
        cairo_line_to(cr, p.x, p.y);
    }
};

// Filling with preserve keeps the path for the outline, and the stroke then uses it up. The dark
// colour and line width stay set, so callers must choose a colour again before drawing text.
void fill_outlined(cairo_t* cr, const double* rgb) {
    cairo_set_source_rgb(cr, rgb[0], rgb[1], rgb[2]);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.05, 0.05, 0.05);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

// At its size, but never under 12 pixels a side.
void draw_ramps(cairo_t* cr, const MapFrame& m, const TrackData& t, const CentreLine& line, double pixels_per_unit) {
    for (const RampSpec& r : t.ramps) {
        const TrackFrame f = line.at_fraction(r.at);
        const Vec3 c = f.position + f.right * r.offset;
        // Both sides grow by the same factor, which keeps the ramp's shape. At 0.5 pixels per unit
        // a ramp of 8 by 10 has a short side of 4 pixels, so grow is 12 / 4 = 3 and it is drawn 12
        // by 15. Larger ramps keep a factor of 1.
        const float grow = static_cast<float>(std::max(1.0, 12.0 / (std::min(r.width, r.length) * pixels_per_unit)));
        const Vec3 w = f.right * (r.width * 0.5f * grow), l = f.forward * (r.length * 0.5f * grow);
        cairo_new_path(cr);
        // The corners go round the edge in order; swapping two neighbours would make the outline
        // cross itself.
        m.line_to(cr, c - w - l);
        m.line_to(cr, c + w - l);
        m.line_to(cr, c + w + l);
        m.line_to(cr, c - w + l);
        cairo_close_path(cr);
        fill_outlined(cr, ramp_rgb);
    }
}

void draw_barrels(cairo_t* cr, const MapFrame& m, const TrackData& t, const CentreLine& line, double pixels_per_unit) {
    const double radius = std::max(5.0, HazardMeshes::barrel_radius * pixels_per_unit);
    for (const auto& spot : TrackObjectsBuilder(t, line).barrel_spots()) {
        const Vec2 p = m.pixel(spot.first);
        // Without a fresh path, cairo_arc would draw a line from the current point to the start of
        // the circle.
        cairo_new_path(cr);
        cairo_arc(cr, p.x, p.y, radius, 0, 6.28319);
        fill_outlined(cr, barrel_rgb);
    }
}

// An arrow on the road just before the finish line, pointing the way the cars drive.
void draw_direction(cairo_t* cr, const MapFrame& m, const CentreLine& line, float road_width) {
    // The base lies 2.5 road widths before the end of the lap and the tip one width ahead of it.
    // On a road 22 wide that is 55 and 33 units short of the finish, so the arrow stays clear of
    // the start line.
    const TrackFrame f = line.at(line.length() - road_width * 2.5f);
    const Vec3 tip = f.position + f.forward * road_width, side = f.right * (road_width * 0.45f);
    cairo_new_path(cr);
    m.line_to(cr, tip);
    m.line_to(cr, f.position + side);
    m.line_to(cr, f.position - side);
    cairo_close_path(cr);
    fill_outlined(cr, arrow_rgb);
}

// Draws a swatch and its label, with y as the text's baseline, then moves x on to where the next
// entry starts. From x = 16, a label 100 wide leaves x at 16 + 24 + 100 + 28 = 168.
void legend_entry(cairo_t* cr, double& x, double y, const double* rgb, const char* text) {
    cairo_new_path(cr);
    cairo_rectangle(cr, x, y - 11, 16, 14);
    fill_outlined(cr, rgb);
    cairo_set_source_rgb(cr, 0.95, 0.95, 0.92);
    cairo_move_to(cr, x + 24, y);
    cairo_show_text(cr, text);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text, &e);
    x += 24 + e.x_advance + 28;
}
}  // namespace

void TrackMapPicture::write(const std::string& track_file, const std::string& png_file) {
    const TrackData t = TrackLoader::load_file(track_file);
    const CentreLine line(t.centre, t.bumps);
    const MiniMap map(line, t.road.width);
    const MapFrame m{map};
    // Measures the scale by projecting two points one unit apart along world z, which runs along
    // the picture's x. One number serves for both directions, so the map must not be stretched.
    const Vec2 a = map.to_picture(Vec3(0)), b = map.to_picture(Vec3(0, 0, 1));
    const double pixels_per_unit = static_cast<double>(b.x - a.x) * width;

    // Cairo reports a failed creation through an object in an error state, not a null pointer, and
    // drawing on it does nothing. The status tested at the end therefore covers these calls too.
    std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)> surface(
            cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height), cairo_surface_destroy);
    std::unique_ptr<cairo_t, void (*)(cairo_t*)> context(cairo_create(surface.get()), cairo_destroy);
    cairo_t* cr = context.get();
    cairo_set_source_rgb(cr, 0.2, 0.26, 0.22);
    cairo_paint(cr);

    // The HUD's own map picture, scaled up: the road at its width and the start line.
    cairo_save(cr);
    // Moved before scaling, so that the header counts in final pixels. The restore below matters
    // as much: MapFrame already gives pixels, and the marks would otherwise be scaled twice.
    cairo_translate(cr, 0, header);
    cairo_scale(cr, static_cast<double>(width) / MiniMap::picture_size, static_cast<double>(width) / MiniMap::picture_size);
    map.paint(cr);
    cairo_restore(cr);
    draw_direction(cr, m, line, t.road.width);
    draw_ramps(cr, m, t, line, pixels_per_unit);
    draw_barrels(cr, m, t, line, pixels_per_unit);

    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 22);
    cairo_set_source_rgb(cr, 0.95, 0.95, 0.92);
    cairo_move_to(cr, 16, 32);
    const std::string name = t.layout.empty() ? track_file : t.layout;
    cairo_show_text(cr, name.c_str());
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 15);
    // Adding 0.5 before the cut to int rounds to the nearest whole number: 1234.6 is shown as
    // 1235.
    const std::string facts = "lap " + std::to_string(static_cast<int>(line.length() + 0.5f)) + " units, road " +
                              std::to_string(static_cast<int>(t.road.width + 0.5f)) + " wide";
    cairo_text_extents_t e;
    // Measured with the font just set, so that the text can end 16 pixels from the right edge.
    cairo_text_extents(cr, facts.c_str(), &e);
    cairo_move_to(cr, width - 16 - e.x_advance, 32);
    cairo_show_text(cr, facts.c_str());

    // Shared by the four entries, each of which moves it to the right. The baseline is 30 pixels
    // below the square map.
    double x = 16;
    const double y = header + width + 30;
    legend_entry(cr, x, y, start_rgb, "start / finish");
    legend_entry(cr, x, y, arrow_rgb, "driving direction");
    legend_entry(cr, x, y, ramp_rgb, ("ramp (" + std::to_string(t.ramps.size()) + ")").c_str());
    // Counts single barrels, as t.barrels holds groups and its size would be too low.
    legend_entry(cr, x, y, barrel_rgb, ("barrel (" + std::to_string(TrackObjectsBuilder(t, line).barrel_spots().size()) + ")").c_str());

    cairo_surface_flush(surface.get());
    if (cairo_surface_write_to_png(surface.get(), png_file.c_str()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error(png_file + ": cannot write the PNG");
}

}  // namespace sl
