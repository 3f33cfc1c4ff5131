/*
 * Converts between the slider's 0..1 value and the stored percent: 0.85 is written as 85.
 */
#include "audio/slider_music_s.hpp"

#include "foundation/clamped_read.hpp"
#include "platform/store/profile_store.hpp"

namespace sl {

float slider_music_s::stored_value() const { return clamped_float("music_value", 0, 100) / 100; }

void slider_music_s::store_before_layout() { profile().set_float("music_value", value * 100); }

}  // namespace sl
