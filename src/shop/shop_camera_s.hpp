#pragma once
#include <array>
#include <string>
#include <vector>

#include "foundation/language_copy.hpp"
#include "foundation/message_host.hpp"
#include "platform/core/behaviour.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/templates.hpp"
#include "platform/gui/gui_types.hpp"

namespace sl {

class money_back_s;
class shop_defense_s;
class shop_friction_s;
class shop_speed_s;
class shop_hydraulics_s;

// The car shop on its camera: the camera glides to the car looked at, the
// screen names it with its class, weapon and price, and BUY (or Return)
// buys it when it is better than the owned one and the cash covers it.
// ←/→ or A/D and the arrow buttons browse; Escape leaves for the event list.
class shop_camera_s : public Behaviour, public language_copy, public message_host {
public:
    static constexpr int car_count = 5;

    int i = 0;
    std::array<ObjRef, car_count> cars;
    int curr_car = 0;
    Ref<shop_defense_s> scaler_defense_s;
    Ref<shop_friction_s> scaler_friction_s;
    Ref<shop_speed_s> scaler_speed_s;
    Ref<shop_hydraulics_s> scaler_hydraulics_s;
    TextStyle font, font_shadow, font2, font_shadow2;
    std::array<std::string, car_count> car_name;
    float font_size = 1000;
    std::array<std::string, car_count> car_info;
    int alpha_rel = 0;
    float alpha = 0;
    Ref<money_back_s> money_s;
    std::vector<int> car_prices;
    Template sound_cam_move, sound_car_buy;
    ObjRef my_sound_cam_move, my_sound_car_buy;
    float sound_value = 0;

    void start() override;
    void update() override;
    void fixed_update() override;
    void on_gui(Gui& gui) override;
    const MessageTable& messages() const override;

    // BUY on the car looked at.
    void buy();
    // One car to the left (-1) or right (+1); false at an end.
    bool browse(int step);
    // The first-launch upgrade levels.
    static void reset_car_upgrades();

private:
    void fill_texts();
    void tell(const std::string& text);
    Object* play(const Template& sound, double seconds);
};

}  // namespace sl
