#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/ManualClock.h"
#include "engine/core/Routine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "game/bots/Bot.h"
#include "game/bots/BotCardGroup.h"
#include "game/scenes/SeatTemplates.h"
#include "game/table/BoardManager.h"
#include "game/table/Card.h"
#include "game/table/Dealer.h"
#include "game/table/Deck.h"
#include "game/table/SpreadCardManager.h"
#include "game/table/SpreadCardsGroup.h"
#include "game/table/Stock.h"
#include "game/table/Waste.h"
#include "tests/support/CardNames.h"
#include "tests/support/HeadlessFixture.h"

namespace bottest {

using testsupport::C;
using testsupport::D;
using testsupport::H;
using testsupport::S;

using Values = std::vector<CardValue>;

inline std::string Str(const CardValue& v) {
    static const char* suits = "?CDHS";
    return std::to_string(v.Rank) + suits[v.Suit >= 1 && v.Suit <= 4 ? v.Suit : 0];
}
inline std::string Str(const Values& vs) {
    std::string s;
    for (const auto& v : vs) {
        if (!s.empty())
            s += ' ';
        s += Str(v);
    }
    return s;
}

// A seat standing for the human: spreads to hit, a turn that does nothing.
class StandInSeat : public Seat {
  public:
    bool isHuman() const override { return true; }
    engine::Routine TurnHandler() override { co_return; }
    void ShowDeclareAnimation(const std::string&) override {}
    void addCard(const CardValue&) override {}
};

// A plain card: the Card with its image; what the dealer's template gives, without the art.
inline engine::GameObject* BuildPlainCard(engine::GameObject* parent) {
    engine::GameObject* card = engine::GameObject::Create("Card", parent);
    card->transform().SetSize({88, 132});
    auto* c = card->AddComponent<Card>();
    engine::GameObject* img = engine::GameObject::Create("Image", card);
    img->transform().SetSize({88, 132});
    c->cardImage = img->AddComponent<engine::Image>();
    return card;
}

inline engine::GameObject* BuildPlainSpread(engine::GameObject* parent) {
    engine::GameObject* spread = engine::GameObject::Create("Spread", parent);
    spread->transform().SetSize({200, 132});
    spread->AddComponent<engine::HorizontalLayoutGroup>()->spacing = -50;
    spread->AddComponent<SpreadCardsGroup>();
    return spread;
}

inline engine::GameObject* BuildPlainBanner(engine::GameObject* parent) {
    engine::GameObject* banner = engine::GameObject::Create("Banner", parent);
    banner->AddComponent<engine::Text>();
    return banner;
}

// A table without the art: round controller, dealer with a full deck, stock, discard pile, bot
// seats from the bot seat template and a stand-in human seat. Tests give hands by value; the
// values are taken out of the deck so that every card exists once. Shared by the tests and the
// benchmark.
class BotTable {
  public:
    explicit BotTable(const engine::ManualClock& clock) : clock_(clock) {}

    // Seats nBots bots (ids 1..nBots) and the stand-in human (id nBots + 1).
    void SeatTable(int nBots = 1, Enums::GameMode mode = Enums::GameMode::Knock) {
        BoardManager::mode = mode;
        Dealer::noOfPlayer = nBots + 1;
        engine::Instantiate(
            [&](engine::GameObject*) {
                canvas = engine::Canvas::CreateRoot("Canvas");
                auto* boardObj = engine::GameObject::Create("Board", canvas);
                board = boardObj->AddComponent<BoardManager>();
                board->mainCanvas = canvas;
                board->declarePrefab = BuildPlainBanner;
                dealer = boardObj->AddComponent<Dealer>();
                dealer->cardPrefab = BuildPlainCard;
                auto* stockObj = engine::GameObject::Create("Stock", canvas);
                stockObj->transform().localPosition = {-100, 0, 0};
                auto* stock = stockObj->AddComponent<Stock>();
                stock->stock = engine::GameObject::Create("Pile", stockObj);
                auto* wasteObj = engine::GameObject::Create("Waste", canvas);
                wasteObj->transform().localPosition = {100, 0, 0};
                auto* waste = wasteObj->AddComponent<Waste>();
                waste->wastePileTransform = engine::GameObject::Create("Pile", wasteObj);
                for (int i = 0; i < nBots; ++i) {
                    engine::GameObject* place = engine::GameObject::Create("BotPlace", canvas);
                    place->transform().localPosition = {i == 0 ? -320.f : 320.f, 250, 0};
                    engine::GameObject* seat = BuildBotSeat(place);
                    Bot* bot = seat->GetComponent<Bot>();
                    bot->playerID = i + 1;
                    bot->spreadCardManager->groupPrefab = BuildPlainSpread;
                    bots.push_back(bot);
                    board->Players.push_back(seat);
                }
                engine::GameObject* humanObj = engine::GameObject::Create("Human", canvas);
                human = humanObj->AddComponent<StandInSeat>();
                human->playerID = nBots + 1;
                engine::GameObject* row = engine::GameObject::Create("Spreads", humanObj);
                row->AddComponent<engine::HorizontalLayoutGroup>();
                auto* spreads = row->AddComponent<SpreadCardManager>();
                spreads->groupPrefab = BuildPlainSpread;
                spreads->groupParent = row;
                human->spreadCardManager = spreads;
                board->Players.push_back(humanObj);
                return canvas;
            },
            nullptr);
        dealer->deck = std::make_unique<Deck>(1);
        board->gameState = Enums::GameState::Running;
        clock_.Step();
    }

