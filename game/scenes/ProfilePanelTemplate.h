#pragma once
#include <functional>

#include "engine/core/GameObject.h"

class UserProfileManager;

// The profile's pieces of the main menu, for the menu scene to place. Call them while the scene is
// built, in this order, so each finds the manager the first one made and fills its fields before
// the manager wakes:
//   1. BuildProfileControllers(controllers): UserDP (the picture table and chooser), MediaSelector
//      and UserProfileManager on one object "Profile" under the parent; returns the manager.
//   2. BuildProfileBadge(parent, manager): the menu's own picture, name and coins, 340 x 100 canvas
//      units, centred at its parent's centre (place the parent where it goes, e.g. the top left
//      corner); tapping it opens the profile panel.
//   3. BuildProfilePanel(canvas, manager): the profile panel, hidden, over the whole canvas (build it
//      after the menu's own content so it covers it): picture, name with its editor, coins, rounds
//      played and won, and the picture chooser.
//   4. BuildLanguageChooser(canvas, manager, choose) (LanguageChooserTemplate.h), last of all.
// Every text the player reads is looked up in the string table in the stored language.
UserProfileManager* BuildProfileControllers(engine::GameObject* parent);
engine::GameObject* BuildProfileBadge(engine::GameObject* parent, UserProfileManager* manager);
engine::GameObject* BuildProfilePanel(engine::GameObject* canvas, UserProfileManager* manager);

// The name row of the profile panel: the name label, the entry field (limited to what the label
// fits) that replaces it while editing, and the edit and save buttons. Centred on its parent.
engine::GameObject* BuildNameEditor(engine::GameObject* parent, UserProfileManager* manager);
