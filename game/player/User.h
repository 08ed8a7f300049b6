#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/common/Enums.h"
#include "game/table/Seat.h"

class Card;
class CardGroup;

// The human player's seat: receives the dealt cards, shows the hand as groups, keeps the card
// selection, runs the human's turn (draw from the stock or the discard pile, then discard), lays
// spreads and declares Knock, Tonk or Done. The round controller starts TurnHandler and waits for
// it; hand groups, card taps and drag and drop call into the seat. One per table scene.
//
// User.cpp holds the seat, the deal and the points; UserTurn.cpp the turn routine with the draw and
// the discard; UserSelection.cpp the selection, the hand's groups and spreading; UserButtons.cpp the
// play buttons, the declarations and the declare banner.
class User : public Seat {
  public:
    using UserSelectCard = engine::Event<>;

    static inline engine::Ref<User> instance;
    // Raised after every change of the selection; hand groups listen to it.
    static inline UserSelectCard OnUserSelctCard;

    // "Knock" or "Tonk" while declaring.
    std::string knockMsg;
    engine::Ref<engine::Text> pointsText;
    engine::Ref<engine::Text> userName;
    engine::Ref<engine::Image> playerImage;
    engine::Ref<engine::Image> winnerPlayerImage;
    std::vector<engine::Ref<CardGroup>> groupedCards;
    bool canDrawCard = false;
    // The current turn is finished; TurnHandler waits on it.
    bool isPlayed = false;
    Enums::GameState knockState = Enums::GameState::None;
    // Shown while it is the human's turn.
    engine::Ref<engine::GameObject> turnStatus;
    engine::Ref<engine::Button> newCardButton;
    engine::Ref<engine::Button> faceupCardButton;
    engine::Ref<engine::Button> GroupCardButton;
    engine::Ref<engine::Button> discardCardButton;
    engine::Ref<engine::Button> SpreadCardsButton;
    // Arranges the hand (OnSortHand); shown from the reveal of the hand to the round's end.
    engine::Ref<engine::Button> SortButton;
    engine::Ref<engine::Button> KnockButton;
    engine::Ref<engine::Button> doneButton;
    // Discards the highest card outside a meld (findUnmeldedCards); shown while a discard is allowed.
    engine::Ref<engine::Button> throwHighestButton;
    // The play buttons, in the order the table's keys walk them.
    std::array<const engine::Ref<engine::Button>*, 9> PlayButtons() const;
    // Where a card hangs while it is dragged: above everything on the table. The hand container
    // when unset.
    engine::Ref<engine::GameObject> dragLayer;
    // Template of a hand group (a CardGroup with its stripe and buttons).
    engine::Template groupPrefab;

    bool isHuman() const override { return true; }

    // Dealt card: a face-down card object under the hand container.
    void addCard(const CardValue& cv) override;
    // The deal is complete: recount, then reveal and group the hand by suit.
    void OnCardDealt();
    engine::Routine TurnHandler() override;
    void BotHasKnocked() override;
    void ShowDeclareAnimation(const std::string& message) override;
    void Reset() override;

    void CalculatePoints() override;
    void ShowIdentityOn(engine::Image* picture, engine::Text* name) const override;
    void LayOutHandForScoreBoard() override;
    // Rebuilds the hand container's layout now.
    void adjustSpacing();

    void addToSelectedCards(engine::GameObject* card);
    void removeFromSelectedCards(engine::GameObject* card);
    void removeAllSelectedCards();
    bool isSelected(const engine::GameObject* card) const;
    bool inHand(const engine::GameObject* card) const;

