/*
 * Answers a wired click event by playing the Ding sound through SoundManager.
 */
#include "game/table/AnimationManager.h"

#include "game/settings/SoundManager.h"

void AnimationManager::OnButtonClickEvent() {
    SoundManager::PlaySound(Enums::Sound::Ding);
}
