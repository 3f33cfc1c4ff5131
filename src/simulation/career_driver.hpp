#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/input/input_applier.hpp"

namespace sl {

class screen_button;

// Plays the game's screens as a player would: pointer presses inside a
// button's current rectangle and key taps, through the input state only,
// one frame per fixed step.
class career_driver {
public:
    explicit career_driver(Engine& engine) : engine_(engine) {}

    Engine& engine() { return engine_; }
    Scene& scene() { return engine_.scene(); }
    std::int64_t frames_run() const { return frames_; }

    // One frame with the inputs queued so far.
    void frame();
    // Frames until `done` holds, at most `limit`; whether it held.
    bool frames_until(const std::function<bool()>& done, std::int64_t limit);
    // Frames until the scene `name` runs and has had `settle` frames.
    bool reach_scene(const std::string& name, std::int64_t limit = 600);

    // Waits for the button's start-up frames, moves the pointer onto the
    // middle of its rectangle and clicks. False when it never took input.
    bool click(const screen_button& button);
    void tap(Key key);  // a key down and up within the next frame

    // Answers the open message dialogs: OK with Return, a YES/NO question
    // with `yes` (a click on YES) or NO. False when one stays open.
    bool answer_dialogs(bool yes = true);
    bool dialog_open() const;

    template <class T>
    T* find() const {
        const std::vector<T*> all = engine_.scene().template find_all<T>();
        return all.empty() ? nullptr : all.front();
    }

private:
    void queue(InputEvent e) { queued_.push_back(e); }

    Engine& engine_;
    InputApplier applier_;
    std::vector<InputEvent> queued_;
    std::int64_t frames_ = 0;
};

}  // namespace sl
