#pragma once
#include <csignal>

#include "platform/core/system.hpp"

namespace sl {

// While it is one of the engine's systems, SIGINT, SIGTERM and SIGHUP stop
// the game at the start of its next frame, with exit code 128 + the signal,
// instead of ending it anywhere in a frame; a second signal ends the process
// at once. Added before the window opens, so SDL keeps its own handlers out.
// The handlers found before come back when it goes.
class SignalStop : public System {
public:
    SignalStop();
    ~SignalStop() override;
    SignalStop(const SignalStop&) = delete;
    SignalStop& operator=(const SignalStop&) = delete;

    void begin_frame(Engine& engine) override;

    // The first signal caught, or 0.
    static int caught();

private:
    static constexpr int signals[] = {SIGINT, SIGTERM, SIGHUP};
    struct sigaction previous_[3];
};

}  // namespace sl
