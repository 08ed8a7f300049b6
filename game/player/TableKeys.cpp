/*
 * Turns key presses into focus moves and plays at the table. OnKey is the way in: it asks Targets
 * what can be reached, replaces a focus that has gone, hands the key to Move, Use or Letter, and
 * then places the ring. The target list is rebuilt when needed and not stored, so the state kept
 * between keys is the focused object, the flag that the ring may show, and the key subscription.
 * Update follows changes that happen without a key, such as a button hiding. Plays go through the
 * User seat's buttons and methods, while a hit edits the hand and the spread itself.
 */
#include "game/player/TableKeys.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Rect.h"
#include "game/player/CardGroup.h"
#include "game/player/User.h"
#include "game/settings/SoundManager.h"
#include "game/table/BoardManager.h"
#include "game/table/Card.h"
#include "game/table/ScoreBoard.h"
#include "game/table/Seat.h"
#include "game/table/SpreadCardManager.h"
#include "game/table/SpreadCardsGroup.h"
#include "game/table/Stock.h"
#include "game/table/Waste.h"

namespace {

using engine::GameObject;

// An object whose destruction has been requested counts as gone already, so the focus does not
// settle on it. Null is accepted and gives false.
bool Live(const GameObject* o) {
    return o && o->activeInHierarchy() && !o->destroyRequested();
}

// A button that a press would work on now.
bool Pressable(const engine::Ref<engine::Button>& b) {
    return b && Live(b->gameObject()) && b->IsInteractable();
}

bool Pressable(GameObject* o) {
    // The object is tested before its components are looked up. An object without a Button is not
    // pressable, which is why piles and spreads are tested with Live instead.
    auto* b = Live(o) ? o->GetComponent<engine::Button>() : nullptr;
    return b && b->IsInteractable();
}

engine::Vec2 CentreOf(GameObject* o) {
    // Takes the middle of the world bounds, so distances do not depend on where an object's pivot
    // lies: x from 100 to 180 gives 140.
    engine::Rect r = engine::Rect::WorldBoundsOf(o->transform());
    return {(r.xMin + r.xMax) / 2, (r.yMin + r.yMax) / 2};
}

// The popup open over the table, if any: while it shows, only its buttons can be used.
GameObject* OpenPopup() {
    BoardManager* board = BoardManager::instance.get();
    if (!board)
        return nullptr;
    // The warning popup comes first, so it holds the keys when both are showing.
    for (const auto& popup : {board->warningPopup, board->rateUsPopup})
        if (popup && Live(popup.get()))
            return popup.get();
    return nullptr;
}

bool BoardOpen() {
    ScoreBoard* board = ScoreBoard::instance.get();
    // The ScoreBoard instance can exist while its panel is hidden, so the panel itself decides.
    return board && board->scoreBoard && Live(board->scoreBoard.get());
}

}  // namespace

void TableKeys::OnEnable() {
    // The handler captures this, so the subscription must not outlast the component; OnDisable
    // drops it.
    keySub_ = engine::EventSystem::keyPressed.Subscribe([this](char key) { OnKey(key); });
}

void TableKeys::OnDisable() {
    keySub_.reset();
}

std::vector<GameObject*> TableKeys::Targets() const {
    std::vector<GameObject*> out;
    // The layers are tried from the top: popup, score board, table. The first one open returns
    // alone, even with an empty list, so the arrows cannot reach what lies beneath it. The order
    // of the list matters too, because OnKey starts the focus on its first entry and Move settles
    // ties by it.
    if (GameObject* popup = OpenPopup()) {
        for (engine::Button* b : popup->GetComponentsInChildren<engine::Button>())
            if (Pressable(b->gameObject()))
                out.push_back(b->gameObject());
        return out;
    }
    if (BoardOpen()) {
        if (Pressable(ScoreBoard::instance->nextRound.get()))
            out.push_back(ScoreBoard::instance->nextRound.get());
        return out;
    }
    User* user = User::instance.get();
    if (!user)
        return out;
    for (const auto& card : user->cardsObj)
        if (Pressable(card.get()))
            out.push_back(card.get());
    // The array holds pointers to the seat's button references, which may be unset. Pressable
    // checks that before gameObject is read.
    for (const auto* b : user->PlayButtons())
        if (Pressable(*b))
            out.push_back((*b)->gameObject());
    for (const auto& group : user->groupedCards)
        if (group)
            for (GameObject* b : {group->spreadButton.get(), group->addHereButton.get()})
                if (Pressable(b))
                    out.push_back(b);
    // The stock needs only to be visible, with no test of whether a draw is allowed now. Use
    // passes it to TakeFromPile, which can then explain a refusal.
    if (Stock::instance && Live(Stock::instance->stock.get()))
        out.push_back(Stock::instance->stock.get());
    // An empty discard pile is left out, so the focus skips it.
    if (Waste::instance && !Waste::instance->wastePile.empty() && BoardManager::instance &&
        Live(BoardManager::instance->discardTransform.get()))
        out.push_back(BoardManager::instance->discardTransform.get());
    if (BoardManager::instance)
        for (const auto& seatObj : BoardManager::instance->Players) {
            Seat* seat = seatObj ? seatObj->GetComponent<Seat>() : nullptr;
            if (!seat || !seat->spreadCardManager)
                continue;
            for (const auto& spread : seat->spreadCardManager->sprededCards)
                if (Live(spread.get()))
                    out.push_back(spread.get());
        }
    return out;
}

