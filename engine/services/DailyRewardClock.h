#pragma once

namespace engine {

// When the next daily reward is ready: at the next local midnight, when a new day's quests are
// drawn.
class DailyRewardClock {
  public:
    // Whole seconds from now (the date clock's) until the next local midnight: 1 to 86400.
    static long long SecondsUntilNext();
};

}  // namespace engine
