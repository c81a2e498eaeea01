/*
 * Records the latest termination signal in one flag that the rest of the program polls; install()
 * must run first, and clear() resets the flag without re-arming a handler that has already fired.
 */
#include "platform/ShutdownSignals.hpp"

#include <signal.h>

#include <csignal>

namespace {
constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

// A volatile sig_atomic_t can be written by a handler while other code reads it; 0 can mean none
// because no signal has that number.
volatile std::sig_atomic_t caught = 0;

extern "C" void noteSignal(int signal) {
    caught = signal;
}
}  // namespace

void ShutdownSignals::install() {
    struct sigaction action {};
    action.sa_handler = noteSignal;
    sigemptyset(&action.sa_mask);
    // One-shot: a second signal while shutting down takes the default action.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    sigset_t unblock;
    sigemptyset(&unblock);
    for (int s : kSignals) {
        sigaction(s, &action, nullptr);
        sigaddset(&unblock, s);
    }
    sigprocmask(SIG_UNBLOCK, &unblock, nullptr);
}

bool ShutdownSignals::requested() {
    return caught != 0;
}

int ShutdownSignals::signal() {
    return caught;
}

const char* ShutdownSignals::name(int signal) {
    switch (signal) {
        case SIGTERM:
            return "SIGTERM";
        case SIGINT:
            return "SIGINT";
        case SIGHUP:
            return "SIGHUP";
        default:
            return "a signal";
    }
}

void ShutdownSignals::clear() {
    caught = 0;
}
