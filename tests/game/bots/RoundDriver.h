#pragma once
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/core/ManualClock.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "game/bots/Bot.h"
#include "game/bots/BotCardGroup.h"
#include "game/player/User.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/SeatTemplates.h"
#include "game/settings/UserPrefs.h"
#include "game/table/BoardManager.h"
#include "game/table/Card.h"
#include "game/table/Dealer.h"
#include "game/table/SpreadCardManager.h"
#include "game/table/SpreadCardsGroup.h"
#include "game/table/Waste.h"

namespace bottest {

// Plays whole rounds of the real "Game" scene on the manual clock: the bots play themselves and the
// human seat is driven through its own buttons by a simple policy (draw from the stock, or now and
// then take the discard; knock with few points; throw the highest card; press Done). At every turn
// boundary it checks that each of the 52 cards is in exactly one place. Used by the round tests and
// the soak program.
class RoundDriver {
  public:
    struct Result {
        bool ended = false;  // the score board was shown
        int frames = 0;
        int turns = 0;
        Enums::GameState state = Enums::GameState::None;
        std::string error;  // the first broken invariant, if any
    };

    explicit RoundDriver(const engine::ManualClock& clock) : clock_(clock) {
        engine::SceneManager::Register(GameScene::kName,
                                       [] { GameScene::Build(BuildUserSeat, BuildBotSeat); });
        boardSub_ = BoardManager::onShowScoreBoard.Subscribe([this] { ++scoreBoards_; });
    }

    Result Play(int seats, Enums::GameMode mode, uint64_t seed, int maxFrames = 15 * 60 * 20) {
        Result r;
        engine::Random::InitState(seed);
        policy_.seed(seed);
        // A new table size is chosen in the menu, and leaving for the menu clears the turn.
        if (seats != Dealer::noOfPlayer)
            BoardManager::currentTurn = 0;
        Dealer::noOfPlayer = seats;
        BoardManager::mode = mode;
        UserPrefs::Coins(1000000);
        scoreBoards_ = 0;
        engine::SceneManager::LoadScene(GameScene::kName);
        clock_.Step();
        int lastTurn = -1;
        bool dealt = false;
        for (; r.frames < maxFrames && scoreBoards_ == 0; ++r.frames) {
            BoardManager* board = BoardManager::instance.get();
            if (board && board->gameState != Enums::GameState::None)
                dealt = true;
            if (dealt && board && BoardManager::currentTurn != lastTurn) {
                if (lastTurn != -1)
                    ++r.turns;
                lastTurn = BoardManager::currentTurn;
                if (r.error.empty())
                    r.error = CardsInOnePlace();
            }
            DriveHuman();
            clock_.Step();
        }
        r.ended = scoreBoards_ > 0;
        if (!r.ended)
            r.error += "not over: " + Describe();
        if (r.ended) {
            // Flights that the end of the round left under way land; then every card is counted.
            clock_.StepSeconds(1);
            if (r.error.empty())
                r.error = CardsInOnePlace();
        }
        if (BoardManager::instance)
            r.state = BoardManager::instance->gameState;
        return r;
    }

    // Empty when each of the 52 cards is in exactly one place: the stock, the discard pile, a hand
    // or a spread, with every bot hand card under its hand container; else what is wrong.
    static std::string CardsInOnePlace() {
        std::map<int, int> count;
        std::map<int, std::string> where;
        auto put = [&](const CardValue& v, const std::string& place) {
            const int key = v.Suit * 100 + v.Rank;
            ++count[key];
            where[key] += place + " ";
        };
        if (Dealer::instance && Dealer::instance->deck)
            for (const CardValue& v : Dealer::instance->deck->cardValuesList)
                put(v, "stock");
        if (Waste::instance)
            for (const CardValue& v : Waste::instance->wastePile)
                put(v, "waste");
        BoardManager* board = BoardManager::instance.get();
        if (!board)
            return "no table";
        for (int id = 1; id <= board->playerCount(); ++id) {
            Seat* seat = board->GetSeat(id);
            if (!seat)
                return "no seat " + std::to_string(id);
            const std::string name = "seat" + std::to_string(id);
            for (const auto& obj : seat->cardsObj) {
                if (!obj)
                    return name + " holds a destroyed card";
                put(obj->GetComponent<Card>()->CV, name + "-hand");
                if (!seat->isHuman() && !obj->IsChildOf(seat->handCard.get()) &&
                    !(Waste::instance && obj->IsChildOf(Waste::instance->wastePileTransform.get())))
                    return name + " hand card outside its hand";
            }
            if (!seat->isHuman()) {
                auto* bot = static_cast<Bot*>(seat);
                for (BotCardGroup* g : bot->GroupsInHand())
                    for (const auto& c : g->group)
                        if (!bot->InHand(c.get()))
                            return name + " group holds a card not in hand";
            }
            for (const auto& spreadObj : seat->spreadCardManager->sprededCards)
                for (const CardValue& v : spreadObj->GetComponentInChildren<SpreadCardsGroup>(true)->Values())
                    put(v, name + "-spread");
        }
        std::string error;
        for (int suit = 1; suit <= 4; ++suit)
            for (int rank = 1; rank <= 13; ++rank) {
                const int key = suit * 100 + rank;
                if (count[key] != 1)
                    error += std::to_string(rank) + "/" + std::to_string(suit) + " x" +
                             std::to_string(count[key]) + " (" + where[key] + ") ";
            }
        return error;
    }

    // Where a round stands: the state, whose turn it is and what each seat waits for.
    static std::string Describe() {
        BoardManager* board = BoardManager::instance.get();
        if (!board)
            return "no table";
        std::string s = "state " + std::to_string(static_cast<int>(board->gameState)) + ", turn " +
                        std::to_string(BoardManager::currentTurn) + ";";
        for (int id = 1; id <= board->playerCount(); ++id) {
            Seat* seat = board->GetSeat(id);
            s += " seat" + std::to_string(id) + " cards " + std::to_string(seat->cardsObj.size()) +
                 " knocked " + std::to_string(seat->knocked);
            if (auto* bot = dynamic_cast<Bot*>(seat))
                s += " updated " + std::to_string(bot->isUpdatedCards) + " draw " +
                     std::to_string(bot->canDrawCard) + " discard " + std::to_string(bot->canDiscardCard);
            if (auto* user = dynamic_cast<User*>(seat))
                s += " played " + std::to_string(user->isPlayed) + " draw " +
                     std::to_string(user->canDrawCard) + " discard " + std::to_string(user->canDiscardCard);
            s += ";";
        }
        return s;
    }

  private:
    static bool Shown(const engine::Ref<engine::Button>& b) {
        return b && b->gameObject()->activeInHierarchy() && b->IsInteractable();
    }

    void DriveHuman() {
        User* user = User::instance.get();
        if (!user)
            return;
        if (Shown(user->doneButton)) {
            user->doneButton->Press();
        } else if (Shown(user->KnockButton) && user->points <= 10) {
            user->KnockButton->Press();
        } else if (Shown(user->faceupCardButton) && policy_() % 4 == 0) {
            user->faceupCardButton->Press();
        } else if (Shown(user->newCardButton)) {
            user->newCardButton->Press();
        } else if (Shown(user->throwHighestButton)) {
            user->throwHighestButton->Press();
        }
    }

    const engine::ManualClock& clock_;
    std::mt19937_64 policy_;
    int scoreBoards_ = 0;
    engine::Event<>::Subscription boardSub_;
};

}  // namespace bottest
