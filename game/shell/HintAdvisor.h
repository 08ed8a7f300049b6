#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/media/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/table/CardValue.h"

class User;

// The table's hint: on the human's turn its button (or the ? key) asks the expert policy what to do
// now and shows it: the card or cards to select glow, the button to press pulses, and a line in the
// player's language says why. It never acts by itself. Every hint asked for is counted.
class HintAdvisor : public engine::Component {
  public:
    engine::Ref<engine::Button> hintButton;
    // The plate that holds the reason's line, shown while a hint is.
    engine::Ref<engine::GameObject> reasonPlate;
    engine::Ref<engine::Text> reasonText;

    // What a hint shows.
    struct Suggestion {
        // Card objects to glow: in the hand, or the discard pile's top.
        std::vector<engine::Ref<engine::GameObject>> glow;
        // The button to press, when there is one.
        engine::Ref<engine::Button> press;
        // The reason, in the player's language.
        std::string text;
    };

    // The suggestion for the human's seat now ("A hint comes on your turn" outside it).
    static Suggestion Suggest();
    // A card's name in the player's language ("7 of hearts").
    static std::string CardName(const CardValue& card);

    // Shows the suggestion, counts it, and takes it away after kShowSeconds.
    void ShowHint();
    // How long a hint shows, and the beat of its glow and pulse, in seconds.
    static constexpr float kShowSeconds = 6, kBeatSeconds = 0.25f;
    static constexpr float kPulseScale = 1.12f;

  protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::Routine Show(Suggestion s);
    // Puts the glowing cards and the pulsing button back as they were.
    void Restore();

    engine::Event<char>::Subscription keySub_;
    std::vector<std::pair<engine::Ref<engine::GameObject>, engine::Color>> glowing_;
    engine::Ref<engine::Button> pulsing_;
};
