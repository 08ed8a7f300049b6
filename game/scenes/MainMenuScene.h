#pragma once
#include "engine/core/GameObject.h"

// Builds the main menu scene "MainMenu": the background, the top bar (the profile's badge with the
// picture, name and coins, the sound, rules and settings buttons), the row of the two mode buttons
// whose panels slide out beside them, the custom-table and exit buttons, the menu's panels and
// popups, the profile panel, and the language chooser over everything while no language is stored.
// The scene controller is made with it when the run has none yet.
class MainMenuScene {
  public:
    static constexpr const char* kName = "MainMenu";

    static void Register();
    static void Build();
};
