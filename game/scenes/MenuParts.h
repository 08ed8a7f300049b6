#pragma once
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Vec.h"
#include "engine/media/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

// The building steps of the menu's panels: texts that follow the language, buttons with a text or
// an icon, toggles with a check box, a modal shade, a framed panel with a title.
class MenuParts {
  public:
    // A text looked up by key in the stored language (its font and size follow the language).
    static engine::Text* Text(const char* name, engine::GameObject* parent, engine::Vec3 pos,
                              engine::Vec2 size, float fontSize, const std::string& key);
    // A button with a picture of the given colour (UiPainter's button index) and a localized label.
    static engine::Button* TextButton(const char* name, engine::GameObject* parent, engine::Vec3 pos,
                                      engine::Vec2 size, int colour, const std::string& key,
                                      float fontSize = 26);
    // A round button with an icon (IconPainter's index) on a coloured face.
    static engine::Button* IconButton(const char* name, engine::GameObject* parent, engine::Vec3 pos,
                                      float size, int icon, int colour);
    // A toggle: a check box at the left and a localized label at its right, over the whole rect.
    static engine::Toggle* CheckToggle(const char* name, engine::GameObject* parent, engine::Vec3 pos,
                                       engine::Vec2 size, const std::string& key);
    // A full-screen shade that catches every tap below the panel that sits on it.
    static engine::GameObject* Shade(const char* name, engine::GameObject* parent, float alpha = 0.6f);
    // A framed panel (UiPainter's panel index) with a title along its top.
    static engine::GameObject* Panel(const char* name, engine::GameObject* parent, engine::Vec3 pos,
                                     engine::Vec2 size, int panel, const std::string& titleKey);
    // Adds the click sound and the listener to a button.
    static void OnClick(engine::Button* button, std::function<void()> action);
};
