/*
 * Freezes time, opens the options window and mutes the scene's audio sources, keeping their
 * volumes in a list parallel to all_audio until restore_volumes puts them back.
 */
#include "race/pause_s.hpp"

#include "foundation/scene_helpers.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/scene.hpp"
#include "race/held_flags.hpp"

namespace sl {

void pause_s::update() {
    Engine& e = scene().engine();
    // The flag counts as it goes on: a pause key still held after the window
    // closed does not open it again.
    const bool flag = held_flags::held(control::pause);
    const bool flag_went_on = flag && !flag_was_on_;
    // Stored before the early returns, so the flag is followed even while a window is open.
    flag_was_on_ = flag;
    if (!e.input.down(Key::Escape) && !flag_went_on) return;
    Scene& s = scene();
    // Pausing twice would save the muted zeros over the real volumes.
    if (s.any_with_tag("tag_options")) return;
    e.time.time_scale = 0;
    create_copy(s, options_set, Vec3(0), Quat(1, 0, 0, 0));
    Log::info("pause: options window opened");
    all_audio.clear();
    saved_volume_.clear();
    for (AudioSource* source : s.find_all<AudioSource>()) {
        all_audio.emplace_back(source);
        saved_volume_.push_back(source->volume());
        source->set_volume(0);
    }
}

void pause_s::restore_volumes() {
    // A source that is gone is skipped but keeps its index, so the pairs stay aligned.
    for (i = 0; i < static_cast<int>(all_audio.size()); ++i)
        if (AudioSource* source = all_audio[static_cast<std::size_t>(i)].get())
            source->set_volume(saved_volume_[static_cast<std::size_t>(i)]);
    all_audio.clear();
    saved_volume_.clear();
}

}  // namespace sl
