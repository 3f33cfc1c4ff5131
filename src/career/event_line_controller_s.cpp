/*
 * Keeps the event list's scroll position and selection, and draws the info panel of the selected
 * event. Each fixed step hands every row the event it shows, updates the arrows and the highlight
 * flags, and lays out the panel. A row sets `selected_line` and then sends "change", which
 * rebuilds the texts and restarts the fade. The arrows send "scroll_up" and "scroll_down", which
 * also move the scroll bar's knob, while the bar answers through "set_upper_line". Both routes
 * store `upper_line` in the profile, from which start() restores it.
 */
#include "career/event_line_controller_s.hpp"

#include <algorithm>

#include "career/event_catalogue.hpp"
#include "career/event_line_s.hpp"
#include "foundation/clamped_read.hpp"
#include "foundation/screen_size.hpp"
#include "foundation/text_size.hpp"
#include "platform/core/object.hpp"
#include "platform/core/scene.hpp"
#include "platform/gui/gui.hpp"
#include "platform/store/profile_store.hpp"
#include "foundation/scene_helpers.hpp"

namespace sl {
namespace {
// Steps 1 to 9 after a selection raise alpha by 0.1 each to about 0.9; the tenth sets it to
// exactly 1, so float error cannot leave the panel slightly transparent.
constexpr int fade_steps = 9;
constexpr float fade_per_step = 0.1f;

// Only the exact placeholder text is translated; a real time or score passes through unchanged.
std::string chinese_record(std::string text) { return text == event_catalogue::nothing ? "没有" : text; }
}  // namespace

const MessageTable& event_line_controller_s::messages() const {
    static const MessageTable table{
        {"change", &event_line_controller_s::change},
        {"scroll_up", &event_line_controller_s::scroll_up},
        {"scroll_down", &event_line_controller_s::scroll_down},
        {"set_upper_line", &event_line_controller_s::set_upper_line},
    };
    return table;
}

// With 25 lines and 6 rows this gives 19, so the last page shows events 19..24. The floor of 0
// covers a list shorter than the rows and keeps the upper bound valid for std::clamp.
int event_line_controller_s::last_upper_line() const { return std::max(0, total_lines - rows); }

void event_line_controller_s::start() {
    upper_line = clamped_int("upper_line", 0, last_upper_line());
    all_lines_s.clear();
    // Empty handles are skipped, so an index here need not match the one in all_lines; rows are
    // therefore matched by curr_event, not by position.
    for (const ObjRef& line : all_lines)
        if (Object* o = line.get()) all_lines_s.emplace_back(o->get<event_line_s>());
    font_size = 1400;
    // The texts are first built with event 0 selected, then the selection is cleared, so the panel
    // stays hidden until a row is pressed.
    selected_line = 0;
    set_text_eng();
    event_open = profile().get_int("event_open");
    selected_line = -1;
    language = profile().get_text("language");
}

void event_line_controller_s::fill(const std::vector<std::string>& letters, bool chinese) {
    // The records belong to the selected event alone yet are written into every info text. That
    // works because only the selected entry is drawn and each "change" rebuilds them all. With no
    // selection, -1 becomes 0 so the profile key stays valid.
    const int record = std::max(selected_line, 0);
    std::string t = profile().get_text(event_catalogue::time_key(record));
    std::string s = profile().get_text(event_catalogue::score_key(record));
    if (chinese) {
        t = chinese_record(t);
        s = chinese_record(s);
    }
    const std::size_t n = std::min(event_text.size(), event_info.size());
    for (std::size_t e = 0; e < n; ++e) {
        const int ev = static_cast<int>(e);
        // A letter list shorter than the catalogue gives empty letters instead of a read past its
        // end.
        event_text[e] = e < letters.size() ? letters[e] : std::string();
        const std::string row = chinese ? event_catalogue::parameter_row_chi(ev) : event_catalogue::parameter_row_eng(ev);
        event_info[e] = event_catalogue::value_column(row, t, s);
    }
}

void event_line_controller_s::set_text_eng() { fill(letters_eng, false); }

void event_line_controller_s::set_text() { fill(letters_chi, true); }

void event_line_controller_s::change() {
    alpha = 0;
    alpha_rel = 0;
    if (language == "chi")
        set_text();
    else
        set_text_eng();
}

void event_line_controller_s::fixed_update() {
    // While a message is open the list, arrows and panel layout stand still; only the fade below
    // goes on.
    if (!scene().any_with_tag("tag_message")) {
        for (std::size_t k = 0; k < all_lines.size(); ++k)
            if (Object* o = all_lines[k].get()) o->send("set_line", upper_line + static_cast<int>(k));
        send_to(scene(), "arrow_up", "set_visible", upper_line != 0 ? 1 : 0);
        send_to(scene(), "arrow_down", "set_visible", upper_line + rows != total_lines ? 1 : 0);
        for (auto& row : all_lines_s)
            if (row) row->selected = row->curr_event == selected_line ? 1 : 0;
        const float h = static_cast<float>(screen_height(*this));
        // The panel is a square of 55 % of the screen height, flush with the right edge and
        // centred vertically: at 1280x720 its side is 396, with its corner at 884, 162.
        black_width = black_height = h * 0.55f;
        black_x = static_cast<float>(screen_width(*this)) - black_width;
        black_y = static_cast<float>(screen_height(*this) / 2) - black_height * 0.5f;
    }
    ++alpha_rel;
    if (alpha_rel > fade_steps)
        alpha = 1;
    else if (alpha < 1)
        alpha += fade_per_step;
}

void event_line_controller_s::store_upper_line() { profile().set_int("upper_line", upper_line); }

void event_line_controller_s::send_change_value() { send_to(scene(), "slidebar", "change_value", upper_line); }

void event_line_controller_s::scroll_down() {
    if (upper_line + rows < total_lines) {
        ++upper_line;
        // Moves the knob to the new line. Without this the bar would keep standing for the old
        // line while the list shows another.
        send_change_value();
    }
    store_upper_line();
}

void event_line_controller_s::scroll_up() {
    if (upper_line > 0) {
        --upper_line;
        send_change_value();
    }
    store_upper_line();
}

// Sends no "change_value" back, since this message comes from the scroll bar itself. The clamp
// keeps the rows within the list whatever value arrives.
void event_line_controller_s::set_upper_line(int v) {
    upper_line = std::clamp(v, 0, last_upper_line());
    store_upper_line();
}

void event_line_controller_s::on_gui(Gui& gui) {
    if (selected_line < 0) return;
    draw_panel(gui);
}

void event_line_controller_s::draw_panel(Gui& gui) {
    const Rect panel{black_x, black_y, black_width, black_height};
    gui.color = Color{0.85f, 0.85f, 0.85f, alpha};
    gui.draw_texture(panel, black_texture);
    gui.color = Color{1, 1, 1, alpha};
    const float h = static_cast<float>(screen_height(*this));
    const float top_centre_x = black_x + black_width / 2;
    const float middle_y = black_y + black_height / 2;
    const bool english = language == "eng";
    // Event numbers up to and including event_open can be played: with event_open 3, event 3 shows
    // its letter and event 4 only the notice.
    if (selected_line > event_open) {
        scale_text(gui, h, font_size, top_centre_x, black_y);
        gui.label(panel, english ? "\n\n\n\n\n\nTHE EVENT IS BLOCKED\n" : "\n\n\n\n\n\n事件被阻塞\n", font);
        return;
    }
    const auto e = static_cast<std::size_t>(selected_line);
    scale_text(gui, h, font_size, top_centre_x, black_y);
    if (e < event_text.size()) gui.label(panel, event_text[e], font);
    // Each text block is scaled about its own anchor, so the matrix is reset before the next
    // scaling.
    gui.reset_matrix();
    // The labels follow the catalogue's choice of language, as the values do.
    const bool chinese = language == "chi";
    scale_text(gui, h, font_size, black_x, middle_y);
    gui.label(Rect{black_x, middle_y, black_width, black_height},
              chinese ? event_catalogue::labels_chi() : event_catalogue::labels_eng(), font2);
    gui.reset_matrix();
    // The values start at the panel's horizontal middle, at the same height as the labels, so both
    // columns line up row by row.
    scale_text(gui, h, font_size, top_centre_x, middle_y);
    if (e < event_info.size()) gui.label(Rect{top_centre_x, middle_y, black_width, black_height}, event_info[e], font3);
}

}  // namespace sl
