#pragma once
#include "engine/core/Component.h"

// Keeps the menu's prize wheel turning, for measuring what a turning wheel costs: once the menu is
// up it opens the wheel's panel and, whenever the wheel is at rest, banks a spin and starts it. It
// lives on an object kept through scene loads ("DemoWheel", RewardsDemoScene) and writes the spins
// and their prizes into the store it runs on.
class WheelDemoSpinner : public engine::Component {
  protected:
    void Update() override;

  private:
    bool opened_ = false;
    // The frame the menu's wheel was first seen on: it is opened once the menu has started.
    uint64_t seenAt_ = 0;
};
