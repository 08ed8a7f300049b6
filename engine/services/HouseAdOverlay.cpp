/*
 * Builds a full-screen ad page out of canvas objects and runs it until it is closed. Create makes
 * the object tree, puts the component on its root, hands it the controls that Refresh changes
 * later, and moves the setup in near the end. Each Update adds real time to elapsed_, reports a
 * rewarded video's reward once its time is up, and redraws through Refresh. Close and Act both end
 * the ad and share closed_, so whichever comes first wins and onClosed is called at most once.
 */
#include "engine/services/HouseAdOverlay.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/services/HouseAdLayout.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

using houseads::Child;
using houseads::Label;
using houseads::Picture;

constexpr Color kShade{0, 0, 0, 0.85f};
constexpr Color kNavy = Color::Rgba8(24, 36, 72);
constexpr Color kSoft = Color::Rgba8(220, 228, 245);
constexpr Color kDark = Color::Rgba8(30, 30, 30);
constexpr float kPanelWidth = 940, kPanelHeight = 580;

// Whole seconds left, rounded up: a countdown shows 5, 4, ... 1.
int SecondsLeft(double total, double elapsed) {
    double left = total - elapsed;
    // The 1e-9 absorbs rounding error: a remainder of 3.0000000001 shows 3 and not 4, while 2.6
    // still rounds up to 3.
    return left <= 0 ? 0 : static_cast<int>(std::ceil(left - 1e-9));
}

}  // namespace

HouseAdOverlay* HouseAdOverlay::Create(Setup setup) {
    GameObject* root = Canvas::CreateRoot("HouseAdOverlay", kSortingOrder);
    DontDestroyOnLoad(root);
    const HouseAd& ad = setup.ad;
    const HouseAdTexts& texts = setup.texts;

    GameObject* shade = Child("Shade", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    shade->transform().Stretch();
    Picture(shade, Sprite{}, kShade, /*hits=*/true);

    GameObject* panel =
        Child("Panel", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 10}, {kPanelWidth, kPanelHeight});
    Picture(panel, ad.panel, ad.panel.valid() ? Color::White() : kNavy);

    GameObject* badge = Child("Badge", panel, {0, 1}, {0, 1}, {22, -22}, {72, 36});
    Picture(badge, Sprite{}, ad.accent);
    GameObject* badgeText = Child("Text", badge, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {64, 30});
    Label(badgeText, texts.adBadge, texts.font, 22, kDark, true);

    GameObject* row = Child("Pictures", panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 95}, {860, 250});
    houseads::PictureRow(row, ad.pictures, 230, 840);

    GameObject* title = Child("Title", panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -75}, {860, 60});
    Label(title, ad.title, ad.font, 44, Color::White(), true);
    GameObject* line = Child("Text", panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -132}, {860, 44});
    Label(line, ad.text, ad.font, 28, kSoft);

    // A video keeps room at the bottom for its progress bar and the seconds left.
    const float actionY = setup.kind == Kind::Rewarded ? -186.0f : -200.0f;
    GameObject* action = Child("Action", panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, actionY}, {330, 66});
    Picture(action, ad.button, ad.button.valid() ? Color::White() : ad.accent);
    GameObject* actionText = Child("Text", action, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 2}, {300, 50});
    Label(actionText, ad.action, ad.font, 30, Color::White(), true);

    HouseAdOverlay* overlay = root->AddComponent<HouseAdOverlay>();
    // Picture was called for this plate without its hits argument, so the plate is made a raycast
    // target here for the button to get its taps.
    if (Image* plate = action->GetComponent<Image>())
        plate->raycastTarget = true;
    Button* actionButton = action->AddComponent<Button>();
    // The listener holds a Ref and tests it, so a click that arrives after the overlay is gone
    // does nothing.
    actionButton->onClick.AddListener([ref = Ref<HouseAdOverlay>(overlay)] {
        if (ref)
            ref->Act();
    });
    overlay->actionButton = actionButton;
    overlay->pictures = row;
    // Only a rewarded video gets these two controls; for the other kinds progressFill and
    // statusText stay null, which Refresh allows for.
    if (setup.kind == Kind::Rewarded) {
        GameObject* bar = Child("Progress", panel, {0.5f, 0}, {0.5f, 0}, {0, 24}, {860, 14});
        Picture(bar, Sprite{}, Color{1, 1, 1, 0.25f});
        GameObject* fill = Child("Fill", bar, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        fill->transform().Stretch();
        Image* fillImage = Picture(fill, Sprite{}, ad.accent);
        fillImage->fillMethod = Image::FillMethod::Horizontal;
        fillImage->fillAmount = 0;
        overlay->progressFill = fillImage;
        GameObject* status = Child("Status", panel, {0.5f, 0}, {0.5f, 0}, {0, 42}, {860, 30});
        overlay->statusText = Label(status, "", texts.font, 22, kSoft);
    }

    // A child of the root, not of the panel, so it sits in the screen's top right corner whatever
    // the panel's size.
    GameObject* close = Child("Close", root, {1, 1}, {1, 1}, {-22, -22}, {66, 66});
    Picture(close, Sprite{}, Color{0, 0, 0, 0.65f}, /*hits=*/true);
    Button* button = close->AddComponent<Button>();
    GameObject* closeText = Child("Text", close, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {56, 56});
    overlay->closeLabel = Label(closeText, "X", "sans", 34, Color::White(), true);
    overlay->closeButton = button;
    button->onClick.AddListener([ref = Ref<HouseAdOverlay>(overlay)] {
        if (ref)
            ref->Close();
    });

    // The move has to wait until here: ad and texts are references into setup, and the code above
    // reads through them.
    overlay->setup_ = std::move(setup);
    // Refresh reads setup_, so it follows the move; it puts the first countdown or status text up
    // before any Update has run.
    overlay->Refresh();
    return overlay;
}

