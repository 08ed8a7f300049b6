/*
 * Keeps the sound switch in step in four places: the static flag, the stored setting, the button
 * icon and the listeners of statusChanged. Awake loads the flag from the store, changeStatus flips
 * it and passes it on, and Play consults it for each sound.
 */
#include "game/settings/SoundManager.h"

#include <string>

#include "art/SoundSynth.h"
#include "engine/core/Debug.h"
#include "engine/core/MakeSingleton.h"
#include "engine/core/Statics.h"
#include "engine/media/Audio.h"
#include "game/settings/UserPrefs.h"

namespace {
const bool kStaticsReset = engine::Statics::Register([] {
    SoundManager::instance.reset();
    SoundManager::soundStatus = true;
});
}  // namespace

std::vector<engine::SoundClip> SoundManager::DefaultClips() {
    // Copies share their samples: every scene's list plays the same clips, made once.
    static const std::vector<engine::SoundClip> clips = art::SoundSynth::MakeAll();
    return clips;
}

void SoundManager::Awake() {
    if (!engine::MakeSingleton(this, engine::SecondCopy::DestroyObject))
        return;
    // Only a stored 1 means on; a fresh install reads 0.
    soundStatus = UserPrefs::Sound() == 1;
    ShowIcon();
}

void SoundManager::Play(int index) {
    // Checked before the switch, so a wrong number is logged even while the sound is off; an empty
    // soundFiles refuses every index.
    if (index < 0 || index >= static_cast<int>(soundFiles.size())) {
        engine::Debug::Log("SoundManager: no sound " + std::to_string(index));
        return;
    }
    if (soundStatus)
        engine::Audio::Play(soundFiles[index]);
}

void SoundManager::changeStatus() {
    // The flag turns first because the stored value, the icon and the event are all taken from it.
    // Listeners run last and find the other three already changed.
    soundStatus = !soundStatus;
    UserPrefs::Sound(soundStatus ? 1 : 0);
    ShowIcon();
    statusChanged.Invoke(soundStatus);
}

void SoundManager::ShowIcon() {
    if (volumeImage)
        volumeImage->sprite = volumeSprite[soundStatus ? 1 : 0];
}
