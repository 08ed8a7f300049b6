#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"
#include "game/common/Enums.h"

class Seat;

// The round controller of the table scene. One load of the scene plays one round: the seating
// fills Players and calls SetupComplete, the dealer deals, and on OnCardDealt the round routine
// StartGame runs the turns from seat to seat until the round leaves Running, then the end sequence.
// The menu's choices reach it through the static fields, which outlive scene loads.
class BoardManager : public engine::Component {
  public:
    static inline engine::Ref<BoardManager> instance;
    // Rounds started since the program started; never lowered.
    static inline int round = 0;
    // Player id whose turn it is; 0 before the first deal and after quitting to the menu.
    static inline int currentTurn = 0;
    // The boot value: every seat's stake at the start of a round.
    static inline int betCoins = 100;
    static inline Enums::GameMode mode = Enums::GameMode::Knock;

    // Raised when the end sequence shows the score board; the score board subscribes to it.
    static inline engine::Event<> onShowScoreBoard;
    // Whether the device is online, asked before the rating prompt. Unset means offline; the ad
    // controller installs its connectivity flag here.
    static inline std::function<bool()> isOnline;

    engine::Ref<engine::GameObject> mainCanvas;
    engine::Template cardPrefab;
    // The declare banner: an object with a Text somewhere inside that is set to the message.
    engine::Template declarePrefab;
    engine::Ref<engine::GameObject> rateUsPopup;
    engine::Ref<engine::GameObject> warningPopup;
    // The discard drop area that drags compare against.
    engine::Ref<engine::GameObject> discardTransform;
    engine::Ref<engine::GameObject> userCardsHolder;
    // The seat objects in player id order: Players[i] is seat i + 1; the human's is the last.
    std::vector<engine::Ref<engine::GameObject>> Players;
    // The seat that ended the round by Knock, Tonk or Auto Tonk; 0 when nobody did.
    int knockPlayerId = 0;
    engine::Ref<engine::Text> userCoinsText;
    engine::Ref<engine::Text> betCoinsText;
    engine::Ref<engine::Text> gameModeText;
    // True from the start of the round until its first draw or until every seat has had a turn.
    bool firstTurn = false;
    Enums::GameState gameState = Enums::GameState::None;

    // The seating has filled Players: the dealer collects the stake and deals.
    void SetupComplete();
    // Handler of Dealer::OnCardDealt: starts the round routine.
    void OnCardDealt();
    // The round routine.
    engine::Routine StartGame();
    // currentTurn becomes 1 if it is 0, else the next seat's id.
    void ChangeTurn();
    // A banner with the message that flies to the middle of the table and goes after 1 s.
    void ShowDeclareAnimation(const std::string& message);
    // The coin display: "$ 500", "$ 1.5 K", "$ 1.23 L", "$ 1 Cr" (the free GetStringFromCoin).
    static std::string GetStringFromCoin(int coins);
    // The next-round button: the warning popup when the coins do not cover the stake, else the
    // active scene is loaded again.
    void OnRestartClick();
    // Asks every seat to clear itself.
    void Reset();
    // Shows the rating popup by the rule of GamesPlayed and RateUs, when online.
    void RatingPrompt();
    // The banner routine: up to kBannerAttempts times, a game second apart, asks for the banner
    // until one of the two networks' banners has loaded.
    engine::Routine ShowBannerAd();
    static constexpr int kBannerAttempts = 50;

    // The seat component of player id playerID, or null.
    Seat* GetSeat(int playerID) const;
    // The human's seat (the one whose isHuman() is true), or null.
    Seat* HumanSeat() const;
    int humanPlayerId() const;
    // Number of seats in Players.
    int playerCount() const { return static_cast<int>(Players.size()); }

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;

  private:
    engine::Event<>::Subscription cardDealtSub_;
    engine::Event<int>::Subscription coinsSub_;
    // Switches off taps and drags on the cards of the human's hand.
    void LockHumanHand();
};
