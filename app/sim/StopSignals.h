#pragma once
#include <signal.h>

// While an object lives, SIGINT, SIGTERM and SIGHUP (the terminal closed) do not end the process:
// they are noted, the simulation or the window's frame loop stops at the end of its current frame and
// the program cleans up and exits. The previous handlers come back when the object goes.
class StopSignals {
  public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // The signal that asked to stop, or 0.
    static int received() { return received_; }

  private:
    static void Note(int signal);

    static inline volatile sig_atomic_t received_ = 0;
    struct sigaction oldInt_ {};
    struct sigaction oldTerm_ {};
    struct sigaction oldHup_ {};
};
