#pragma once
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Vec.h"

// The declare banner of the table ("Knock", "Tonk", "Hit", "Done", "Auto Knonk" ...), one way for
// the round controller and every seat: made from the table's banner template under parent with
// the message in the player's language, flown to target in 0.8 s by a routine of owner, and
// destroyed 1 s after it was made.
class DeclareBanner {
  public:
    static constexpr float kFlightSeconds = 0.8f;
    static constexpr double kLifetime = 1.0;

    // Nothing without a template or a parent; no flight without a target.
    static void Show(engine::Component& owner, const engine::Template& prefab, engine::GameObject* parent,
                     const std::string& message, std::optional<engine::Vec3> target);
};
