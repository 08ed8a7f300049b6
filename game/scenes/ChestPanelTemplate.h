#pragma once
#include "engine/core/GameObject.h"

class MagicChest;

// The magic chest for the menu scene to place: the chest controller on `controllers` (an object that
// stays active, so the countdown runs while the menu is shown), its menu button at the centre of
// `buttonParent` (the chest with the time left, or the prize once it is full; 180 x 64 canvas units)
// and its window, hidden, over `canvas`: the chest, the message, the ladder of six stages with the
// current one highlighted, the coin burst and the collect and close controls. The button opens the
// window.
MagicChest* BuildMagicChest(engine::GameObject* controllers, engine::GameObject* buttonParent,
                            engine::GameObject* canvas);
