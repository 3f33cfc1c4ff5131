#pragma once
#include <string>
#include <vector>

#include "foundation/language_copy.hpp"
#include "platform/core/behaviour.hpp"
#include "platform/core/handle.hpp"
#include "platform/gui/gui_types.hpp"

namespace sl {

class event_line_s;

// The event list: which events the six rows show, the arrows' visibility,
// scrolling, and the info panel of the selected event (its letter,
// conditions and records).
class event_line_controller_s : public Behaviour {
public:
    static constexpr int rows = 6;

    // Catalogue texts of the active language, one per event.
    std::vector<std::string> event_text = std::vector<std::string>(25);
    std::vector<std::string> event_info = std::vector<std::string>(25);
    // Scene content: the letters of both languages.
    std::vector<std::string> letters_eng = std::vector<std::string>(25);
    std::vector<std::string> letters_chi = std::vector<std::string>(25);

    int upper_line = 0;
    int total_lines = 25;
    int selected_line = -1;
    int event_open = 0;
    std::string language;

    std::vector<ObjRef> all_lines;  // the six row objects, top first
    std::vector<Ref<event_line_s>> all_lines_s;

    Texture black_texture;
    TextStyle font, font2, font3;  // letter, labels, values
    float black_x = 0, black_y = 0, black_width = 0, black_height = 0;
    float font_size = 1400;
    float alpha = 0;
    int alpha_rel = 0;
    int i = 0;

    void start() override;
    void fixed_update() override;
    void on_gui(Gui& gui) override;
    const MessageTable& messages() const override;

    // Catalogue texts: the letters and value columns of one language.
    void set_text_eng();
    void set_text();
    void change();  // a row was selected: restart the fade, rebuild the texts

    void scroll_up();
    void scroll_down();
    void set_upper_line(int v);

    // The highest first visible line.
    int last_upper_line() const;

private:
    void fill(const std::vector<std::string>& letters, bool chinese);
    void store_upper_line();
    void send_change_value();
    void draw_panel(Gui& gui);
};

}  // namespace sl
