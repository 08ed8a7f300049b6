#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/table/CardValue.h"

class SpreadCardManager;
namespace engine {
class Image;
class Text;
}  // namespace engine

// What the round controller, the dealer and the other seats need of a seat at the table: the human's
// seat (User) and each computer player's (Bot) derive from it. Tests seat their own kinds.
class Seat : public engine::Component {
  public:
    int playerID = 0;
    // The current hand total (sum of ranks).
    int points = 0;
    // Set when the seat has declared; for the human also when Done is pressed.
    bool knocked = false;
    bool canDiscardCard = false;
    // The container of the seat's hand; dealt cards fly to it.
    engine::Ref<engine::GameObject> handCard;
    engine::Ref<SpreadCardManager> spreadCardManager;
    // The card objects of the hand.
    std::vector<engine::Ref<engine::GameObject>> cardsObj;
    std::vector<engine::Ref<engine::GameObject>> selectedCards;

    virtual bool isHuman() const { return false; }
    // Plays the seat's whole turn; ends when the turn is over.
    virtual engine::Routine TurnHandler() = 0;
    // A declare banner at the seat.
    virtual void ShowDeclareAnimation(const std::string& message) = 0;
    // Receives one dealt card.
    virtual void addCard(const CardValue& cv) = 0;
    // Human: hides the play buttons and shows Done.
    virtual void BotHasKnocked() {}
    // Bot: marks itself declared, shows "Done" and turns its hand face up (once).
    virtual void DeclaredGame() {}
    // Bot: takes the opponent identity dp (an index into the picture table and the name list);
    // 0 leaves the template's name and picture. Nothing for the human.
    virtual void updatePlayer(int dp) { (void)dp; }
    virtual void Reset() {}
    // Recounts points from the hand (and shows them at the seat).
    virtual void CalculatePoints() {}

    // The score board: the seat's picture and name onto a row's (either may be null).
    virtual void ShowIdentityOn(engine::Image* picture, engine::Text* name) const {
        (void)picture;
        (void)name;
    }
    // The score board: the round is over and the hand container goes onto a row; the hand's groups
    // take the row's spacing, and the human's stop taking drops and hide the turn's buttons.
    virtual void LayOutHandForScoreBoard() {}
};
