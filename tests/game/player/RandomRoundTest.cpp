#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/SeatTemplates.h"
#include "game/table/BoardManager.h"
#include "game/table/Card.h"
#include "game/table/Dealer.h"
#include "game/table/SpreadCardManager.h"
#include "tests/game/player/SeatFixture.h"

namespace {

// A player who does anything at any moment: taps on any card (flying ones too), presses any
// button of the seat or of a group, drags hand cards onto groups, the discard pile, spreads or
// nowhere, and taps the table at random, from the deal to the score board. Whatever it does, each
// card stays in exactly one place.
class RandomRoundTest : public SeatFixture {
  protected:
    std::mt19937 rng{20240611};

    size_t Pick(size_t n) { return n == 0 ? 0 : rng() % n; }
    bool Chance(int percent) { return static_cast<int>(rng() % 100) < percent; }

    std::vector<engine::GameObject*> AllCards() {
        std::vector<engine::GameObject*> out;
        for (engine::GameObject* root : engine::World::Get().rootObjects())
            for (Card* c : root->GetComponentsInChildren<Card>())
                out.push_back(c->gameObject());
        return out;
    }

    engine::Vec2 RandomTarget() {
        std::vector<engine::Vec2> targets{DiscardPoint(),
                                          {static_cast<float>(Pick(1280)), static_cast<float>(Pick(720))}};
        for (const auto& g : user().groupedCards)
            if (g)
                targets.push_back(CentreOf(g->gameObject()));
        for (engine::GameObject* root : engine::World::Get().rootObjects())
            for (SpreadCardManager* m : root->GetComponentsInChildren<SpreadCardManager>())
                for (const auto& s : m->sprededCards)
                    if (s)
                        targets.push_back(CentreOf(s.get()));
        return targets[Pick(targets.size())];
    }

    void RandomDrag() {
        if (user().cardsObj.empty())
            return;
        engine::GameObject* card = user().cardsObj[Pick(user().cardsObj.size())].get();
        if (!card)
            return;
        engine::GameObject* image = card->GetComponent<Card>()->cardImage->gameObject();
        engine::Vec2 c = CentreOf(image);
        engine::Vec2 grip{c.x - image->transform().size().x / 2 + 12, c.y};
        engine::Vec2 to = RandomTarget();
        engine::EventSystem::PointerDown(grip);
        engine::EventSystem::PointerMove(grip + engine::Vec2{0, 30});
        // Some drags last a few frames, with the table going on meanwhile.
        if (Chance(50))
            Step(static_cast<int>(1 + Pick(4)));
        engine::EventSystem::PointerMove(to);
        engine::EventSystem::PointerUp(to);
    }

    void RandomButton() {
        std::vector<engine::Ref<engine::Button>> buttons{user().newCardButton,     user().faceupCardButton,
                                                         user().GroupCardButton,   user().discardCardButton,
                                                         user().SpreadCardsButton, user().throwHighestButton};
        // Knock and Done end the human's part of the round: pressed only now and then.
        if (Chance(5))
            buttons.push_back(user().KnockButton);
        if (Chance(10))
            buttons.push_back(user().doneButton);
        Press(buttons[Pick(buttons.size())]);
    }

    void RandomAct() {
        switch (Pick(6)) {
            case 0:
            case 1: {
                // Mostly hand cards; sometimes any card on the table, in flight or on a pile.
                std::vector<engine::GameObject*> cards = AllCards();
                if (Chance(70) && !user().cardsObj.empty()) {
                    Tap(user().cardsObj[Pick(user().cardsObj.size())]->GetComponent<Card>()->CV);
                } else if (!cards.empty()) {
                    if (auto* b = cards[Pick(cards.size())]->GetComponent<engine::Button>())
                        b->Press();
                }
                break;
            }
            case 2:
                RandomButton();
                break;
            case 3:
                if (!user().groupedCards.empty()) {
                    auto& g = user().groupedCards[Pick(user().groupedCards.size())];
                    if (g)
                        PressGroupButton(g.get(), Chance(50));
                }
                break;
            case 4:
                RandomDrag();
                break;
            default: {
                engine::Vec2 p{static_cast<float>(Pick(1280)), static_cast<float>(Pick(720))};
                engine::EventSystem::PointerDown(p);
                engine::EventSystem::PointerUp(p);
            }
        }
    }

    // Plays one round with random input; returns false if it did not reach the score board.
    bool PlayRound() {
        bool scoreBoard = false;
        auto sub = BoardManager::onShowScoreBoard.Subscribe([&scoreBoard] { scoreBoard = true; });
        int humanTurnFrames = 0;
        for (int frame = 0; frame < 15 * 400 && !scoreBoard; ++frame) {
            if (User::instance && Chance(60))
                RandomAct();
            Step();
            if (!User::instance || !BoardManager::instance)
                continue;
            // While the human plays nobody else moves cards: every card must be in its place.
            if (user().canDrawCard || user().canDiscardCard) {
                if (user().cardsInFlight() == 0) {
                    std::string problem = CardsInOnePlace();
                    EXPECT_EQ(problem, "") << "frame " << frame;
                    if (!problem.empty())
                        return false;
                }
                // A turn that random input does not finish is finished for it.
                if (++humanTurnFrames > 15 * 20) {
                    Press(user().newCardButton);
                    Press(user().throwHighestButton);
                }
            } else {
                humanTurnFrames = 0;
            }
            if (user().doneButton && user().doneButton->gameObject()->activeSelf() && Chance(2))
                Press(user().doneButton);
        }
        Settle();
        return scoreBoard;
    }
};

TEST_F(RandomRoundTest, RandomInputThroughWholeRoundsKeepsEveryCardInOnePlace) {
    engine::SceneManager::Register(GameScene::kName, [] { GameScene::Build(BuildUserSeat, BuildBotSeat); });
    struct Round {
        int players;
        Enums::GameMode mode;
    };
    const Round rounds[] = {{2, Enums::GameMode::Knock}, {3, Enums::GameMode::NoKnock},
                            {3, Enums::GameMode::Knock}, {2, Enums::GameMode::NoKnock},
                            {3, Enums::GameMode::Knock}, {2, Enums::GameMode::Knock}};
    for (const Round& r : rounds) {
        SCOPED_TRACE(std::to_string(r.players) + " players, round " +
                     std::to_string(BoardManager::round + 1));
        Dealer::noOfPlayer = r.players;
        BoardManager::mode = r.mode;
        engine::SceneManager::LoadScene(GameScene::kName);
        Step();
        ASSERT_TRUE(PlayRound());
        EXPECT_NE(BoardManager::instance->gameState, Enums::GameState::Running);
        EXPECT_TRUE(user().knocked);
        EXPECT_EQ(CardsInOnePlace(), "");
    }
}

}  // namespace
