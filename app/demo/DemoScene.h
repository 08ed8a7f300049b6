#pragma once
#include <string>
#include <vector>

#include "engine/media/SoundClip.h"

// The engine demo, built from the engine and the art library only: "Demo" holds a hand of cards to
// drag between two rows and tap to lift, a button per sound, and sample texts in the three
// languages; "DemoDesigns" shows every card-face design and every card back at the bots' card size.
class DemoScene {
  public:
    static constexpr const char* kHand = "Demo";
    static constexpr const char* kDesigns = "DemoDesigns";

    // Registers both scenes with the scene manager.
    static void Register();
    static void BuildHand();
    static void BuildDesigns();
    // Plays one of the synthesized sounds (made on first use).
    static void PlaySound(int index);
    static const std::vector<engine::SoundClip>& Clips();
};
