// The table's hint: outside the human's turn it says a hint comes then; on the turn it names what to
// do with its button pulsing and its cards glowing for a while, counts itself, and never acts.
#include <gtest/gtest.h>

#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "game/player/User.h"
#include "game/settings/UserPrefs.h"
#include "game/shell/HintAdvisor.h"
#include "game/table/BoardManager.h"
#include "game/table/Card.h"
#include "game/table/Dealer.h"
#include "tests/game/shell/MenuFixture.h"
#include "tests/support/DrawListProbe.h"

namespace {

class HintAdvisorTest : public MenuFixture {
  protected:
    void OpenTable() {
        GameScene::Register();
        Dealer::noOfPlayer = 2;
        BoardManager::betCoins = 100;
        Open(GameScene::kName);
    }
    HintAdvisor& hint() { return *Find("Hint")->GetComponent<HintAdvisor>(); }
};

TEST_F(HintAdvisorTest, OnTheTurnItShowsWhatToDoAndLeavesTheDoingToThePlayer) {
    UserPrefs::Language("English");
    OpenTable();
    // Before the turn: no suggestion, nothing counted.
    EXPECT_EQ(HintAdvisor::Suggest().text, "A hint comes on your turn");
    ASSERT_TRUE(Press("Hint/HintButton"));
    EXPECT_EQ(UserPrefs::HintsUsed(), 0);
    EXPECT_EQ(hint().reasonText->text, "A hint comes on your turn");

    ASSERT_TRUE(StepUntil([] { return User::instance && User::instance->canDrawCard; }, 15 * 120));
    User& user = *User::instance;
    const size_t hand = user.cardsObj.size();
    const HintAdvisor::Suggestion s = HintAdvisor::Suggest();
    ASSERT_TRUE(s.press);
    EXPECT_TRUE(s.press == user.newCardButton || s.press == user.faceupCardButton ||
                s.press == user.KnockButton)
        << s.text;
    EXPECT_FALSE(s.text.empty());

    // The ? key asks as the button does; the button pulses, then settles back.
    engine::EventSystem::Key('?');
    Step();
    EXPECT_EQ(UserPrefs::HintsUsed(), 1);
    EXPECT_TRUE(Find("Hint/HintReason")->activeSelf());
    EXPECT_EQ(hint().reasonText->text, s.text);
    bool pulsed = false;
    for (int i = 0; i < 10; ++i, Step())
        pulsed = pulsed || s.press->transform().localScale.x > 1.01f;
    EXPECT_TRUE(pulsed);
    StepSeconds(HintAdvisor::kShowSeconds + 0.5);
    EXPECT_FALSE(Find("Hint/HintReason")->activeSelf());
    EXPECT_FLOAT_EQ(s.press->transform().localScale.x, 1);
    // It acted on nothing: the turn still waits for a draw.
    EXPECT_TRUE(user.canDrawCard);
    EXPECT_EQ(user.cardsObj.size(), hand);

    // After the draw, the card to throw (or the cards to spread) glow and go back to white.
    user.OnDrawFromStockPile();
    ASSERT_TRUE(StepUntil([&] { return user.canDiscardCard && user.cardsInFlight() == 0; }));
    const HintAdvisor::Suggestion after = HintAdvisor::Suggest();
    ASSERT_FALSE(after.glow.empty()) << after.text;
    hint().ShowHint();
    Step();
    EXPECT_EQ(UserPrefs::HintsUsed(), 2);
    engine::Image* image = after.glow.front()->GetComponent<Card>()->cardImage.get();
    bool glowed = false;
    for (int i = 0; i < 10; ++i, Step())
        glowed = glowed || image->color.b < 0.9f;
    EXPECT_TRUE(glowed);
    StepSeconds(HintAdvisor::kShowSeconds + 0.5);
    EXPECT_FLOAT_EQ(image->color.b, 1);
    EXPECT_TRUE(user.canDiscardCard);
}

// While the reason line shows (6 s), it covers nothing of the bots' seats at either table size: not
// their names, not the rows their spreads are laid in.
TEST_F(HintAdvisorTest, TheReasonLineLeavesTheBotsNamesAndSpreadsInView) {
    using testsupport::DrawListProbe;
    for (int players : {2, 3}) {
        // Out of the last table first, so the new one is seated afresh.
        engine::SceneManager::Register("Empty", [] {});
        Open("Empty");
        GameScene::Register();
        Dealer::noOfPlayer = players;
        Open(GameScene::kName);
        ASSERT_EQ(Shown("SeatB/BotSeat"), players == 3);
        ASSERT_TRUE(Press("Hint/HintButton"));
        Step();
        const DrawListProbe::Rect line = DrawListProbe::ScreenRect(Find("Hint/HintReason"));
        for (const char* seat : {"SeatA", "SeatB"})
            for (const char* part : {"Name", "Spread"}) {
                engine::GameObject* o = Find(std::string(seat).append("/BotSeat/").append(part));
                ASSERT_NE(o, nullptr) << seat << "/" << part;
                if (!o->activeInHierarchy())
                    continue;
                const DrawListProbe::Rect r = DrawListProbe::ScreenRect(o);
                const bool apart = r.x1 <= line.x0 || r.x0 >= line.x1 || r.y1 <= line.y0 || r.y0 >= line.y1;
                EXPECT_TRUE(apart) << players << " seats: the reason line (" << line.y0 << ".." << line.y1
                                   << ") covers " << seat << "/" << part << " (" << r.y0 << ".." << r.y1
                                   << ")";
            }
    }
}

TEST_F(HintAdvisorTest, CardsAreNamedInThePlayersLanguage) {
    UserPrefs::Language("English");
    EXPECT_EQ(HintAdvisor::CardName({3, 7}), "7 of hearts");
    EXPECT_EQ(HintAdvisor::CardName({4, 12}), "queen of spades");
    UserPrefs::Language("Hindi");
    EXPECT_EQ(HintAdvisor::CardName({3, 7}), "पान का 7");
    EXPECT_EQ(HintAdvisor::CardName({4, 12}), "हुकुम की बेगम");
    UserPrefs::Language("Gujarati");
    EXPECT_EQ(HintAdvisor::CardName({1, 1}), "ફૂલ્લીનો એક્કો");
}

}  // namespace
