/*
 * Draws the garage's price badges at run time instead of loading them from image files. For each
 * of the five upgrade levels the price is turned into text and a paint function is registered
 * under a generated texture name. The garage items use the same naming function to find their
 * badge, so the two stay in step.
 */
#include "content/shop_textures.hpp"

#include <cairo.h>

#include "foundation/money_text.hpp"
#include "platform/core/engine.hpp"
#include "platform/render/render_system.hpp"
#include "platform/render/texture_library.hpp"

namespace sl {
namespace {
constexpr int badge_size = 128;

// A tag in the item's upper right corner with the price on it.
void paint_badge(cairo_t* cr, const std::string& text) {
    const double x = 62, y = 12, w = 60, h = 24, r = 6;
    // The four arcs run clockwise from the top right, a quarter turn each; cairo joins them with
    // the straight sides.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -1.5708, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, 1.5708);
    cairo_arc(cr, x + r, y + h - r, r, 1.5708, 3.1416);
    cairo_arc(cr, x + r, y + r, r, 3.1416, 4.7124);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 0.91, 0.70, 0.10);
    // Keeps the path after filling so the outline can be stroked along it.
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2.5);
    cairo_set_source_rgb(cr, 0.16, 0.08, 0.02);
    cairo_stroke(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    double size = 16;
    cairo_text_extents_t ext;
    // Shrinks the text from size 16 until it fits 52 units, stopping at 8 even if it is still
    // wider.
    for (;; size -= 1) {
        cairo_set_font_size(cr, size);
        cairo_text_extents(cr, text.c_str(), &ext);
        if (ext.width <= w - 8 || size <= 8) break;
    }
    // Subtracting the bearings centres the visible ink rather than the text's origin.
    cairo_move_to(cr, x + (w - ext.width) / 2 - ext.x_bearing, y + (h - ext.height) / 2 - ext.y_bearing);
    cairo_set_source_rgb(cr, 0.16, 0.08, 0.02);
    cairo_show_text(cr, text.c_str());
}
}  // namespace

// The number is used as an upgrade level, 0 to 4.
std::string ShopTextures::price_badge(int car) { return "garage/price" + std::to_string(car); }

void ShopTextures::register_price_badges(Engine& engine, const std::array<int, 5>& level_prices) {
    auto* render = engine.system<RenderSystem>();
    // Without a render system there is nothing to register with.
    if (!render) return;
    for (int k = 0; k < 5; ++k) {
        const std::string text = convert_to_money(level_prices[static_cast<std::size_t>(k)]);
        // The paint function owns a copy of the text, so it can run after this loop has ended.
        render->textures().register_generated(price_badge(k), badge_size, badge_size,
                                              [text](cairo_t* cr) { paint_badge(cr, text); });
    }
}

}  // namespace sl
