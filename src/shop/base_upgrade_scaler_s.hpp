#pragma once
#include <vector>

#include "foundation/development_script.hpp"
#include "foundation/screen_button.hpp"

namespace sl {

// The layout template of an upgrade item, for designing the garage: a press
// steps through the 17 bar pictures, the layout keys move and size the
// item's background.
class base_upgrade_scaler_s : public screen_button, public development_script {
public:
    std::vector<Texture> scales = std::vector<Texture>(17);
    Texture image_on_back, image_on_up, image_item;
    float curr_scale = 0;
    float value = 0;

    void start() override;
    void update() override;
    void on_gui(Gui& gui) override;
    void press() override;
};

}  // namespace sl
