#pragma once
#include <vector>

#include "platform/audio/audio_source.hpp"
#include "platform/core/behaviour.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/templates.hpp"

namespace sl {

// Escape, or the pause control going on, stops the race: time scale 0, the
// options window opened, every sound silenced until the window is closed.
class pause_s : public Behaviour {
public:
    Template options_set;
    std::vector<Ref<AudioSource>> all_audio;
    int i = 0;

    void update() override;
    // Puts back the volumes the pause silenced (the options window calls
    // this when it closes).
    void restore_volumes();

private:
    std::vector<float> saved_volume_;
    bool flag_was_on_ = false;
};

}  // namespace sl
