/*
 * Turns the stored animation speed into one factor that multiplies game time and divides real
 * waits: at factor 2, 3 seconds become 1.5.
 */
#include "game/settings/TablePace.h"

#include "engine/core/Time.h"
#include "game/settings/UserPrefs.h"

float TablePace::Factor() {
    return UserPrefs::AnimationSpeed() == 1 ? kFast : 1;
}

void TablePace::Apply() {
    engine::Time::SetTimeScale(Factor());
}

double TablePace::RealSeconds(double seconds) {
    return seconds / Factor();
}
