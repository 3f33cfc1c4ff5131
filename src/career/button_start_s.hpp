#pragma once
#include <string>
#include <vector>

#include "foundation/gear_button.hpp"
#include "foundation/message_host.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/templates.hpp"

namespace sl {

class event_line_controller_s;

// The start button in the middle of the event list: starts the selected
// event when it is open and the car is good enough, else says why in a
// message dialog. At the list's opening it sells the previous car once a
// better one was bought.
class button_start_s : public gear_button, public message_host {
public:
    button_start_s() : gear_button(-0.5f, -1, 0.35f) {}

    int event_open = 0;
    Ref<event_line_controller_s> line_controller_s;
    std::vector<int> need_car_class = std::vector<int>(100, 0);
    int car_mesh_number = -1;
    int pre_car_number = -1;
    float money = 0;
    Texture ef;
    float ef_scale = 0, ef_alpha = 0;
    float alpha = 1;

    void start() override;
    void update() override;
    void fixed_update() override;
    void on_gui(Gui& gui) override;
    const MessageTable& messages() const override;

    void press() override;
    void show_ef();

    int selected_line() const;

private:
    void sell_old_car();
    void tell(const std::string& text);  // a dialog with an OK button
};

}  // namespace sl