void TableKeys::OnKey(char key) {
    // Paused under the table's menu: the keys wait.
    if (engine::Time::timeScale() <= 0)
        return;
    std::vector<GameObject*> targets = Targets();
    // Read before the focus is replaced below and not updated afterwards, so a key that has to
    // place the focus does not also act on it. The first Right only puts the ring on the starting
    // object; the second one moves it.
    const bool focusLive = std::find(targets.begin(), targets.end(), focus_.get()) != targets.end();
    // The first key, or the focused thing gone: the focus starts on what the table asks for now.
    if (!focusLive) {
        focus_ = nullptr;
        User* user = User::instance.get();
        if (!targets.empty())
            focus_ = targets.front();
        // While the draw button can be pressed it is preferred to the first target, which would
        // usually be a card of the hand.
        if (user && Pressable(user->newCardButton) && !BoardOpen() && !OpenPopup())
            focus_ = user->newCardButton->gameObject();
    }
    const bool arrow = key == engine::EventSystem::kLeft || key == engine::EventSystem::kRight ||
                       key == engine::EventSystem::kUp || key == engine::EventSystem::kDown;
    // Letters leave the flag alone, so a player who uses only letters does not bring up the ring.
    if (arrow || key == engine::EventSystem::kSpace || key == engine::EventSystem::kEnter)
        shown_ = true;
    switch (key) {
        case engine::EventSystem::kLeft:
            if (focusLive)
                Move({-1, 0});
            break;
        case engine::EventSystem::kRight:
            if (focusLive)
                Move({1, 0});
            break;
        case engine::EventSystem::kUp:
            if (focusLive)
                Move({0, 1});
            break;
        case engine::EventSystem::kDown:
            if (focusLive)
                Move({0, -1});
            break;
        case engine::EventSystem::kSpace:
            if (focusLive)
                Use();
            break;
        case engine::EventSystem::kEnter: {
            User* user = User::instance.get();
            // An open popup rules out both shortcuts, so Enter then works on the focused popup
            // button through Use.
            if (BoardOpen() && !OpenPopup() && Pressable(ScoreBoard::instance->nextRound.get()))
                ScoreBoard::instance->nextRound->GetComponent<engine::Button>()->Press();
            else if (user && !OpenPopup() && Pressable(user->doneButton))
                user->doneButton->Press();
            else if (focusLive)
                Use();
            break;
        }
        default:
            Letter(key);
            break;
    }
    PlaceRing();
}

void TableKeys::Move(engine::Vec2 d) {
    GameObject* from = focus_.get();
    if (!from)
        return;
    const engine::Vec2 c = CentreOf(from);
    GameObject* best = nullptr;
    float bestScore = 0;
    for (GameObject* t : Targets()) {
        if (t == from)
            continue;
        engine::Vec2 v = CentreOf(t) - c;
        // How far the target lies in the arrow's direction; across below is its distance to the
        // side of that line.
        const float along = v.x * d.x + v.y * d.y;
        // Drops what lies behind or level with the focus. The margin of one unit keeps tiny
        // differences within a row from counting as up or down.
        if (along < 1)
            continue;
        // For Right, a target at (100, 0) from the focus scores 100, while one at (60, 30) scores
        // 60 + 2 * 30 = 120, so the first wins although the second is closer in a straight line.
        const float across = std::fabs(v.x * d.y - v.y * d.x);
        // Nearest that way, what lies straight ahead before what lies off to the side.
        const float score = along + 2 * across;
        if (!best || score < bestScore) {
            best = t;
            bestScore = score;
        }
    }
    // With nothing that way the focus stays where it is; it does not wrap round.
    if (best)
        focus_ = best;
}

void TableKeys::Use() {
    GameObject* target = focus_.get();
    User* user = User::instance.get();
    if (!target)
        return;
    // Spreads and piles are recognised before the general button case, because they need more than
    // a press: a hit takes the selected card, and a draw goes through the seat's own checks.
    if (auto* spread = target->GetComponent<SpreadCardsGroup>()) {
        Hit(spread);
        return;
    }
    if (user && Stock::instance && target == Stock::instance->stock.get()) {
        user->TakeFromPile(true);
        return;
    }
    if (user && BoardManager::instance && target == BoardManager::instance->discardTransform.get()) {
        user->TakeFromPile(false);
        return;
    }
    if (auto* button = target->GetComponent<engine::Button>())
        button->Press();
}

