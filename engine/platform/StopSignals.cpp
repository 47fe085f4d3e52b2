#include "engine/platform/StopSignals.h"

#include <csignal>

namespace engine {
namespace {

volatile std::sig_atomic_t gSignal = 0;

void onStopSignal(int signal) { gSignal = signal; }

}  // namespace

void catchStopSignals() {
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    action.sa_flags = SA_RESETHAND;  // the default comes back: a second signal kills
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    // A closed pipe on stdout is a write error the exit reports, not a reason to die.
    std::signal(SIGPIPE, SIG_IGN);
}

int stopSignal() { return gSignal; }

}  // namespace engine
