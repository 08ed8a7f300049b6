/*
 * Takes the menu's wheel through its stages one frame at a time: wait for it to exist, let it
 * start, open its panel once, then turn it again after each stop.
 */
#include "app/WheelDemoSpinner.h"

#include "engine/core/Time.h"
#include "engine/store/PlayerPrefs.h"
#include "game/rewards/FortuneWheelManager.h"
#include "game/scenes/WheelPanelTemplate.h"

void WheelDemoSpinner::Update() {
    FortuneWheelManager* wheel = FortuneWheelManager::instance.get();
    if (!wheel)
        return;
    const uint64_t frame = engine::Time::frameCount();
    if (seenAt_ == 0)
        seenAt_ = frame;
    // A wheel first seen on frame 10 is left alone until frame 12.
    if (frame < seenAt_ + 2)
        return;  // the wheel's own Start has not run yet
    if (!opened_) {
        opened_ = true;
        OpenWheel(wheel);
    }
    if (wheel->isStarted)
        return;
    engine::PlayerPrefs::SetInt(FortuneWheelManager::Isspinavailable, 1);
    wheel->CheckDate();
    wheel->TurnWheel();
}
