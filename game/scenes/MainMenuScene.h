#pragma once
#include "engine/core/GameObject.h"

// Builds the main menu scene "MainMenu": the background, the top bar (the profile's place, the coin
// balance, the sound, rules and settings buttons), the row of the two mode buttons whose panels
// slide out beside them, the custom-table and exit buttons, and the menu's panels and popups. The
// scene controller is made with it when the run has none yet.
//
// Places other parts of the menu fill, by name below the scene's "Canvas":
//   "TopBar/ProfileSlot"  the player's picture and name (340 x 100, top left);
//   "PopupLayer"          full-screen, above every panel of the menu: the profile's popups and the
//                         language chooser go here.
class MainMenuScene {
  public:
    static constexpr const char* kName = "MainMenu";

    static void Register();
    static void Build();
};
