/*
 * Lays out the language badges and switches the menu's language. The profile is written before the
 * receivers are told, because they read the language back from it.
 */
#include "menus/language_button.hpp"

#include <string>

#include "foundation/screen_size.hpp"
#include "platform/core/log.hpp"
#include "platform/core/scene.hpp"
#include "platform/store/profile_store.hpp"

namespace sl {

language_button::language_button() { block_on("tag_options"); }

void language_button::layout() {
    const float w = static_cast<float>(screen_width(*this)), h = static_cast<float>(screen_height(*this));
    const float side = 0.112f * h;
    // Squares are 1.2 sides apart: at 1000 x 500 the side is 56, so slot 0 starts at x 8 and slot
    // 1 at x 75.2.
    set_rect(0.008f * w + 1.2f * side * static_cast<float>(slot()), 0.872f * h, side, side);
}

void language_button::press() {
    profile().set_text("language", code());
    Scene& s = scene();
    for (const char* name : receivers) {
        // A missing receiver is logged and passed over, so the others still switch.
        if (Object* o = s.find(name))
            o->send("update_lang");
        else
            Log::error(std::string("language button: the menu has no \"") + name + "\"");
    }
}

}  // namespace sl
