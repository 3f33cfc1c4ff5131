/*
 * Draws a career's money curve into a cairo image and writes it as a PNG. draw_career_plot() first
 * finds the largest amount in the races, which fixes the `axes` that the later steps use to turn
 * race numbers and money into pixels. Grid and legend go first, then the curve, then the marks for
 * losses and purchases, so later layers lie on top of earlier ones. Colour, font size and line
 * width are state of the shared context, and each step sets what it needs before it draws.
 */
#include "simulation/career_plot.hpp"

#include <algorithm>
#include <cmath>
#include <memory>

#include <cairo.h>

#include "foundation/money_text.hpp"
#include "simulation/career_record.hpp"

namespace sl {
namespace {
constexpr int width = 960, height = 540;
constexpr double left = 90, right = 30, top = 50, bottom = 60;

// Maps race numbers and money to the picture.
struct axes {
    int races;
    double top_money;
    // The plot is 960 - 90 - 30 = 840 wide, so race 5 of 10 lands at 90 + 0.5 * 840 = 510. The
    // max() avoids a division by zero when there are no races.
    double x(double race) const { return left + race / std::max(1, races) * (width - left - right); }
    // Cairo's y grows downwards, so money is subtracted from the base line: 0 lies at 480 and
    // top_money at 50.
    double y(double money) const { return height - bottom - money / top_money * (height - top - bottom); }
};

// A round step for about five grid lines up to `top`.
double grid_step(double top) {
    // Rounds a fifth of `top` up to 1, 2, 5 or 10 times a power of ten: 1080 gives raw 216 and
    // power 100, so the step is 500. `top` must be above zero for the logarithm.
    const double raw = top / 5;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0})
        if (raw <= m * power) return m * power;
    return 10 * power;
}

void text_at(cairo_t* cr, double x, double y, const std::string& s, double align = 0.5) {
    // `align` is the share of the text's width that lies left of x: 0 starts there, 0.5 centres, 1
    // ends there. Taking off x_bearing lines up the ink instead of the pen's origin.
    cairo_text_extents_t ext;
    cairo_text_extents(cr, s.c_str(), &ext);
    cairo_move_to(cr, x - ext.width * align - ext.x_bearing, y);
    cairo_show_text(cr, s.c_str());
}

void draw_axes(cairo_t* cr, const axes& a) {
    cairo_set_font_size(cr, 12);
    const double step = grid_step(a.top_money);
    for (double m = 0; m <= a.top_money + 1; m += step) {
        cairo_set_source_rgb(cr, 0.88, 0.88, 0.88);
        cairo_move_to(cr, left, a.y(m));
        cairo_line_to(cr, width - right, a.y(m));
        cairo_stroke(cr);
        cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
        text_at(cr, left - 8, a.y(m) + 4, convert_to_money(static_cast<int>(m)), 1.0);
    }
    // 30 races are labelled 0, 5, ... 30, but 31 races 0, 10, 20, 30, which keeps the numbers
    // apart.
    const int every = a.races > 30 ? 10 : 5;
    for (int r = 0; r <= a.races; r += every) text_at(cr, a.x(r), height - bottom + 18, std::to_string(r));
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_move_to(cr, left, top);
    cairo_line_to(cr, left, height - bottom);
    cairo_line_to(cr, width - right, height - bottom);
    cairo_stroke(cr);
    text_at(cr, (left + width - right) / 2, height - 18, "race");
}

// The colours repeat the values draw_career_plot() uses for the curve, the crosses and the price
// ticks; change them in both places.
void draw_legend(cairo_t* cr) {
    cairo_set_font_size(cr, 12);
    const double x = width - right - 330, y = top + 16;
    cairo_set_source_rgb(cr, 0.1, 0.35, 0.75);
    cairo_rectangle(cr, x, y - 8, 18, 3);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
    text_at(cr, x + 24, y - 3, "money after the race", 0);
    cairo_set_source_rgb(cr, 0.85, 0.1, 0.1);
    text_at(cr, x + 170, y - 3, "x lost", 0);
    cairo_set_source_rgb(cr, 0.1, 0.55, 0.2);
    text_at(cr, x + 220, y - 3, "- car price", 0);
}
}  // namespace

bool draw_career_plot(const std::vector<career_race>& races, std::uint64_t seed, const std::string& file) {
    // The floor of 1000 keeps the money scale above zero for an empty career.
    double top_money = 1000;
    for (const career_race& r : races)
        top_money = std::max({top_money, static_cast<double>(r.money_after), static_cast<double>(r.money_before),
                              static_cast<double>(r.car_price)});
    // The 8 percent of headroom keeps the highest point off the upper edge: 1000 becomes 1080.
    const axes a{static_cast<int>(races.size()), top_money * 1.08};
    // Cairo returns an error object instead of null, so a failure here turns up in the status of
    // the PNG write at the end.
    std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)> surface(
            cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height), cairo_surface_destroy);
    std::unique_ptr<cairo_t, void (*)(cairo_t*)> context(cairo_create(surface.get()), cairo_destroy);
    cairo_t* cr = context.get();
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_line_width(cr, 1);
    draw_axes(cr, a);
    draw_legend(cr);

    cairo_set_source_rgb(cr, 0.1, 0.35, 0.75);
    cairo_set_line_width(cr, 2);
    // The curve starts at x = 0 with the money before the first race; the result of races[k]
    // belongs at x = k + 1.
    if (!races.empty()) cairo_move_to(cr, a.x(0), a.y(races.front().money_before));
    for (std::size_t k = 0; k < races.size(); ++k) cairo_line_to(cr, a.x(static_cast<double>(k + 1)), a.y(races[k].money_after));
    cairo_stroke(cr);

    cairo_set_font_size(cr, 14);
    cairo_set_line_width(cr, 2);
    for (std::size_t k = 0; k < races.size(); ++k) {
        const career_race& r = races[k];
        const double x = a.x(static_cast<double>(k + 1)), y = a.y(r.money_after);
        if (!r.won()) {
            cairo_set_source_rgb(cr, 0.85, 0.1, 0.1);
            cairo_move_to(cr, x - 4, y - 4);
            cairo_line_to(cr, x + 4, y + 4);
            cairo_move_to(cr, x - 4, y + 4);
            cairo_line_to(cr, x + 4, y - 4);
            cairo_stroke(cr);
        }
        if (r.car_bought < 0) continue;
        // The purchase happens before race k + 1: between its two points.
        const double at = a.x(static_cast<double>(k) + 0.5);
        if (r.required_car) {
            cairo_set_source_rgb(cr, 0.1, 0.55, 0.2);
            cairo_move_to(cr, at - 8, a.y(r.car_price));
            cairo_line_to(cr, at + 8, a.y(r.car_price));
            cairo_stroke(cr);
        }
        cairo_set_source_rgb(cr, 0, 0, 0);
        text_at(cr, at, a.y(r.car_price) - 8, car_letter(r.car_bought));
    }

    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_font_size(cr, 16);
    text_at(cr, width / 2.0, 28, "Scrapline career money, seed " + std::to_string(seed) + " (" +
                                         std::to_string(races.size()) + " races)");
    cairo_surface_flush(surface.get());
    return cairo_surface_write_to_png(surface.get(), file.c_str()) == CAIRO_STATUS_SUCCESS;
}

}  // namespace sl
