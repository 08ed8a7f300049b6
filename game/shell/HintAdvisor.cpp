/*
 * Works out one piece of advice for the human's seat and plays it as a timed highlight. Suggest
 * only reads the table: it hands a TableView to ExpertPolicy and turns the answer into cards to
 * glow, a button to press and a line of text. ShowHint ends the hint on show, and Show then
 * records each card's colour in glowing_ and the button in pulsing_ before changing them. Restore
 * undoes the change from those two members, so it must run before they are filled again.
 */
#include "game/shell/HintAdvisor.h"

#include <climits>

#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "game/bots/ExpertPolicy.h"
#include "game/bots/TableViewReader.h"
#include "game/looks/LocalizationManager.h"
#include "game/player/User.h"
#include "game/settings/UserPrefs.h"
#include "game/table/BoardManager.h"
#include "game/table/Card.h"
#include "game/table/MeldRules.h"
#include "game/table/RoundEndLine.h"
#include "game/table/Waste.h"

using engine::GameObject;
using Why = ExpertPolicy::Why;

namespace {

bool Pressable(const engine::Ref<engine::Button>& b) {
    return b && b->gameObject()->activeInHierarchy() && b->IsInteractable();
}

std::string Say(const std::string& key, const std::vector<std::pair<std::string, std::string>>& values = {}) {
    return RoundEndLine::Fill(LocalizationManager::LookupOrEnglish(key), values);
}

// Finds the card object by value, since the policy answers in values and only objects can glow;
// empty when the hand holds no such card.
engine::Ref<GameObject> HandCard(const User& user, const CardValue& v) {
    for (const auto& c : user.cardsObj)
        if (const Card* card = c ? c->GetComponent<Card>() : nullptr; card && card->CV.equals(v))
            return c;
    return {};
}

}  // namespace

// Ranks 2 to 10 are written as digits and the others looked up: 7 gives "7", 12 gives the text
// under card_rank_12. Rank 12 also takes a name pattern of its own.
std::string HintAdvisor::CardName(const CardValue& card) {
    std::string rank = card.Rank >= 2 && card.Rank <= 10
                           ? std::to_string(card.Rank)
                           : Say(std::string("card_rank_").append(std::to_string(card.Rank)));
    const std::string suit = Say(std::string("card_suit_").append(std::to_string(card.Suit)));
    return Say(card.Rank == 12 ? "card_name_queen" : "card_name", {{"rank", rank}, {"suit", suit}});
}

HintAdvisor::Suggestion HintAdvisor::Suggest() {
    Suggestion s;
    User* user = User::instance.get();
    BoardManager* board = BoardManager::instance.get();
    // The turn alone is not enough: a draw or a discard must be open to the player and no card may
    // still be in flight.
    const bool myTurn = user && board && board->gameState == Enums::GameState::Running &&
                        BoardManager::currentTurn == user->playerID &&
                        (user->canDrawCard || user->canDiscardCard) && user->cardsInFlight() == 0;
    if (!myTurn) {
        s.text = Say("hint_not_now");
        return s;
    }
    const TableView view = TableViewReader::Read(user->playerID);
    const ExpertPolicy policy;
    if (user->canDrawCard) {
        if (Pressable(user->KnockButton) && policy.KnockBeforeDraw(view)) {
            s.press = user->KnockButton;
            s.text = Say("hint_knock", {{"points", std::to_string(MeldRules::Points(view.hand))}});
            return s;
        }
        const ExpertPolicy::Draw draw = policy.ChooseDraw(view);
        if (draw.takeDiscard && draw.top) {
            s.press = user->faceupCardButton;
            if (Waste::instance && !Waste::instance->wastePileObjects.empty())
                s.glow.push_back(Waste::instance->wastePileObjects.back());
            const char* key = draw.why == Why::TakeForRun   ? "hint_take_run"
                              : draw.why == Why::TakeForSet ? "hint_take_set"
                              : draw.why == Why::TakeForHit ? "hint_take_hit"
                                                            : "hint_take_low";
            s.text = Say(key, {{"card", CardName(*draw.top)}});
        } else {
            s.press = user->newCardButton;
            // The card passed over is named only when it could have been taken.
            s.text = draw.top && view.mayTakeDiscard ? Say("hint_draw_stock", {{"card", CardName(*draw.top)}})
                                                     : Say("hint_draw_stock_only");
        }
        return s;
    }
    // One step is advised at a time, in the order meld, hit, knock, discard. Only the first meld
    // is shown, so further ones wait for another hint.
    const ExpertPolicy::Play play = policy.ChoosePlay(view, false);
    if (!play.lay.melds.empty()) {
        for (const CardValue& v : play.lay.melds.front())
            if (auto c = HandCard(*user, v))
                s.glow.push_back(c);
        // Cards already in one group are spread at once; cards spread over groups are grouped first.
        const Card* first = s.glow.empty() ? nullptr : s.glow.front()->GetComponent<Card>();
        // Three cards with the same groupParent point to the spread button; if one lies in another
        // group, or the first has none, the hint is to group them.
        bool oneGroup = first && first->groupParent;
        for (const auto& c : s.glow)
            if (const Card* card = c->GetComponent<Card>();
                !card || !first || card->groupParent != first->groupParent)
                oneGroup = false;
        s.press = oneGroup ? user->SpreadCardsButton : user->GroupCardButton;
        s.text = Say(MeldRules::IsPureRun(play.lay.melds.front()) ? "hint_spread_run" : "hint_spread_set");
    } else if (!play.lay.hits.empty()) {
        if (auto c = HandCard(*user, play.lay.hits.front()))
            s.glow.push_back(c);
        // No button is set: a hit is shown by its card and text alone.
        s.text = Say("hint_hit", {{"card", CardName(play.lay.hits.front())}});
    } else if (play.knock) {
        s.press = user->KnockButton;
        s.text = Say("hint_knock", {{"points", std::to_string(play.knockPoints)}});
    } else if (play.discard) {
        if (auto c = HandCard(*user, *play.discard))
            s.glow.push_back(c);
        s.press = user->discardCardButton;
        const char* key = play.tonk                       ? "hint_throw_tonk"
                          : play.why == Why::ThrowHighest ? "hint_throw_high"
                                                          : "hint_throw_keep";
        s.text = Say(key, {{"card", CardName(*play.discard)}});
    }
    return s;
}

