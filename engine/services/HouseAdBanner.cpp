/*
 * Builds a banner strip under a canvas root of its own, then shows, hides or removes that whole
 * root. A caller turns a size kind into canvas units with SizeFor, passes the result to PlaceFor
 * to get the corner, and hands both to Create. The component sits on the root, so acting on its
 * game object takes the strip, badge, pictures and title along.
 */
#include "engine/services/HouseAdBanner.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/services/HouseAdLayout.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

using houseads::Child;
using houseads::Label;
using houseads::Picture;

constexpr Color kNavy = Color::Rgba8(24, 36, 72);
constexpr Color kDark = Color::Rgba8(30, 30, 30);

}  // namespace

Vec2 HouseAdBanner::SizeFor(AdBannerSize size, float x) {
    if (size == AdBannerSize::Standard)
        return kStandardSize;
    // The strip runs from x to the right edge of the reference screen, but is never narrower than
    // the standard 320.
    return {std::max(kStandardSize.x, Canvas::kReferenceSize.x - x), kHeight50};
}

Vec2 HouseAdBanner::PlaceFor(AdPosition position, Vec2 size) {
    const Vec2 screen = Canvas::kReferenceSize;
    switch (position) {
        case AdPosition::TopLeft:
            return {0, 0};
        case AdPosition::TopRight:
            return {screen.x - size.x, 0};
        case AdPosition::Bottom:
            return {(screen.x - size.x) / 2, screen.y - size.y};
        case AdPosition::Top:
        default:
            return {(screen.x - size.x) / 2, 0};
    }
}

HouseAdBanner* HouseAdBanner::Create(const HouseAd& ad, const HouseAdTexts& texts, Vec2 topLeft, Vec2 size,
                                     std::function<void()> onClick) {
    GameObject* root = Canvas::CreateRoot("HouseAdBanner", kSortingOrder);
    DontDestroyOnLoad(root);
    // topLeft counts y downward while child positions count it upward, so a corner at y 100 is
    // placed at -100.
    GameObject* strip = Child("Strip", root, {0, 1}, {0, 1}, {topLeft.x, -topLeft.y}, size);
    Picture(strip, ad.panel, ad.panel.valid() ? Color::White() : kNavy, /*hits=*/true);
    Button* button = strip->AddComponent<Button>();
    button->onClick.AddListener(std::move(onClick));

    const float h = size.y;
    // Wide enough for the word in Hindi and Gujarati, with room round it.
    GameObject* badge = Child("Badge", strip, {0, 1}, {0, 1}, {4, -4}, {48, 20});
    Picture(badge, Sprite{}, ad.accent);
    GameObject* badgeText = Child("Text", badge, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {48, 20});
    Label(badgeText, texts.adBadge, texts.font, 12, kDark, true);

    // An ad may carry one picture or none, so the cap of two also respects the list's size.
    std::vector<Sprite> shown(ad.pictures.begin(),
                              ad.pictures.begin() + std::min<size_t>(2, ad.pictures.size()));
    const float rowWidth = h * 1.6f;
    GameObject* row = Child("Pictures", strip, {0, 0.5f}, {0, 0.5f}, {38, 0}, {rowWidth, h - 8});
    houseads::PictureRow(row, shown, h - 10, rowWidth);
    // At height 50 the row is 80 wide, so the title starts at 126 and gets 186 of a 320-unit
    // strip.
    const float textX = 38 + rowWidth + 8;
    GameObject* title = Child("Title", strip, {0, 0.5f}, {0, 0.5f}, {textX, 0}, {size.x - textX - 8, h - 10});
    Text* label = Label(title, ad.title, ad.font, 16, Color::White(), true);
    label->alignment = Text::Alignment::MiddleLeft;

    HouseAdBanner* banner = root->AddComponent<HouseAdBanner>();
    banner->topLeft = topLeft;
    banner->size = size;
    banner->button = button;
    return banner;
}

void HouseAdBanner::SetShown(bool shown) {
    gameObject()->SetActive(shown);
}

bool HouseAdBanner::shown() const {
    // Remove takes effect at the end of the frame; the second test reports the banner gone at
    // once.
    return gameObject()->activeSelf() && !gameObject()->destroyRequested();
}

void HouseAdBanner::Remove() {
    Destroy(gameObject());
}

}  // namespace engine
