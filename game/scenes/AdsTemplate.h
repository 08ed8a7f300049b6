#pragma once
#include "engine/core/GameObject.h"

class AdManager;

// The ad controller of a scene and its wiring: the video achievements and the wheel's banked spin
// reach the rewards through it, and the controls that offer a video ask it for one.
class AdsTemplate {
  public:
    // Makes the ad controller under `controllers`.
    static AdManager* Controller(engine::GameObject* controllers);
    // What a watch-video control does: a video that pays a spin (1) or coins (2), or the toast that
    // none is available when the scene has no ad controller.
    static void ShowVideo(int pays);
};
