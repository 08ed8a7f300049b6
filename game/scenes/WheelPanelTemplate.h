#pragma once
#include "engine/core/GameObject.h"

class FortuneWheelManager;

// The prize wheel for the menu scene to place: the wheel controller on `controllers` (an object that
// stays active) and its panel, hidden, over `canvas`: the turning disc with the 12 prizes from the
// data file and the pointer, the coins-won count, and the spin and watch-a-video controls. The
// watch-a-video control says that no video is available until the game has an ad controller.
FortuneWheelManager* BuildWheelPanel(engine::GameObject* controllers, engine::GameObject* canvas);
// What the menu's wheel button does: opens the panel with the count at 0.
void OpenWheel(FortuneWheelManager* wheel);
