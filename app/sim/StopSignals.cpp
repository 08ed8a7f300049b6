/*
 * Routes three signals to one handler that only stores the number for polling, then restores the
 * saved handlers on destruction.
 */
#include "app/sim/StopSignals.h"

StopSignals::StopSignals() {
    // Cleared before the handlers go in, so an early signal is not erased.
    received_ = 0;
    struct sigaction action {};
    action.sa_handler = &StopSignals::Note;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, &oldInt_);
    sigaction(SIGTERM, &action, &oldTerm_);
    sigaction(SIGHUP, &action, &oldHup_);
}

StopSignals::~StopSignals() {
    sigaction(SIGINT, &oldInt_, nullptr);
    sigaction(SIGTERM, &oldTerm_, nullptr);
    sigaction(SIGHUP, &oldHup_, nullptr);
    received_ = 0;
}

void StopSignals::Note(int signal) {
    received_ = signal;
}
