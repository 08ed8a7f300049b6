// The stored settings the table reads: the coin balance as a float that never stays negative, and
// look indexes that fall back to the first design when they are out of range.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/store/PlayerPrefs.h"
#include "game/settings/Constants.h"
#include "game/settings/UserPrefs.h"
#include "game/table/CardModel.h"
#include "game/table/CardSpriteHolder.h"
#include "tests/support/HeadlessFixture.h"

using engine::PlayerPrefs;

// Each test gets its own empty store from the fixture, so a value written in one test can't reach
// another.
class StoredSettingsTest : public testsupport::HeadlessFixture {};

TEST_F(StoredSettingsTest, AFreshStoreReadsZeroAndEmpty) {
    EXPECT_EQ(UserPrefs::Coins(), 0);
    EXPECT_EQ(UserPrefs::Sound(), 0);
    EXPECT_EQ(UserPrefs::Language(), "");
    EXPECT_EQ(UserPrefs::CardFace(), 0);
    EXPECT_EQ(UserPrefs::RateUs(), 0);
}

TEST_F(StoredSettingsTest, CoinBalanceIsAFloatThatNeverStaysNegative) {
    struct Case {
        int written, read;
    };
    for (Case c : {Case{-1, 0}, Case{0, 0}, Case{-100000, 0}, Case{10000, 10000}, Case{16777216, 16777216},
                   // Past 2^24 the float keeps only even whole numbers.
                   Case{16777217, 16777216}}) {
        // The cases share one key, so each write replaces the last one and no reset is needed
        // between them.
        UserPrefs::Coins(c.written);
        EXPECT_EQ(UserPrefs::Coins(), c.read) << "wrote " << c.written;
        // The raw float is read after the getter has run, so a negative must be gone from the
        // store itself and not merely hidden in the returned value.
        EXPECT_GE(PlayerPrefs::GetFloat(Constants::coin), 0.0f);
    }
}

TEST_F(StoredSettingsTest, ACoinValueThatIsNotANumberReadsZero) {
    // These values go in through PlayerPrefs because the typed setter takes an int and could not
    // express them.
    PlayerPrefs::SetString(Constants::coin, "lots");
    EXPECT_EQ(UserPrefs::Coins(), 0);
    // Converting NaN or infinity to int is undefined in C++, so the getter has to settle both
    // before any cast: NaN reads as 0 and infinity as the largest int.
    PlayerPrefs::SetFloat(Constants::coin, std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(UserPrefs::Coins(), 0);
    PlayerPrefs::SetFloat(Constants::coin, std::numeric_limits<float>::infinity());
    EXPECT_EQ(UserPrefs::Coins(), std::numeric_limits<int>::max());
    PlayerPrefs::SetFloat(Constants::coin, 12.9f);
    EXPECT_EQ(UserPrefs::Coins(), 12);  // truncated
}

TEST_F(StoredSettingsTest, PropertiesUseTheirKeys) {
    UserPrefs::Tabel(2);
    UserPrefs::GamesPlayed(7);
    UserPrefs::UserName("Guest");
    // The keys are spelled out here so that a renamed key fails the test; values already saved
    // under the old name would no longer be found.
    EXPECT_EQ(PlayerPrefs::GetInt("table"), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("games_played"), 7);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Guest");
}

TEST_F(StoredSettingsTest, OutOfRangeLookChoicesShowTheFirstDesign) {
    // 7 is the first face index past the valid 0 to 6. 100 tells a fallback from wrapping round,
    // since 100 % 7 would pick design 2.
    for (int stored : {7, 100, -1, -7}) {
        UserPrefs::CardFace(stored);
        UserPrefs::CardBack(stored);
        auto* holder = engine::GameObject::Create("Holder")->AddComponent<CardSpriteHolder>();
        holder->LoadDefaultSprites();
        // The static field keeps the raw stored number; only the sprites chosen from it fall back.
        EXPECT_EQ(CardSpriteHolder::cardFace, stored);
        EXPECT_EQ(holder->GetFaceSprite()[0].kind, "card_face_0") << stored;
        EXPECT_EQ(holder->GetBackSprite().index, 0) << stored;
    }
    UserPrefs::CardFace(6);
    UserPrefs::CardBack(3);
    auto* holder = engine::GameObject::Create("Holder")->AddComponent<CardSpriteHolder>();
    holder->LoadDefaultSprites();
    // Index 51 is the last of the 52 faces, so the chosen design must reach the end of the deck.
    EXPECT_EQ(holder->GetFaceSprite()[51].kind, "card_face_6");
    EXPECT_EQ(holder->GetBackSprite().index, 3);
}

TEST_F(StoredSettingsTest, CardModelTakesTheChosenFacesWhenItStarts) {
    UserPrefs::CardFace(2);
    auto* holder = engine::GameObject::Create("Holder")->AddComponent<CardSpriteHolder>();
    holder->LoadDefaultSprites();
    auto* model = engine::GameObject::Create("Model")->AddComponent<CardModel>();
    // The holder is loaded before this frame, in which the model starts and takes its faces.
    Step();
    // The ace of suit 4 is sprite 51, not the 39 that (4 - 1) * 13 + (1 - 1) would give.
    EXPECT_EQ(model->getCardFace(4, 1), (engine::Sprite{"card_face_2", 51, 88, 132}));
    EXPECT_FALSE(model->getCardFace(5, 1).valid());
    EXPECT_EQ(model->getCardBack().kind, "card_back");
}
