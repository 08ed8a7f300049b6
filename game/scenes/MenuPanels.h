#pragma once
#include "engine/core/GameObject.h"

class MenuBehavior;

// The panels of the main menu, each built hidden (or, for the popup, transparent) under parent and
// wired to the menu's controllers. Each returns its root.
class MenuPanels {
  public:
    // The notice shown when the coins do not cover a table.
    static engine::GameObject* Notice(engine::GameObject* parent);
    // The try-more-apps popup with its close and quit controls; its list is filled by the more-games
    // list. menu shows and hides it.
    static engine::GameObject* TryMoreApps(engine::GameObject* parent, MenuBehavior* menu);
    // The custom table: players and mode toggles, the boot slider, the start button (menu choice 5).
    static engine::GameObject* CustomTable(engine::GameObject* parent, MenuBehavior* menu);
    // The settings panel sliding in from the right: the sound switch and the three languages.
    static engine::GameObject* Settings(engine::GameObject* parent);
    // The rules page, one text per language.
    static engine::GameObject* HowToPlay(engine::GameObject* parent);
    // The coin burst of a claimed reward.
    static engine::GameObject* CoinExplosion(engine::GameObject* parent);
};
