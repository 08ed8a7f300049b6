#pragma once

// Puts every settings-store notice (a damaged store restored or started afresh, a read-only or
// unavailable store, a change that could not be saved) on standard error, whether or not the debug
// log is on, so the player always hears of it. The notices also stay queued for the game to show.
class StoreReport {
  public:
    // Starts listening; call before the store opens. Further calls do nothing.
    static void Start();
};
