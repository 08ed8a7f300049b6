#pragma once
#include <functional>

#include "engine/core/GameObject.h"

// The rewards on the main menu, for the menu scene to place after its own content and before the
// panels that must cover them (the menu's coin burst among them): the wheel and the chest buttons
// left of the title, the daily quests and achievements buttons right of it, the four panels they
// open, and the purchasing hook. Controllers go on `controllers`, everything drawn under `canvas`;
// `coinBurst` is the menu's coin burst, played when a quest or achievement is claimed.
void BuildRewardsMenu(engine::GameObject* controllers, engine::GameObject* canvas,
                      std::function<void()> coinBurst);
