/*
 * Shows money and total score in two panels that glide in from the right. start() reads both
 * numbers, stores the total back in the profile and sets the slide offset; fixed_update() turns
 * the screen size and that offset into rectangles, which on_gui() draws. The "update_money"
 * message re-reads the money only.
 */
#include "career/back_missions_s.hpp"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>

#include "foundation/money_text.hpp"
#include "foundation/screen_size.hpp"
#include "platform/gui/gui.hpp"
#include "platform/store/profile_store.hpp"

namespace sl {
namespace {
constexpr int score_keys = 30;
constexpr float slide_share = 20;

Vec2 centre(const Rect& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }

// Pins a sum beyond the 32-bit range to the nearest end instead of letting the cast change it.
std::int32_t to_int32(long long v) {
    return static_cast<std::int32_t>(std::clamp<long long>(v, std::numeric_limits<std::int32_t>::min(),
                                                           std::numeric_limits<std::int32_t>::max()));
}
}  // namespace

const MessageTable& back_missions_s::messages() const {
    static const MessageTable table{{"update_money", &back_missions_s::update_money}};
    return table;
}

long long back_missions_s::total_score() {
    long long sum = 0;
    for (int n = 0; n < score_keys; ++n) {
        const std::string text = profile().get_text("score_for_event" + std::to_string(n));
        long long v = 0;
        const auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), v);
        // The whole text must be a number: "12a" ends early and an overflowing one sets err, so
        // both are skipped.
        if (text.empty() || err != std::errc() || end != text.data() + text.size()) continue;
        // Limiting each value to 32 bits keeps the sum of 30 of them far inside long long.
        sum += std::clamp<long long>(v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
    }
    return sum;
}

void back_missions_s::start() {
    money = static_cast<float>(profile().get_int("money"));
    add_slide = static_cast<float>(screen_height(*this)) * 0.5f;
    const long long total = total_score();
    score = static_cast<float>(total);
    profile().set_int("total_score", to_int32(total));
    read_language();
}

void back_missions_s::update_money() { money = static_cast<float>(profile().get_int("money")); }

void back_missions_s::fixed_update() {
    const float w = static_cast<float>(screen_width(*this)), h = static_cast<float>(screen_height(*this));
    font_size = h / 1000;
    font_size2 = h / 1300;
    back_x = w - 0.4f * h + add_slide;
    back_y = 0.785f * h;
    back_width = 0.4f * h;
    back_height = 0.1f * h;
    back_x2 = w - 0.3f * h + add_slide;
    back_y2 = 0.954f * h;
    back_width2 = 0.3f * h;
    // A negative height runs upward from y: the tab reaches from 0.954h to 0.884h, just meeting
    // the panel's lower edge at 0.885h. centre() still gives the middle, 0.919h.
    back_height2 = -0.07f * h;
    back_xB = w - 0.4f * h + add_slide;
    back_yB = 0.21f * h;
    back_widthB = 0.4f * h;
    back_heightB = -0.1f * h;
    back_x2B = w - 0.3f * h + add_slide;
    back_y2B = 0.042f * h;
    back_width2B = 0.3f * h;
    back_height2B = 0.07f * h;
    // Takes off a twentieth of what is left, so the slide slows as it nears its place: at height
    // 1000 it goes 500, 475, 451.25.
    add_slide -= add_slide / slide_share;
}

void back_missions_s::draw_panel(Gui& gui, const Rect& back, const Rect& tab, const std::string& value,
                                 const char* title, const TextStyle& style) const {
    gui.color = Color{0.9f, 0.9f, 0.9f, 1};
    gui.draw_texture(back, text_back);
    gui.draw_texture(tab, text_back_upper);
    gui.color = Color{};
    const Vec2 c = centre(back), ct = centre(tab);
    gui.scale_about_pivot(font_size, font_size, c.x, c.y);
    gui.label(back, value, style);
    // Reset between the labels, or the title would also get the value's scale.
    gui.reset_matrix();
    gui.scale_about_pivot(font_size2, font_size2, ct.x, ct.y);
    gui.label(tab, title, style);
    gui.reset_matrix();
}

void back_missions_s::on_gui(Gui& gui) {
    gui.depth = 1000;
    draw_panel(gui, Rect{back_x, back_y, back_width, back_height}, Rect{back_x2, back_y2, back_width2, back_height2},
               std::to_string(static_cast<long long>(score)), pick("Total Score", "总分"), font);
    // Converting a float outside int's range is undefined, so it is limited first; 2.0e9 still
    // fits.
    const auto whole_money = static_cast<int>(std::clamp(money, -2.0e9f, 2.0e9f));
    draw_panel(gui, Rect{back_xB, back_yB, back_widthB, back_heightB},
               Rect{back_x2B, back_y2B, back_width2B, back_height2B}, convert_to_money(whole_money), pick("Money", "金币"),
               font2);
}

}  // namespace sl
