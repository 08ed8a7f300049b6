#include "game/table/AnimationManager.h"

#include "game/shell/SoundManager.h"

void AnimationManager::OnButtonClickEvent() {
    SoundManager::PlaySound(Enums::Sound::Ding);
}
