#pragma once
#include <string>
#include <vector>

#include "foundation/language_copy.hpp"
#include "foundation/message_host.hpp"
#include "foundation/screen_button.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/templates.hpp"

namespace sl {

class event_line_controller_s;

// The start button in the middle of the event list: starts the selected
// event when it is open and the car is good enough, else says why in a
// message dialog. At the list's opening it sells the previous car once a
// better one was bought.
class button_start_s : public screen_button, public language_copy, public message_host {
public:
    int event_open = 0;
    Ref<event_line_controller_s> line_controller_s;
    std::vector<int> need_car_class = std::vector<int>(100, 0);
    int car_mesh_number = -1;
    int pre_car_number = -1;
    float money = 0;
    Texture gear, ef;
    float angle = 0;
    float ef_scale = 0, ef_alpha = 0;
    float alpha = 1;

    void start() override;
    void update() override;
    void fixed_update() override;
    void on_gui(Gui& gui) override;
    const MessageTable& messages() const override;

    void layout() override;
    void press() override;
    void show_ef();

    int selected_line() const;

private:
    void sell_old_car();
    void tell(const std::string& text);  // a dialog with an OK button
};

}  // namespace sl
