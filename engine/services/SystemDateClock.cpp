#include "engine/services/SystemDateClock.h"

#include <ctime>

namespace engine {

LocalDateTime SystemDateClock::Now() const {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    LocalDateTime out;
    if (!::localtime_r(&now, &local))
        return out;  // a clock the C library cannot read: the epoch's first day
    out.year = local.tm_year + 1900;
    out.month = local.tm_mon + 1;
    out.day = local.tm_mday;
    out.hour = local.tm_hour;
    out.minute = local.tm_min;
    out.second = local.tm_sec;
    return out;
}

}  // namespace engine
