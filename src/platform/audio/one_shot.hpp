#pragma once
#include "platform/audio/audio_source.hpp"
#include "platform/core/behaviour.hpp"

namespace sl {

// A sound object that plays its source at creation and removes itself after
// `seconds` of game time (0: when the clip has played once at its pitch).
class OneShot : public Behaviour {
public:
    double seconds = 0;

    void start() override;

    // Gives `root` a source for `clip` and this behaviour: a one-shot template.
    static AudioSource& attach(Object& root, ClipRef clip, double seconds = 0);
};

}  // namespace sl
