/*
 * Notes the first stop signal in g_caught for a loop to poll, and puts the earlier handlers back
 * at the end. The handler only sets a flag, as little else is allowed inside one.
 */
#include "platform/app/stop_signals.hpp"

namespace sl {
namespace {
volatile std::sig_atomic_t g_caught = 0;

extern "C" void note_signal(int sig) {
    if (g_caught == 0) g_caught = sig;
}
}  // namespace

StopSignals::StopSignals() {
    // Cleared before the handlers go in, so a signal from an earlier object's life is not reported
    // again.
    g_caught = 0;
    struct sigaction action {};
    action.sa_handler = note_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;  // a second signal finds the default again
    for (int i = 0; i < 3; ++i) sigaction(signals[i], &action, &previous_[i]);
}

StopSignals::~StopSignals() {
    for (int i = 0; i < 3; ++i) sigaction(signals[i], &previous_[i], nullptr);
}

int StopSignals::caught() { return g_caught; }

}  // namespace sl
