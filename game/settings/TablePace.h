#pragma once

// The pace of the table, from the stored animation speed: normal, or fast, where every motion and
// wait of the table takes half as long. The table runs its game time at this factor (the engine's
// time scale), so card flights, banners, the bots' thinking and the score board's celebration all
// speed up together and still end where they end at normal speed; the few waits the table counts
// in real seconds are shortened by RealSeconds.
class TablePace {
  public:
    static constexpr float kFast = 2;

    // 2 when the stored speed is fast, else 1.
    static float Factor();
    // Sets the game time to run at Factor() (the table scene, and the table's resume after a pause).
    static void Apply();
    // A wait of the table in real seconds, at the table's pace.
    static double RealSeconds(double seconds);
};
