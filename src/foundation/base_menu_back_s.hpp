#pragma once
#include "foundation/language_copy.hpp"
#include "platform/core/behaviour.hpp"
#include "platform/gui/gui_types.hpp"

namespace sl {

// Main-menu background and the title in the chosen language.
class base_menu_back_s : public Behaviour, public language_copy {
public:
    Texture back{"ui/menu_back"};
    Texture title_eng{"ui/title_eng"};
    Texture title_rus{"ui/title_chi"};

    void start() override;
    void update() override;
    void on_gui(Gui& gui) override;
    const MessageTable& messages() const override;
};

}  // namespace sl
