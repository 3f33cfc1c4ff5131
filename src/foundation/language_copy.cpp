/*
 * Copies the language key from the profile, either on demand or once per script.
 */
#include "foundation/language_copy.hpp"

#include "platform/store/profile_store.hpp"

namespace sl {

void language_copy::read_language() { language = profile().get_text("language"); }

void language_copy::read_language_once() {
    if (one_load != 0) return;
    read_language();
    one_load = 1;
}

}  // namespace sl