bool HouseAdOverlay::canClose() const {
    // With seconds at 5, an interstitial refuses at 4.9 and accepts from 5.0 on; the other kinds
    // can be closed from the start.
    return !closed_ && (setup_.kind != Kind::Interstitial || elapsed_ >= setup_.seconds);
}

bool HouseAdOverlay::Close() {
    if (!canClose())
        return false;
    // Set before the callback runs, so a second Close made from inside it returns false.
    closed_ = true;
    keys_.reset();
    // Copied to a local so that the call below does not depend on the component, which is being
    // destroyed by then.
    auto onClosed = setup_.onClosed;
    Destroy(gameObject());
    if (onClosed)
        onClosed();
    return true;
}

// Does not ask canClose, so the action also works while an interstitial is still counting down.
// The order matters to callers: onClosed hears of the end before the ad's own open runs.
void HouseAdOverlay::Act() {
    if (closed_)
        return;
    closed_ = true;
    keys_.reset();
    auto onClosed = setup_.onClosed;
    auto open = setup_.ad.open;
    Destroy(gameObject());
    if (onClosed)
        onClosed();
    if (open)
        open();
}

void HouseAdOverlay::OnEnable() {
    // The back key goes through Close and so obeys the same countdown as a tap; typed characters
    // are swallowed by the empty handler.
    keys_ = KeyCapture::Hold(
        [ref = Ref<HouseAdOverlay>(this)] {
            if (ref)
                ref->Close();
        },
        [](char) {});
}

void HouseAdOverlay::OnDisable() {
    keys_.reset();
}

void HouseAdOverlay::Update() {
    // Time stops counting once the ad is closed, so a video left early cannot still earn its
    // reward in a late Update.
    if (closed_)
        return;
    elapsed_ += Time::unscaledDeltaTime();
    if (setup_.kind == Kind::Rewarded && !rewarded_ && elapsed_ >= setup_.seconds) {
        // Set before the callback, so the reward is reported once however many frames follow.
        rewarded_ = true;
        if (setup_.onRewarded)
            setup_.onRewarded();
    }
    Refresh();
}

void HouseAdOverlay::Refresh() {
    const HouseAdTexts& texts = setup_.texts;
    if (setup_.kind == Kind::Interstitial && closeLabel) {
        int left = SecondsLeft(setup_.seconds, elapsed_);
        closeLabel->text = left > 0 ? std::to_string(left) : std::string("X");
    }
    if (setup_.kind != Kind::Rewarded)
        return;
    // Two seconds into a five-second video gives 0.4. A length of zero counts as finished, which
    // also avoids dividing by it.
    double share = setup_.seconds > 0 ? std::min(1.0, elapsed_ / setup_.seconds) : 1.0;
    if (progressFill)
        progressFill->fillAmount = static_cast<float>(share);
    if (statusText) {
        if (rewarded_) {
            statusText->text = texts.rewardEarned;
        } else {
            std::string status = texts.rewardInBefore;
            status.append(std::to_string(SecondsLeft(setup_.seconds, elapsed_))).append(texts.rewardInAfter);
            statusText->text = status;
        }
    }
    // The video "plays": its pictures breathe while it runs.
    if (pictures) {
        // Swings between 0.95 and 1.05 about every 1.57 seconds (2π / 4), starting from 1, and
        // rests at exactly 1 once the reward is earned.
        float s = rewarded_ ? 1.0f : 1.0f + 0.05f * static_cast<float>(std::sin(elapsed_ * 4.0));
        pictures->transform().localScale = {s, s, 1};
    }
}

}  // namespace engine