// Returns whether the key was taken. A refused D, T or X still counts as taken, since the player
// gets a reason; the other letters return the result of the press.
bool TableKeys::Letter(char key) {
    User* user = User::instance.get();
    if (!user || BoardOpen() || OpenPopup())
        return false;
    auto press = [](const engine::Ref<engine::Button>& b) { return Pressable(b) && b->Press(); };
    switch (key) {
        case 'd':
            if (!press(user->newCardButton))
                User::Refuse(user->WhyNoTake(true));
            return true;
        case 't':
            if (!press(user->faceupCardButton))
                User::Refuse(user->WhyNoTake(false));
            return true;
        case 'x':
            if (!press(user->discardCardButton))
                User::Refuse(user->WhyNoDiscard());
            return true;
        case 'g':
            return press(user->GroupCardButton);
        case 's':
            return press(user->SpreadCardsButton);
        case 'k':
            return press(user->KnockButton);
        case 'f':
            return press(user->doneButton);
        case 'o':
            return press(user->SortButton);
        default:
            return false;
    }
}

void TableKeys::Hit(SpreadCardsGroup* spread) {
    User* user = User::instance.get();
    if (!user || !spread)
        return;
    // A separate list, so the chosen card is still at hand after the selection is cleared below.
    // Entries that are null or no longer in the hand are not counted.
    std::vector<engine::Ref<GameObject>> selected;
    for (const auto& card : user->selectedCards)
        if (card && user->inHand(card.get()))
            selected.push_back(card);
    if (selected.size() != 1) {
        User::Refuse("toast_select_one_hit");
        return;
    }
    GameObject* card = selected.front().get();
    // Tested before anything changes, so a refused card stays in the hand and stays selected.
    if (!spread->isRequired(card)) {
        User::Refuse("toast_not_a_hit");
        return;
    }
    // As a drop of the card on the spread: out of the hand, onto the spread.
    SoundManager::PlaySound(Enums::Sound::CardPut);
    // The order matters: the selection is cleared while the card is still in the hand, the card
    // then leaves the hand before it joins the spread, and OnCardLeftHand comes last because an
    // emptied hand can end the turn.
    user->removeAllSelectedCards();
    user->removeCard(card);
    spread->addCard(card);
    user->adjustSpacing();
    user->OnCardLeftHand();
}

GameObject* TableKeys::Outline(GameObject* target) {
    if (auto* card = target->GetComponent<Card>(); card && card->cardImage)
        return card->cardImage->gameObject();
    return target;
}

void TableKeys::Update() {
    // The score board opened: the focus goes to its Next Round, ready for Space or Enter. A card
    // that left the hand, or a button that hid, takes the ring with it.
    if (shown_ && BoardOpen() && !OpenPopup()) {
        GameObject* next = ScoreBoard::instance->nextRound.get();
        // Checked on each update, so the focus is empty while Next Round cannot be pressed and
        // lands on it once it can.
        if (focus_.get() != next)
            focus_ = Pressable(next) ? next : nullptr;
    } else if (focus_ && !focus_->GetComponent<SpreadCardsGroup>() && !Pressable(focus_.get()) &&
               !(Stock::instance && focus_.get() == Stock::instance->stock.get()) &&
               !(BoardManager::instance && focus_.get() == BoardManager::instance->discardTransform.get())) {
        // Spreads, the stock and the discard pile are exempt above because they are not judged by
        // a button; without that they would lose the focus at the next update. After this the next
        // key picks a new start.
        focus_ = nullptr;
    }
    PlaceRing();
}

void TableKeys::PlaceRing() {
    GameObject* ring = focusRing.get();
    if (!ring)
        return;
    GameObject* target = focus_.get();
    // A pause hides the ring but keeps the focus, so the ring returns to the same place when play
    // goes on.
    const bool on = shown_ && Live(target) && engine::Time::timeScale() > 0;
    if (ring->activeSelf() != on)
        ring->SetActive(on);
    if (!on)
        return;
    engine::Rect r = engine::Rect::WorldBoundsOf(Outline(target)->transform());
    // The gap is added on both sides: a target 100 wide gets a ring 110 wide.
    const float w = r.width() + 2 * kRingGap, h = r.height() + 2 * kRingGap;
    ring->transform().SetPosition({(r.xMin + r.xMax) / 2, (r.yMin + r.yMax) / 2, 0});
    ring->transform().SetSize({w, h});
    // The four sides: top, bottom, left, right.
    const engine::Vec3 at[4] = {{0, (h - kRingWidth) / 2, 0},
                                {0, -(h - kRingWidth) / 2, 0},
                                {-(w - kRingWidth) / 2, 0, 0},
                                {(w - kRingWidth) / 2, 0, 0}};
    const engine::Vec2 size[4] = {{w, kRingWidth}, {w, kRingWidth}, {kRingWidth, h}, {kRingWidth, h}};
    // The ring's children must be in the order of the table above. With fewer than four, only
    // those present are placed.
    for (int i = 0; i < 4 && i < ring->childCount(); ++i) {
        ring->child(i)->transform().localPosition = at[i];
        ring->child(i)->transform().SetSize(size[i]);
    }
}
