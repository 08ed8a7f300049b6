/*
 * Builds the prize wheel's panel and the controller that runs it. The controller is created first,
 * because the close and spin handlers capture a Ref to it; the builder then makes the disc,
 * pointer, coin count and two buttons, and stores in the controller's fields the parts it has to
 * change later. OpenWheel is the entry from the menu, and acts on a controller built here.
 */
#include "game/scenes/WheelPanelTemplate.h"

#include <cmath>
#include <numbers>
#include <string>

#include "art/IconPainter.h"
#include "art/UiPainter.h"
#include "engine/services/Toast.h"
#include "game/looks/LocalizationManager.h"
#include "game/rewards/FortuneWheelManager.h"
#include "game/rewards/RewardData.h"
#include "game/scenes/AdsTemplate.h"
#include "game/scenes/RewardPanelParts.h"
#include "game/scenes/ScenePalette.h"
#include "game/scenes/SceneParts.h"

using engine::GameObject;
using engine::Sprite;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr Vec2 kPanel{940, 620};
constexpr float kWheel = 480;
constexpr Vec3 kWheelAt{-200, -30, 0};
// The prizes sit this far from the centre, along their sector's middle.
constexpr float kPrizeRadius = kWheel * 0.3f;

// The disc and its 12 prize texts: sector k is centred k * 30 degrees clockwise from the top, its
// text turned to read outwards.
GameObject* Disc(GameObject* panel) {
    GameObject* disc = SceneParts::Place("Circle", panel, kWheelAt, {kWheel, kWheel});
    auto* image = disc->AddComponent<engine::Image>();
    image->sprite = Sprite{"wheel", 0, kWheel, kWheel};
    image->raycastTarget = false;
    GameObject* sectors = SceneParts::Place("Sectors", disc, {0, 0, 0}, {kWheel, kWheel});
    // The fixed step of 30 degrees closes the circle only with 12 sectors (12 * 30 = 360); a
    // different kSectors needs a different step.
    for (int k = 0; k < FortuneWheelManager::kSectors; ++k) {
        const float degrees = 30.0f * static_cast<float>(k);
        const float rad = degrees * std::numbers::pi_v<float> / 180.0f;
        // Sine for x and cosine for y make the angle start at the top and grow clockwise: with a
        // radius of 144, sector 0 is at (0, 144), sector 3 at (144, 0) and sector 6 at (0, -144).
        GameObject* sector =
            SceneParts::Place(("Sector" + std::to_string(k)).c_str(), sectors,
                              {kPrizeRadius * std::sin(rad), kPrizeRadius * std::cos(rad), 0}, {120, 44});
        // Positive z turns anticlockwise, the opposite way to the sectors, hence the minus: sector
        // 0 is turned 90 degrees, sector 3 lies level and sector 6 is turned -90.
        sector->transform().localEulerAngles = {0, 0, 90.0f - degrees};
        engine::Text* prize = SceneParts::Label("Prize", sector, {0, 0, 0}, {120, 44}, 30, "0");
        prize->bold = true;
        prize->bestFit = true;
    }
    return disc;
}

}  // namespace

FortuneWheelManager* BuildWheelPanel(GameObject* controllers, GameObject* canvas) {
    // The controller lives under controllers and not in the panel, so hiding the panel does not
    // switch it off as well.
    auto* wheel = GameObject::Create("FortuneWheel", controllers)->AddComponent<FortuneWheelManager>();
    wheel->rewardAmout = RewardData::DefaultWheelPrizes();
    engine::Ref<FortuneWheelManager> ref(wheel);
    GameObject* panel = RewardPanelParts::Popup("WheelPanel", canvas, kPanel, "fortune_wheel", [ref] {
        if (ref)
            ref->ShowWheel(false);
    });
    // The field takes the object around the panel, not the panel itself.
    wheel->Spinner = panel->parent();
    wheel->Circle = Disc(panel);
    // Placed on the panel and not on the disc, so it stays still while the disc turns. Its centre
    // is at y = -30 + 240 - 6 = 204, so it overlaps the disc's top edge at 210.
    SceneParts::Picture("Pointer", panel, {kWheelAt.x, kWheelAt.y + kWheel / 2 - 6, 0}, {64, 80},
                        Sprite{"wheel_pointer", 0, 64, 80});

    // The coins won, counted up, on the right.
    engine::Text* caption =
        SceneParts::LocalizedLabel("WonCaption", panel, {250, 120, 0}, {340, 50}, 30, "wheel_you_won");
    caption->color = ScenePalette::kSoft;
    GameObject* won = SceneParts::Place("Won", panel, {250, 40, 0}, {340, 90});
    auto* back = won->AddComponent<engine::Image>();
    back->sprite = Sprite{"stripe", art::UiPainter::kStripePill, 340, 90};
    back->color = {0, 0, 0, 0.35f};
    back->raycastTarget = false;
    SceneParts::Picture("Coin", won, {-120, 0, 0}, {56, 56}, Sprite{"icon", art::IconPainter::kCoin, 56, 56});
    engine::Text* amount = SceneParts::Label("Amount", won, {30, 0, 0}, {230, 80}, 52, "0");
    amount->bold = true;
    amount->bestFit = true;
    amount->color = ScenePalette::kGold;
    wheel->RewardedCoinText = amount;

    engine::Button* spin = RewardPanelParts::TextButton("Spin", panel, {250, -130, 0}, {300, 90},
                                                        art::UiPainter::kButtonGreen, "spin", 40);
    RewardPanelParts::OnClick(spin, [ref] {
        if (ref)
            ref->TurnWheel();
    });
    wheel->spinnButton = spin->gameObject();
    // Spin and Watch Video take each other's place under the pointer.
    spin->settleSeconds = SceneParts::kReplacedControlSettleSeconds;
    // Same place and size as Spin, so the two must not be shown together.
    engine::Button* video = RewardPanelParts::TextButton("WatchVideo", panel, {250, -130, 0}, {300, 90},
                                                         art::UiPainter::kButtonOrange, "watch_video", 30);
    GameObject* label = video->gameObject()->FindChild("Text");
    // The label moves right and narrows to make room for the icon: the icon ends at -80 and the
    // label starts at 30 - 105 = -75.
    label->transform().localPosition = {30, 0, 0};
    label->transform().SetSize({210, 70});
    SceneParts::Picture("Icon", video->gameObject(), {-105, 0, 0}, {50, 50},
                        Sprite{"icon", art::IconPainter::kVideo, 50, 50});
    RewardPanelParts::OnClick(video, [] { AdsTemplate::ShowVideo(1); });
    wheel->watchVideo = video->gameObject();
    video->settleSeconds = SceneParts::kReplacedControlSettleSeconds;
    spin->gameObject()->SetActive(false);
    return wheel;
}

// Does nothing without a wheel. The panel is shown before OnClickSpinner is called, so that call
// works on an open panel.
void OpenWheel(FortuneWheelManager* wheel) {
    if (!wheel)
        return;
    wheel->ShowWheel(true);
    wheel->OnClickSpinner();
}
