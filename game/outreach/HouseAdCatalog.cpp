/*
 * Builds the game's house ads on request, each from a few sprites, three text keys, a button
 * colour and a destination. Ads() goes through At() for each index, so a single ad and the full
 * list come from the same switch. Texts and font are looked up at every call, so an ad already
 * built keeps the language it was made in. Pressing an ad's button raises the static `opened`
 * event with the destination, and whoever listens does the opening.
 */
#include "game/outreach/HouseAdCatalog.h"

#include <string>

#include "art/ArtLibrary.h"
#include "game/looks/LocalizationManager.h"

namespace {

std::string T(const char* key) {
    return LocalizationManager::LookupOrEnglish(key);
}

// Face index of a card in the art's order (rank 1 the ace, suits club, diamond, heart, spade).
int Face(int suit, int rank) {
    // Within a suit the order is 2 to king and then the ace. The ace of spades, Face(4, 1), is 13
    // * 3 + 12 = 51, and the jack of clubs, Face(1, 11), is 0 + 9 = 9. Suits run from 1 to 4 and
    // ranks from 1 to 13.
    return 13 * (suit - 1) + (rank == 1 ? 12 : rank - 2);
}

engine::HouseAd Make(std::vector<engine::Sprite> pictures, const char* title, const char* text,
                     const char* action, int button, const std::string& font, HouseAdCatalog::Opens opens) {
    engine::HouseAd ad;
    // The destination is captured by value and the event is static, so the callback stays valid
    // wherever the ad is copied and however long it is held.
    ad.open = [opens] { HouseAdCatalog::opened.Invoke(opens); };
    ad.pictures = std::move(pictures);
    ad.title = T(title);
    ad.text = T(text);
    ad.action = T(action);
    ad.panel = engine::Sprite{"panel", art::UiPainter::kPanelNavy, 940, 580};
    ad.button = engine::Sprite{"button", button, 330, 66};
    ad.font = font;
    return ad;
}

}  // namespace

// The index here runs up to kCount, so a new case in At() needs kCount raised with it, or its ad
// is never listed.
std::vector<engine::HouseAd> HouseAdCatalog::Ads() {
    std::vector<engine::HouseAd> ads;
    for (size_t i = 0; i < kCount; ++i)
        ads.push_back(At(i));
    return ads;
}

engine::HouseAd HouseAdCatalog::At(size_t index) {
    using Opens = HouseAdCatalog::Opens;
    const std::string font = LocalizationManager::CurrentFont();
    switch (index) {
        case 0: {
            // All four cards use the same face kind, looked up once; Face() then picks the card
            // within it.
            const std::string faces = art::ArtLibrary::FaceKind(1);
            return Make({{faces, Face(4, 1), 120, 180},
                         {faces, Face(3, 13), 120, 180},
                         {faces, Face(2, 12), 120, 180},
                         {faces, Face(1, 11), 120, 180}},
                        "house_decks_title", "house_decks_text", "house_decks_action",
                        art::UiPainter::kButtonGreen, font, Opens::Shop);
        }
        case 1:
            return Make({{"wheel", 0, 240, 240}}, "house_wheel_title", "house_wheel_text",
                        "house_wheel_action", art::UiPainter::kButtonOrange, font, Opens::Wheel);
        case 2:
            return Make({{"chest", art::ChestPainter::kFull, 280, 240}}, "house_chest_title",
                        "house_chest_text", "house_chest_action", art::UiPainter::kButtonGold, font,
                        Opens::Chest);
        case 3:
            // The action text is the one the decks ad uses, since both ads lead to the shop.
            return Make({{"card_back", 0, 120, 180}, {"card_back", 3, 120, 180}, {"card_back", 5, 120, 180}},
                        "house_backs_title", "house_backs_text", "house_decks_action",
                        art::UiPainter::kButtonPurple, font, Opens::Shop);
        default:
            // Index 4 lands here, and so does any index past the end: an out-of-range request gets
            // the rules ad rather than an error.
            return Make(
                {{"icon", art::IconPainter::kCards, 200, 200}, {"icon", art::IconPainter::kHelp, 200, 200}},
                "house_rules_title", "house_rules_text", "house_rules_action", art::UiPainter::kButtonBlue,
                font, Opens::Rules);
    }
}

size_t HouseAdCatalog::Count() {
    return kCount;
}

engine::HouseAdTexts HouseAdCatalog::Texts() {
    engine::HouseAdTexts texts;
    texts.adBadge = T("ad_badge");
    texts.rewardInBefore = T("ad_reward_in_before");
    texts.rewardInAfter = T("ad_reward_in_after");
    texts.rewardEarned = T("ad_reward_earned");
    texts.font = LocalizationManager::CurrentFont();
    return texts;
}
