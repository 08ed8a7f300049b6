#pragma once
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Vec.h"
#include "engine/media/Color.h"
#include "engine/media/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// The pieces the rewards' panels of the main menu are made of: a full-screen shade holding a panel
// with its title and close button, and buttons with a picture and a text of the string table.
class RewardPanelParts {
  public:
    // A hidden full-screen shade (taking every tap, so the menu cannot be used under it) with a
    // navy panel of `size` in its middle, the title (a string table key) and a close button that
    // runs `close`. Returns the panel; its parent is the shade.
    static engine::GameObject* Popup(const char* name, engine::GameObject* canvas, engine::Vec2 size,
                                     const char* titleKey, std::function<void()> close);
    // A button painted `colour` (a UiPainter button) with a text of the string table on it.
    static engine::Button* TextButton(const char* name, engine::GameObject* parent, engine::Vec3 pos,
                                      engine::Vec2 size, int colour, const char* key, float fontSize);
    // A round button with an icon (an IconPainter index) on it.
    static engine::Button* IconButton(const char* name, engine::GameObject* parent, engine::Vec3 pos,
                                      float size, int icon, int colour);
    // The button's action; runs only while the button is clickable.
    static void OnClick(engine::Button* button, std::function<void()> action);
};
