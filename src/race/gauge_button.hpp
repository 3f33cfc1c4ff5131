#pragma once
#include <array>
#include <string>

#include "foundation/language_copy.hpp"
#include "platform/core/handle.hpp"
#include "platform/input/input_state.hpp"
#include "race/hold_button.hpp"

namespace sl {

class player_car_s;

// The attack and nitro buttons: a hold button that shows how many attacks
// or charges are left on a gauge and pulses a key hint while they can be used.
class gauge_button : public hold_button, public language_copy {
public:
    Ref<sl::player_car_s> player_s;
    float value = 0;
    float curr_scale = 0;
    std::array<Texture, 17> scales{};
    Texture image_on_back, image_on_up, image_item, text, text_rus;
    // The bound key's name over the hint strip; its size follows the strip's height.
    TextStyle hint_font;

    explicit gauge_button(control target, bool logs_flag);
    void start() override;
    void update() override;
    void fixed_update() override;
    void on_gui(Gui& gui) override;

    // The gauge frame shown for a count: min(count x 1.6, 16).
    static float frame_for(float count);
    // What the hint strip says: the key bound to the button's control.
    const std::string& hint_text() const;

protected:
    virtual float read_value(const sl::player_car_s& car) const = 0;
    virtual bool hint_pulses(const sl::player_car_s& car) const = 0;
    virtual float& hint_alpha() = 0;
    virtual const Texture& hint_image() const = 0;
    virtual float opacity() const { return 1; }
    virtual bool shows_hint() const { return true; }
    void place_at(float rx);

private:
    // The hint made last, remade when the key or the language changes.
    mutable std::string hint_;
    mutable Key hint_key_ = Key::None;
    mutable bool hint_english_ = false, hint_made_ = false;
};

}  // namespace sl
