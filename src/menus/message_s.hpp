#pragma once
#include <string>

#include "platform/core/behaviour.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/templates.hpp"
#include "platform/gui/gui_types.hpp"

namespace sl {

class Object;

// The modal message box: stops the game time, shows its text over a
// backdrop, makes its buttons on its first frame and, once a button gave
// the answer, removes every "tag_message" object and tells its host.
class message_s : public Behaviour {
public:
    int mode = 0;
    int i = 0;
    int start_in_step = 0;
    TextStyle font;
    Texture back;
    Template message_ok, message_yes, message_no;
    std::string text;
    float font_size = 1000;
    ObjRef my_host;
    std::string result;

    void awake() override;
    void update() override;
    void on_gui(Gui& gui) override;
    const MessageTable& messages() const override;

    void set_text(std::string value) { text = std::move(value); }
    void button_mode(int value);
    void get_host(Object* host) { my_host = host; }
    void my_result(std::string value) { result = std::move(value); }

private:
    void make_buttons();
    Object* make_button(const Template& t);
    void answer();
};

}  // namespace sl