    void OnDrawFromStockPile();
    void OnDrawFromWastePile();
    void OnGroupCards();
    // The sort button and the O key: the groups that make spreads first (HandSort), the cards
    // sliding to their new places; which cards are held does not change.
    void OnSortHand();
    // How long the cards take to slide to their sorted places.
    static constexpr float kSortSeconds = 0.25f;
    // Discards the one selected card, when a discard is allowed.
    void OnDiscardCard();
    void OnSpread();
    void OnAddHereClick(CardGroup* group);
    void OnKnock();
    void OnTonk();
    void OnDone();
    // Selects the highest-ranked card outside a meld group and discards it.
    void findUnmeldedCards();
    // Takes a card out of the hand (cardsObj and its group) and recounts.
    void removeCard(engine::GameObject* card);
    // Cards of this seat in flight between a pile and the hand (in no list while they fly).
    int cardsInFlight() const { return flying_; }
    // A card left the hand by a hit: on the human's turn an emptied hand ends the turn (Tonk).
    void OnCardLeftHand();

    // The stock (fromStock) or the discard pile tapped, or a card dragged from it into the hand:
    // draws from it exactly as its button would, and only while that button is shown; otherwise a
    // toast says why. at: where the drawn card starts its flight (the pile itself when null).
    void TakeFromPile(bool fromStock, engine::GameObject* at = nullptr);
    // Whether that pile's draw button is shown now.
    bool CanTakeFromPile(bool fromStock) const;
    // Whether a card of the hand can be chosen now to throw or lay: the human's turn after the draw,
    // with no card in flight and the card's tap on. The hover look follows it.
    bool MayChooseCard(const engine::GameObject* card) const;
    // The string table key of why no card can be taken from that pile now; empty when one can, or
    // when nothing needs saying.
    std::string WhyNoTake(bool fromStock) const;
    // The same for a discard.
    std::string WhyNoDiscard() const;
    // A short toast in the player's language for a string table key (nothing for an empty key).
    static void Refuse(const std::string& key);
    // A card dropped on the hand's empty space: it gets a group of its own.
    void GroupOnItsOwn(engine::GameObject* card);

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;

  private:
    engine::Routine RevealCards();
    // from: the pile object the card starts at.
    // Starts the flight of a card drawn from a pile (nothing when the pile had none).
    // After the selection changed: the buttons, the groups' listeners and the Spread button.
    void SelectionChanged();
    void TakeDrawnCard(std::optional<CardValue> cv, engine::Ref<engine::GameObject> from);
    engine::Routine DrawCard(CardValue cv, engine::Ref<engine::GameObject> from);
    engine::Routine DiscardCard(engine::Ref<engine::GameObject> card);
    void OnDeclared();
    // Makes a group of the selection (the Group button without its sound).
    void MakeGroup();
    void UpdateButtons();
    void DecideSpreadButton();
    // Hand cards face up (once revealed) with tap and drag on; atRest also drops selection lifts.
    void ShowHandCards(bool atRest);
    void RemoveEmptyGroups();
    void RefreshThrowHighest();
    void Banner(const std::string& message, engine::GameObject* target);
    bool roundRunning() const;
    // The cards are still being dealt: the round has not begun to run.
    bool dealing() const;
    static void Show(const engine::Ref<engine::Button>& button, bool on);
    // The Card of a card object, or null.
    static Card* CardOf(engine::GameObject* obj);
    // The hand group a card object belongs to, or null.
    static CardGroup* GroupOf(engine::GameObject* card);
    // Switches a card's tap button and drag handle.
    static void SetCardInput(engine::GameObject* card, bool tap, bool drag);

    // A tapped card asks for the selection: taken in or out, then lifted or dropped.
    void OnSelectCard(Card& card);

    engine::Event<>::Subscription dealtSub_;
    engine::Event<char>::Subscription keySub_;
    // Held from Awake to OnDestroy, as long as the seat is the table's instance.
    engine::Event<Card&>::Subscription selectSub_;
    bool inTurn_ = false;
    bool roundEnded_ = false;
    // The dealt hand has been turned face up.
    bool revealed_ = false;
    // Cards in flight between a pile and the hand.
    int flying_ = 0;
};
