#pragma once
#include <csignal>

namespace sl {

// While one lives, SIGINT, SIGTERM and SIGHUP ask the game to stop at the
// end of its frame (the loop polls caught()) instead of ending it mid-frame;
// a second one ends the process at once. The handlers found before come back
// when it goes.
class StopSignals {
public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // The first signal caught, or 0.
    static int caught();

private:
    static constexpr int signals[] = {SIGINT, SIGTERM, SIGHUP};
    struct sigaction previous_[3];
};

}  // namespace sl
