#pragma once
#include <string>
#include <vector>

#include "foundation/language_copy.hpp"
#include "foundation/message_host.hpp"
#include "foundation/screen_button.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/templates.hpp"

namespace sl {

class money_back_s;

// What tells the six upgrades of the garage apart.
struct upgrade_kind {
    const char* level_key;
    int info;  // the info panel's entry
    const char* confirm_eng;
    const char* confirm_chi;
    const char* indicator_message;  // nullptr: no bar shows this upgrade
    const char* indicator_object;
    // The item's top-left corner for W/2, H, H/2, the side s and the unit p.
    float (*place_x)(float w2, float s, float p);
    float (*place_y)(float h, float h2, float s, float p);
    // The label picture's offset from the corner, in units p.
    float label_dx, label_dy_eng, label_dy_chi;
};

// One upgrade of the owned car in the garage: a square item with its level
// bar, label and price. A press asks "Buy this upgrade?"; a YES buys one
// level while it is below 10 and the cash covers the car's price of a level.
class upgrade_item : public screen_button, public language_copy, public message_host {
public:
    static constexpr int bar_pictures = 17;

    std::vector<Texture> scales = std::vector<Texture>(bar_pictures);
    Texture image_on_back, image_on_up, image_item;
    Texture text, text_rus;
    std::vector<Texture> prices;
    std::vector<int> prices_int;
    float curr_scale = 0;
    float value = 0;
    float one_pix = 0;
    int car_number = -1;
    Ref<money_back_s> money_s;
    Template sound_upgrade;
    ObjRef my_sound_upgrade;
    float sound_value = 0;
    Template sound_no_money;

    void start() override;
    void update() override;
    void on_gui(Gui& gui) override;
    void layout() override;
    void pointer_path() override;
    void press() override;
    const MessageTable& messages() const override;

    const upgrade_kind& kind() const { return kind_; }

protected:
    explicit upgrade_item(const upgrade_kind& kind) : kind_(kind) {}

private:
    void purchase();
    void tell(const std::string& eng, const std::string& chi);
    Object* play(const Template& sound);

    const upgrade_kind& kind_;
};

namespace upgrade_kinds {
extern const upgrade_kind engine, armor, hydra, tire, weapon, nitro;
}

class scaler_engine_s : public upgrade_item {
public:
    scaler_engine_s() : upgrade_item(upgrade_kinds::engine) {}
};
class scaler_armor_s : public upgrade_item {
public:
    scaler_armor_s() : upgrade_item(upgrade_kinds::armor) {}
};
class scaler_hydra_s : public upgrade_item {
public:
    scaler_hydra_s() : upgrade_item(upgrade_kinds::hydra) {}
};
class scaler_tire_s : public upgrade_item {
public:
    scaler_tire_s() : upgrade_item(upgrade_kinds::tire) {}
};
class scaler_weapon_s : public upgrade_item {
public:
    scaler_weapon_s() : upgrade_item(upgrade_kinds::weapon) {}
};
class scaler_nitro_s : public upgrade_item {
public:
    scaler_nitro_s() : upgrade_item(upgrade_kinds::nitro) {}
};

}  // namespace sl
