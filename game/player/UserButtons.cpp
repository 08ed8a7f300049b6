// The human's buttons and banners (part of class User): which play buttons show, the declarations
// Knock, Tonk and Done, and the declare banner.
#include "game/player/User.h"

#include <algorithm>

#include "engine/core/World.h"
#include "game/player/CardGroup.h"
#include "game/settings/SoundManager.h"
#include "game/table/BoardManager.h"
#include "game/table/DeclareBanner.h"

namespace {
// The world position of the centre of an object's rect (a canvas root's pivot is its corner).
engine::Vec3 CentreOf(engine::GameObject* obj) {
    const engine::Transform& t = obj->transform();
    engine::Vec2 s = t.size();
    return engine::Vec3(t.TransformPoint({(0.5f - t.pivot.x) * s.x, (0.5f - t.pivot.y) * s.y}));
}
}  // namespace

using CardRef = engine::Ref<engine::GameObject>;

void User::Show(const engine::Ref<engine::Button>& button, bool on) {
    if (button)
        button->gameObject()->SetActive(on);
}

std::array<const engine::Ref<engine::Button>*, 9> User::PlayButtons() const {
    return {&newCardButton, &faceupCardButton, &discardCardButton, &throwHighestButton, &KnockButton,
            &doneButton,    &GroupCardButton,  &SpreadCardsButton, &SortButton};
}

void User::UpdateButtons() {
    std::erase_if(selectedCards, [](const CardRef& r) { return !r; });
    size_t n = selectedCards.size();
    // The discard's buttons wait for a drawn card to land in the hand.
    Show(discardCardButton, n == 1 && canDiscardCard && flying_ == 0);
    Show(GroupCardButton, n >= 2);
    Show(SortButton, revealed_ && !roundEnded_ && roundRunning() && cardsObj.size() >= 2);
    RefreshThrowHighest();
}

void User::DecideSpreadButton() {
    CardGroup* first = selectedCards.empty() ? nullptr : GroupOf(selectedCards.front().get());
    bool same = first != nullptr;
    for (const CardRef& r : selectedCards)
        if (GroupOf(r.get()) != first)
            same = false;
    Show(SpreadCardsButton, same && first->isMeld());
}

void User::RefreshThrowHighest() {
    Show(throwHighestButton, inTurn_ && canDiscardCard && !roundEnded_ && flying_ == 0);
}

void User::OnKnock() {
    if (!inTurn_ || isPlayed || !roundRunning())
        return;
    for (const auto* b : PlayButtons())
        Show(*b, false);
    for (const engine::Ref<CardGroup>& g : groupedCards)
        if (g && g->spreadButton)
            g->spreadButton->SetActive(false);
    knockState = Enums::GameState::Knock;
    knockMsg = "Knock";
    OnDeclared();
}

void User::OnTonk() {
    knockState = Enums::GameState::Tonk;
    knockMsg = "Tonk";
    OnDeclared();
}

void User::OnDeclared() {
    Show(KnockButton, false);
    // A declared hand is final: no draw or discard after it.
    canDrawCard = canDiscardCard = false;
    removeAllSelectedCards();
    if (BoardManager::instance) {
        BoardManager::instance->gameState = knockState;
        BoardManager::instance->knockPlayerId = playerID;
    }
    ShowDeclareAnimation(knockMsg);
    knocked = true;
    isPlayed = true;
    RefreshThrowHighest();
}

void User::BotHasKnocked() {
    roundEnded_ = true;
    Show(newCardButton, false);
    Show(faceupCardButton, false);
    Show(GroupCardButton, false);
    Show(discardCardButton, false);
    Show(KnockButton, false);
    Show(doneButton, true);
    RefreshThrowHighest();
}

void User::OnDone() {
    Show(doneButton, false);
    removeAllSelectedCards();
    engine::GameObject* canvas = nullptr;
    // The object named "Canvas": a root, or the table's canvas just below its root.
    for (engine::GameObject* root : engine::World::Get().rootObjects()) {
        if (!canvas && root->name == "Canvas")
            canvas = root;
        if (!canvas)
            canvas = root->FindChild("Canvas");
    }
    if (!canvas && BoardManager::instance)
        canvas = BoardManager::instance->mainCanvas.get();
    Banner("Done", canvas);
    SoundManager::PlaySound(Enums::Sound::GameDeclare);
    knocked = true;
    isPlayed = true;
}

void User::Banner(const std::string& message, engine::GameObject* target) {
    if (!BoardManager::instance)
        return;
    std::optional<engine::Vec3> centre;
    if (target)
        centre = CentreOf(target);
    DeclareBanner::Show(*this, BoardManager::instance->declarePrefab, gameObject(), message, centre);
}

void User::ShowDeclareAnimation(const std::string& message) {
    Banner(message, BoardManager::instance ? BoardManager::instance->mainCanvas.get() : nullptr);
}
