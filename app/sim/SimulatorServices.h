#pragma once

// The simulator's composition root for the platform services: what the engine's services are while
// it plays. The desktop's date clock, picker, notifications, link opener and purchasing, a clipboard
// in memory, and ad networks that never fill, so that no ad covers the table it checks and draws.
class SimulatorServices {
  public:
    // Installs every service (Main, before the first round); the house networks until Play puts the
    // quiet ones in.
    static void Install();
    // Installs the networks that never fill (Play, so that rounds played on a test's own services
    // are played without ads too).
    static void InstallQuietAds();
};