    void TakeFromDeck(const Values& values) {
        auto& list = dealer->deck->cardValuesList;
        for (const CardValue& v : values)
            std::erase_if(list, [&](const CardValue& d) { return d.equals(v); });
    }

    // Deals these cards to the bot and runs its first grouping, as the dealer's event would.
    void Deal(Bot* bot, const Values& hand) {
        TakeFromDeck(hand);
        for (const CardValue& v : hand)
            bot->addCard(v);
        bot->OnCardDealt();
    }

    // The card on top of the stock becomes v.
    void StockTop(const CardValue& v) { dealer->deck->PutOnTop({v}); }

    void WasteTop(const CardValue& v) {
        TakeFromDeck({v});
        Waste::instance->addCard(v);
    }

    // A meld laid by a seat before the test starts.
    void Spread(Seat* seat, const Values& meld) {
        TakeFromDeck(meld);
        std::vector<engine::Ref<engine::GameObject>> cards;
        for (const CardValue& v : meld) {
            engine::GameObject* card = engine::Instantiate(BuildPlainCard, canvas);
            card->GetComponent<Card>()->CV = v;
            cards.emplace_back(card);
        }
        seat->spreadCardManager->addGroup(cards);
    }

    static CardValue ValueOf(const engine::Ref<engine::GameObject>& card) {
        return card->GetComponent<Card>()->CV;
    }
    static Values ValuesOf(const std::vector<engine::Ref<engine::GameObject>>& cards) {
        Values out;
        for (const auto& c : cards)
            if (c)
                out.push_back(ValueOf(c));
        return out;
    }
    // The groups of a bot's hand, in the order the hand shows them.
    static std::vector<Values> Groups(const Bot* bot) {
        std::vector<Values> out;
        for (BotCardGroup* g : bot->GroupsInHand())
            out.push_back(ValuesOf(g->group));
        return out;
    }
    static BotCardGroup* GroupHolding(const Bot* bot, const CardValue& v) {
        for (BotCardGroup* g : bot->GroupsInHand())
            for (const auto& c : g->group)
                if (ValueOf(c).equals(v))
                    return g;
        return nullptr;
    }
    // The spreads a seat has laid, each as its sorted values.
    static std::vector<Values> Spreads(const Seat* seat) {
        std::vector<Values> out;
        for (const auto& obj : seat->spreadCardManager->sprededCards)
            if (obj)
                out.push_back(obj->GetComponentInChildren<SpreadCardsGroup>(true)->Values());
        return out;
    }
    // Banner texts currently shown at a seat.
    static std::vector<std::string> Banners(const Seat* seat) {
        std::vector<std::string> out;
        for (engine::GameObject* child : seat->gameObject()->children())
            if (child->name == "Banner" && !child->destroyRequested())
                out.push_back(child->GetComponent<engine::Text>()->text);
        return out;
    }

    int StockCount() const { return dealer->deck->getDeckCount(); }
    size_t WasteCount() const { return Waste::instance->wastePile.size(); }

    engine::GameObject* canvas = nullptr;
    BoardManager* board = nullptr;
    Dealer* dealer = nullptr;
    std::vector<Bot*> bots;
    StandInSeat* human = nullptr;

  private:
    const engine::ManualClock& clock_;
};

class BotTableFixture : public testsupport::HeadlessFixture, public BotTable {
  protected:
    BotTableFixture() : BotTable(clock) {}

    // Starts the bot's turn on the bot, as the round controller does; returns when it has ended.
    bool PlayTurn(Bot* bot, int maxFrames = 15 * 60) {
        engine::Coroutine turn = bot->StartCoroutine(bot->TurnHandler());
        return StepUntil([&] { return !turn.running(); }, maxFrames);
    }
};

}  // namespace bottest
