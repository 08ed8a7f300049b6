#include "engine/services/DateClock.h"

#include <cstdio>

#include "engine/core/Statics.h"
#include "engine/services/SystemDateClock.h"

namespace engine {

namespace {

std::unique_ptr<DateClock>& Installed() {
    static std::unique_ptr<DateClock> clock;
    return clock;
}

const bool kStaticsReset = Statics::Register([] { Installed().reset(); });

}  // namespace

std::string LocalDateTime::ToString() const {
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
    return text;
}

const DateClock& DateClock::Current() {
    if (!Installed())
        Installed() = std::make_unique<SystemDateClock>();
    return *Installed();
}

void DateClock::Install(std::unique_ptr<DateClock> clock) {
    Installed() = std::move(clock);
}

}  // namespace engine
