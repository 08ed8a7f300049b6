#pragma once
#include "engine/core/Component.h"

// Plays the click sound for buttons and animations that are wired to it in the scene.
class AnimationManager : public engine::Component {
  public:
    // Plays Ding.
    void OnButtonClickEvent();
};
