#pragma once
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/bots/BotGroupOwner.h"
#include "game/bots/ExpertPolicy.h"
#include "game/bots/HitChoice.h"
#include "game/common/Enums.h"
#include "game/table/CardValue.h"

class BotCardGroup;
class SpreadCardsGroup;

// The seat of one computer player. It keeps its hand as card objects under its hand container,
// organised into BotCardGroups, keeps its spreads in its own SpreadCardManager, and plays its turn
// as a routine across frames: it may knock before drawing, chooses between the top of the discard
// pile and the stock, lets the drawn card fly in and re-organises the hand, lays off cards on
// spreads, knocks or declares Tonk, and otherwise discards. It does not plan: it keeps its groups
// analysed so that every choice is a look-up.
//
// Bot.cpp holds the seat and its hand's content; BotTurn.cpp the turn routine with the draw and the
// discard; BotHandOrganisation.cpp the grouping of the hand; BotDecisions.cpp the discard choice,
// the spreads, the hits and the declarations; BotExpert.cpp the same choices by the expert policy.
class Bot : public BotGroupOwner {
  public:
    // Not used by the play; kept with the seat's data.
    int pureSeq = 0, seconSeq = 0, totalSeq = 0;
    // Knocks at this many points or fewer (with at most 2 cards, in Knock mode).
    int knockThresh = 8;
    std::string playerName;
    std::string declareMsg;
    // Shown while it is this bot's turn.
    engine::Ref<engine::GameObject> turnStatus;
    // Template of a bot group.
    engine::Template groupPrefab;
    engine::Ref<engine::Text> pointsText;
    engine::Ref<engine::Text> playerNameText;
    engine::Ref<engine::Image> playerImage;
    std::vector<engine::Ref<BotCardGroup>> groupedCards;
    // Discard candidates gathered from the groups, in card order.
    std::vector<CardRef> discardCards;
    bool canDrawCard = false;
    // The last re-organisation of the hand has finished; the turn routine waits on it.
    bool isUpdatedCards = false;
    bool passTurn = false;
    // Show the hand face up (a scene setting for development).
    bool debugShowCard = false;
    // Plays by the expert policy instead of its own rules (the player's opponent strength, read when
    // the seat wakes). Timings, banners and sounds are the same either way.
    bool expert = false;

    // The size of a card in the bot's hand.
    static constexpr float kCardWidth = 88, kCardHeight = 132;

    // ---- Seat, set-up and turn ----
    // Takes the opponent identity dp (name and picture); 0 changes nothing.
    void updatePlayer(int dp) override;
    // A dealt card: a card object for the value under the hand container.
    void addCard(const CardValue& cv) override;
    // A drawn card object joins the hand, and the selection.
    void addCard(engine::GameObject* card);
    // The deal is complete: first grouping of the hand.
    void OnCardDealt();
    engine::Routine TurnHandler() override;
    void DeclaredGame() override;
    void ShowDeclareAnimation(const std::string& msg) override;
    void Reset() override;
    // Every hand card face up (true) or down, redrawn.
    void View(bool state);
    void addSelectedCards(engine::GameObject* card);
    void clearSelectedCards();
    // The card leaves the hand for the table (the object lives on).
    void RemoveCard(engine::GameObject* card);
    // The card leaves the hand for the discard pile (the object is destroyed).
    void removeCard(engine::GameObject* card);

    // Draw and discard.
    engine::Routine DrawACard();
    void OnDrawFromWastePile();
    void OnDrawFromStockPile();
    engine::Routine DrawCard(CardValue cv, CardRef from);
    engine::Routine DiscardACard();
    // Discards the one selected card, when a discard is allowed.
    void OnDiscardCard();
    engine::Routine discardCard(CardRef card);
    engine::Routine showAnimation(CardRef card, CardRef end, float time);

    // ---- Hand organisation ----
    void PutInToGroup(engine::GameObject* card);
    // The full re-organisation; ends with isUpdatedCards set.
    void UpdateRequiredCards();
    // A new group holding these cards, last in the hand container; returns it (null when none is
    // kept, e.g. it was laid on the table while being filled).
    BotCardGroup* createGroup(const std::vector<CardRef>& cards) override;
    // A new group holding the selected cards, first in the hand container; clears the selection.
    BotCardGroup* createGroup();
    void clearBotGroups();
    void ForgetGroup(BotCardGroup* group) override;
    void CreateSeqFindMissing();
    void CheckWithInGrpForRequiredCards(int maxItr);
    void regroupSuitCards();
    void CreatTrio();
    bool TryToMakeSet();
    bool TryToMakeSeq(engine::GameObject* card);
    bool TryToMakeInitSeq(engine::GameObject* card);
    // "Every group runs op": op on each group below the hand container, in container order. The
    // groups are those present when the walk starts; a group emptied (and so destroyed) by an
    // earlier step of the walk is skipped, and a group created during the walk is not visited.
    void EveryGroupRuns(void (BotCardGroup::*op)());
    // The groups below the hand container, in container order, leaving out destroyed ones.
    std::vector<BotCardGroup*> GroupsInHand() const;

    // ---- Decisions ----
    void CalculatePoints() override;
    void ShowIdentityOn(engine::Image* picture, engine::Text* name) const override;
    void LayOutHandForScoreBoard() override;
    void FindDiscardableCards();
    engine::GameObject* GetDiscadableCard();
    void OnSpread(BotCardGroup* group) override;
    engine::Routine TryHit();
    bool canBeHit(const CardValue& cv) const;
    void OnKnock();
    void OnTonk();
    void findUnmeldedCards();
    // Knock mode, points at most knockThresh and at most 2 cards.
    bool ShouldKnock() const;
    // Neither part of a meld, nor in a set or run candidate.
    static bool IsFree(const engine::GameObject* card);
    bool InHand(const engine::GameObject* card) const;

    // ---- The expert's turn (BotExpert.cpp) ----
    bool ExpertKnocksBeforeDraw() const;
    // Takes from the discard pile or the stock as the policy chooses.
    void ExpertDraws();
    // Lays the melds the policy finds that the groups did not; then whether to knock (the knock
    // throws the highest card left).
    bool ExpertLaysAndKnocks();
    // The card the policy throws, or null when it names none in the hand.
    engine::GameObject* ExpertDiscard() const;

  protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    // Steps 1 to 8 of the turn; returning early goes to the turn's end.
    engine::Routine PlayTurn();
    // The face and touch state of a card in this hand.
    void ShowInHand(engine::GameObject* card);
    // The seat's spread holder for seat index k of the controller's Players.
    SpreadCardManager* SpreadsOfSeat(int k) const;
    // Every seat's spreads as the hit choice sees them; spreads gets the spread objects in the same
    // places (valid until the table next changes).
    TableSpreads SpreadsOnTable(std::vector<std::vector<SpreadCardsGroup*>>& spreads) const;
    // Sets the state, the declarer and the banner for Knock or Tonk, and reveals the hand.
    void Declare(Enums::GameState state, const std::string& banner);
    void RebuildHandLayout();

    engine::Event<>::Subscription cardDealtSub_;
    // Whether a discard routine has been started since the discard step began.
    bool discardStarted_ = false;
    // Whether the draw step took a card.
    bool drewCard_ = false;
    ExpertPolicy expertPolicy_;
};
