/*
 * Reads the language ahead of the base start-up, for picture() to use.
 */
#include "menus/yes_no_button.hpp"

#include "platform/store/profile_store.hpp"

namespace sl {

void yes_no_button::start() {
    language = profile().get_text("language");
    dialog_button::start();
}

}  // namespace sl
