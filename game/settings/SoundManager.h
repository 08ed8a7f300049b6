#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/media/SoundClip.h"
#include "engine/media/Sprite.h"
#include "engine/ui/Image.h"
#include "game/common/Enums.h"

// The game's one sound player: plays the sounds by their Enums::Sound number while the sound switch
// is on, and keeps that switch (stored as "Sound") and its button icon.
class SoundManager : public engine::Component {
  public:
    static inline engine::Ref<SoundManager> instance;
    // Sound on; kept across scene loads.
    static inline bool soundStatus = true;
    // Raised with the new state whenever the switch is turned, so every control that shows it follows.
    static inline engine::Event<bool> statusChanged;

    std::vector<engine::SoundClip> soundFiles;  // one per Enums::Sound value, in that order
    engine::Sprite volumeSprite[2];             // [0] sound off, [1] sound on
    engine::Ref<engine::Image> volumeImage;

    // Plays sound index (an Enums::Sound value) once; overlapping sounds are allowed.
    void Play(int index);
    void Play(Enums::Sound sound) { Play(static_cast<int>(sound)); }
    // Flips the sound switch, stores it and updates the icon.
    void changeStatus();
    // Plays through the instance, if there is one; for callers that may run without a sound player.
    static void PlaySound(Enums::Sound sound) {
        if (instance)
            instance->Play(sound);
    }
    // The game's synthesized clips, one per Enums::Sound value in order: what a scene puts in soundFiles.
    // Every call gives the same clips, whose samples are made the first time they are played.
    static std::vector<engine::SoundClip> DefaultClips();
    // Shows volumeSprite[1] on the icon when the sound is on, volumeSprite[0] when off (also after
    // the settings panel changed the switch).
    void ShowIcon();

  protected:
    void Awake() override;
};