void HintAdvisor::Start() {
    if (reasonPlate)
        reasonPlate->SetActive(false);
}

void HintAdvisor::OnEnable() {
    keySub_ = engine::EventSystem::keyPressed.Subscribe([this](char key) {
        if (key == '?')
            ShowHint();
    });
}

void HintAdvisor::OnDisable() {
    keySub_ = {};
    Restore();
}

void HintAdvisor::ShowHint() {
    Suggestion s = Suggest();
    // A hint with neither a button nor a card, such as the one outside the player's turn, is not
    // counted. The count stops at INT_MAX, as adding one would overflow.
    if (s.press || !s.glow.empty()) {
        const int used = UserPrefs::HintsUsed();
        if (used < INT_MAX)
            UserPrefs::HintsUsed(used + 1);
    }
    StopAllCoroutines();
    // The stopped routine cannot reach its own Restore. Without this one, the next Show could
    // record a lit card's colour as its normal one.
    Restore();
    StartCoroutine(Show(std::move(s)));
}

engine::Routine HintAdvisor::Show(Suggestion s) {
    if (reasonText)
        reasonText->text = s.text;
    if (reasonPlate)
        reasonPlate->SetActive(true);
    for (const auto& card : s.glow) {
        const Card* c = card ? card->GetComponent<Card>() : nullptr;
        if (c && c->cardImage)
            glowing_.emplace_back(c->cardImage->gameObject(), c->cardImage->color);
    }
    pulsing_ = s.press;
    for (float t = 0; t < kShowSeconds; t += kBeatSeconds) {
        // Six seconds in beats of 0.25 make 24 turns: even ones light the cards and enlarge the
        // button to 1.12, odd ones show the resting look.
        const bool on = static_cast<int>(t / kBeatSeconds) % 2 == 0;
        for (const auto& [image, color] : glowing_)
            if (auto* img = image ? image->GetComponent<engine::Image>() : nullptr)
                img->color = on ? engine::Color{1, 0.86f, 0.35f, 1} : color;
        if (pulsing_) {
            const float scale = on ? kPulseScale : 1;
            pulsing_->transform().localScale = {scale, scale, 1};
        }
        co_await engine::WaitForSeconds{kBeatSeconds};
    }
    Restore();
    if (reasonPlate)
        reasonPlate->SetActive(false);
}

void HintAdvisor::Restore() {
    for (const auto& [image, color] : glowing_)
        if (auto* img = image ? image->GetComponent<engine::Image>() : nullptr)
            img->color = color;
    glowing_.clear();
    // The button's old scale is not recorded, so its resting scale has to be 1.
    if (pulsing_)
        pulsing_->transform().localScale = engine::Vec3::one();
    pulsing_ = {};
}
