/*
 * Counts what is left of the local day: 23:59:50 gives 86400 - 86390 = 10.
 */
#include "engine/services/DailyRewardClock.h"

#include "engine/services/DateClock.h"

namespace engine {

long long DailyRewardClock::SecondsUntilNext() {
    const LocalDateTime now = DateClock::LocalNow();
    return 86400 - (now.hour * 3600 + now.minute * 60 + now.second);
}

}  // namespace engine
