#pragma once
#include <array>
#include <functional>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/outreach/HouseAdCatalog.h"

// Opens what a house ad's own button names ("Open the shop", "Spin now", "How to play") in the
// scene on show. A scene that has no door for it (the table has no shop) leaves for the main menu,
// which opens it once it is up; while a round is still being played the choice waits for the next
// visit to the menu instead, so a tap on an ad never costs the boot.
class HouseAdDoors : public engine::Component {
  public:
    using Opens = HouseAdCatalog::Opens;
    // What each target opens here, by its number; empty: not in this scene.
    std::array<std::function<void()>, 4> doors;
    // Whether this scene may be left for the menu now (the table: once its round is over).
    std::function<bool()> mayLeave;
    // A target waiting for the main menu.
    static inline std::optional<Opens> pending;

    void Open(Opens target);

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

  private:
    engine::Event<Opens>::Subscription sub_;
};
