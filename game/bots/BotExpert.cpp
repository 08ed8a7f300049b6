// The expert bot's choices (part of class Bot): the same turn routine, waits, banners and sounds as
// every bot, with the knock, the draw, the melds and the discard decided by the expert policy from
// what this seat sees of the table.
#include "game/bots/Bot.h"

#include "engine/core/Debug.h"
#include "game/bots/BotHelper.h"
#include "game/bots/TableViewReader.h"
#include "game/table/Card.h"

using engine::GameObject;
using CardRef = engine::Ref<engine::GameObject>;

namespace {

GameObject* FindCard(const std::vector<CardRef>& hand, const CardValue& v) {
    for (const CardRef& c : hand)
        if (const Card* card = c ? BotHelper::CardOf(c.get()) : nullptr; card && card->CV.equals(v))
            return c.get();
    return nullptr;
}

}  // namespace

bool Bot::ExpertKnocksBeforeDraw() const {
    return expertPolicy_.KnockBeforeDraw(TableViewReader::Read(playerID));
}

void Bot::ExpertDraws() {
    const ExpertPolicy::Draw draw = expertPolicy_.ChooseDraw(TableViewReader::Read(playerID));
    if (draw.takeDiscard) {
        engine::Debug::Log("<color=green>Expert takes " + BotHelper::CardText(*draw.top) + "</color>");
        OnDrawFromWastePile();
    } else {
        OnDrawFromStockPile();
    }
}

bool Bot::ExpertLaysAndKnocks() {
    ExpertPolicy::Play play = expertPolicy_.ChoosePlay(TableViewReader::Read(playerID), true);
    // A meld the groups did not form: a group of its cards is laid on the table the moment it fills.
    bool laid = false;
    for (const auto& meld : play.lay.melds) {
        std::vector<CardRef> cards;
        for (const CardValue& v : meld)
            if (GameObject* c = FindCard(cardsObj, v))
                cards.emplace_back(c);
        if (cards.size() == meld.size()) {
            createGroup(cards);
            laid = true;
        }
    }
    if (laid) {
        clearBotGroups();
        FindDiscardableCards();
        CalculatePoints();
        if (cardsObj.empty())
            return false;
        play = expertPolicy_.ChoosePlay(TableViewReader::Read(playerID), true);
    }
    return play.knock;
}

GameObject* Bot::ExpertDiscard() const {
    const ExpertPolicy::Play play = expertPolicy_.ChoosePlay(TableViewReader::Read(playerID), true);
    if (!play.discard)
        return nullptr;
    return FindCard(cardsObj, *play.discard);
}
