#pragma once
#include "engine/services/DateClock.h"

namespace engine {

// The system clock in the local time zone.
class SystemDateClock : public DateClock {
  public:
    LocalDateTime Now() const override;
};

}  // namespace engine
