#pragma once

// The values a new player starts with, written once on a store that has never been set up (its
// "isFirstGameLaunch" flag reads 0): 10000 coins, the name "Guest", the first background, sound and
// notifications on, and the three legacy point counters at 10.
class FirstLaunch {
  public:
    // Writes the values, all in one store transaction, if they were never written; returns whether
    // it wrote them (false also when the store refused them: then none was written).
    static bool Apply();
};
