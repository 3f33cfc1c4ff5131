/*
 * Gives a sound object a limited life: start() plays the clip unless it is already playing, then
 * books the object's destruction.
 */
#include "platform/audio/one_shot.hpp"

#include "platform/core/log.hpp"
#include "platform/core/object.hpp"
#include "platform/core/scene.hpp"

namespace sl {

void OneShot::start() {
    AudioSource* source = object().get<AudioSource>();
    if (!source || !source->clip()) {
        Log::error("one-shot sound \"" + object().name() + "\" has no clip to play");
        scene().destroy(object());
        return;
    }
    if (!source->is_playing()) source->play();
    // A 3 s clip at rate 2 lives 1.5 s. The clamped rate is above zero, so the division holds even
    // for pitch 0.
    const double life = seconds > 0 ? seconds : source->clip()->duration() / source->effective_pitch();
    scene().destroy(object(), life);
}

AudioSource& OneShot::attach(Object& root, ClipRef clip, double seconds) {
    auto& source = root.add<AudioSource>();
    source.set_clip(std::move(clip));
    root.add<OneShot>().seconds = seconds;
    return source;
}

}  // namespace sl
