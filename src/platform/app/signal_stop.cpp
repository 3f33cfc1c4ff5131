/*
 * Turns a stop signal into an orderly engine quit. The handler only stores the signal's number in
 * g_caught; begin_frame later reads it in normal code, where logging and calling the engine are
 * allowed.
 */
#include "platform/app/signal_stop.hpp"

#include <string>

#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"

namespace sl {
namespace {
volatile std::sig_atomic_t g_caught = 0;

extern "C" void note_signal(int sig) {
    if (g_caught == 0) g_caught = sig;
}
}  // namespace

SignalStop::SignalStop() {
    g_caught = 0;
    struct sigaction action {};
    action.sa_handler = note_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;  // a second signal finds the default again
    for (int i = 0; i < 3; ++i) sigaction(signals[i], &action, &previous_[i]);
}

SignalStop::~SignalStop() {
    for (int i = 0; i < 3; ++i) sigaction(signals[i], &previous_[i], nullptr);
}

void SignalStop::begin_frame(Engine& engine) {
    const int sig = caught();
    // A quit already requested keeps its own exit code, and the message is logged once.
    if (sig == 0 || engine.quit_requested()) return;
    Log::info("stopping: signal " + std::to_string(sig));
    // SIGINT is 2, so it exits with 130.
    engine.quit(128 + sig);
}

int SignalStop::caught() { return g_caught; }

}  // namespace sl
