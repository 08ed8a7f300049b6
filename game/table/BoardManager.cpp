/*
 * Runs a round at the table from the deal to the score board. SetupComplete hands the seats to the
 * dealer, whose OnCardDealt event starts the StartGame coroutine; that looks for an Auto Tonk,
 * plays the turns one after another, and then has the seats declare. The seats and this class
 * share gameState, knockPlayerId and the knocked flags, which decide when the turns stop and when
 * the end of the round may go on. The round count, turn, bet and mode are static, so they outlast
 * a reload of the scene.
 */
#include "game/table/BoardManager.h"

#include "engine/core/Debug.h"
#include "engine/core/MakeSingleton.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Statics.h"
#include "engine/ui/Text.h"
#include "game/looks/LocalizationManager.h"
#include "game/settings/CoinBalance.h"
#include "game/settings/CoinFormat.h"
#include "game/settings/SoundManager.h"
#include "game/settings/TablePace.h"
#include "game/settings/UserPrefs.h"
#include "game/table/AchievementHook.h"
#include "game/table/Card.h"
#include "game/table/Dealer.h"
#include "game/table/DeclareBanner.h"
#include "game/table/MathUtil.h"
#include "game/table/Seat.h"
#include "game/table/TableAds.h"

using Enums::GameState;

namespace {
const bool kStaticsReset = engine::Statics::Register([] {
    BoardManager::instance = nullptr;
    BoardManager::round = 0;
    BoardManager::currentTurn = 0;
    BoardManager::betCoins = 100;
    BoardManager::mode = Enums::GameMode::Knock;
    BoardManager::onShowScoreBoard.Clear();
    BoardManager::isOnline = nullptr;
});

}  // namespace

std::string BoardManager::GetStringFromCoin(int coins) {
    return ::GetStringFromCoin(coins);
}

void BoardManager::Awake() {
    if (!engine::MakeSingleton(this, engine::SecondCopy::DestroyObject))
        return;
    if (betCoinsText)
        betCoinsText->text = std::string("-");  // a temporary: GCC 12 at -O3 warns falsely on a literal
    if (userCoinsText)
        userCoinsText->text = GetStringFromCoin(CoinBalance::Coins());
    if (gameModeText)
        gameModeText->text =
            mode == Enums::GameMode::Knock     ? LocalizationManager::LookupOrEnglish("mode_classic")
            : mode == Enums::GameMode::NoKnock ? LocalizationManager::LookupOrEnglish("mode_no_knock")
                                               : "";
    if (rateUsPopup)
        rateUsPopup->SetActive(false);
    if (warningPopup)
        warningPopup->SetActive(false);
}

void BoardManager::OnEnable() {
    cardDealtSub_ = Dealer::OnCardDealt.Subscribe([this] { OnCardDealt(); });
    // The table's coin display follows every change of the balance (the stake, the payout).
    coinsSub_ = CoinBalance::OnChanged.Subscribe([this](int coins) {
        if (userCoinsText)
            userCoinsText->text = GetStringFromCoin(coins);
    });
}

void BoardManager::Start() {
    StartCoroutine(ShowBannerAd());
}

void BoardManager::OnDestroy() {
    // Leaving the table removes its banner.
    TableAds::DestroyBanner();
}

engine::Routine BoardManager::ShowBannerAd() {
    // Asks at most kBannerAttempts times, a game second apart, and stops as soon as a banner is
    // found loaded. The check comes before the request, so a banner that is already there is not
    // asked for again.
    for (int attempt = 0; attempt < kBannerAttempts; ++attempt) {
        if (TableAds::BannerLoaded())
            co_return;
        TableAds::ShowBanner();
        co_await engine::WaitForSeconds{1};
    }
}

void BoardManager::OnDisable() {
    cardDealtSub_.reset();
    coinsSub_.reset();
}

Seat* BoardManager::GetSeat(int playerID) const {
    // Player ids start at 1 while Players starts at 0, so id 3 is Players[2]. An id of 0, one past
    // the count or an empty slot gives null, which callers have to check.
    if (playerID < 1 || playerID > playerCount() || !Players[playerID - 1])
        return nullptr;
    return Players[playerID - 1]->GetComponent<Seat>();
}

Seat* BoardManager::HumanSeat() const {
    for (const auto& obj : Players)
        if (Seat* seat = obj ? obj->GetComponent<Seat>() : nullptr; seat && seat->isHuman())
            return seat;
    return nullptr;
}

int BoardManager::humanPlayerId() const {
    Seat* human = HumanSeat();
    return human ? human->playerID : Dealer::noOfPlayer;
}

void BoardManager::SetupComplete() {
    if (!Dealer::instance) {
        engine::Debug::LogError("<color=red>No dealer at the table</color>");
        return;
    }
    Dealer::instance->seats.clear();
    // A missing seat is pushed as null rather than skipped, so that seats[id - 1] still belongs to
    // player id.
    for (int id = 1; id <= playerCount(); ++id)
        Dealer::instance->seats.push_back(GetSeat(id));
    Dealer::instance->DistributeToAll();
}

void BoardManager::OnCardDealt() {
    StartCoroutine(StartGame());
}

void BoardManager::ChangeTurn() {
    // 0 means that no turn has been named yet, and the first call then names player 1.
    currentTurn = currentTurn == 0 ? 1 : MathUtil::getNextPlayerId(currentTurn);
}

// currentTurn must name a seat before this starts: 0 has none, and the round would stop at the
// error in the turn loop, without a score board.
engine::Routine BoardManager::StartGame() {
    const int n = playerCount();

    // 1. The round begins.
    round += 1;
    gameState = GameState::Running;
    firstTurn = true;
    int turnCounter = 0;
    co_await engine::WaitForSeconds{1};

    // 2. Auto Tonk: a dealt hand of 49 or 50 ends the round; the lowest id wins a tie.
    for (int id = 1; id <= n; ++id) {
        Seat* seat = GetSeat(id);
        // Leaving Running here makes the turn loop below be skipped altogether, so the round goes
        // straight to the declarations. Setting knocked also satisfies the later wait if the human
        // holds this hand.
        if (seat && (seat->points == 49 || seat->points == 50)) {
            gameState = GameState::AutoTonk;
            seat->ShowDeclareAnimation("Auto Tonk");
            seat->knocked = true;
            knockPlayerId = id;
            break;
        }
    }

    // 3. The turns, from the dealer's seat downward.
    while (gameState == GameState::Running) {
        turnCounter += 1;
        Seat* seat = GetSeat(currentTurn);
        if (!seat) {
            engine::Debug::LogError("No seat for player " + std::to_string(currentTurn));
            co_return;
        }
        // The turn runs on the seat itself, so it ends with the seat; the round waits for it.
        engine::Coroutine turn = seat->StartCoroutine(seat->TurnHandler());
        co_await engine::WaitUntil{[turn] { return !turn.running(); }};
        ChangeTurn();
        Deck* deck = Dealer::instance ? Dealer::instance->deck.get() : nullptr;
        // Checked after every turn, so the player who takes the last card still finishes the turn
        // before the round ends.
        if (!deck || !deck->hasCardValues()) {
            // Whatever the turn declared, an empty stock makes it an Auto Knock, and every seat is
            // declared with the banner.
            gameState = GameState::AutoKnock;
            ShowDeclareAnimation("Auto Knonk");
            for (int id = 1; id <= n; ++id)
                if (Seat* s = GetSeat(id))
                    s->isHuman() ? s->BotHasKnocked() : s->DeclaredGame();
        }
        // With 3 players the flag falls after the third turn, once each has had one, and stays
        // down for the rest of the round.
        if (turnCounter == n)
            firstTurn = false;
    }

    // 4. The end of the round.
    SoundManager::PlaySound(Enums::Sound::GameDeclare);
    for (int id = 1; id <= n; ++id) {
        Seat* bot = GetSeat(id);
        if (!bot || bot->isHuman())
            continue;
        co_await engine::WaitForSecondsRealtime{TablePace::RealSeconds(1)};
        // The seat is looked up again because it may have gone during the wait; the pointer from
        // before the wait cannot be relied on.
        if ((bot = GetSeat(id)))
            bot->DeclaredGame();
    }
    // Skipped when the human ended the round, since there is then no other player's knock to
    // answer.
    if (Seat* human = HumanSeat(); human && knockPlayerId != human->playerID)
        human->BotHasKnocked();
    co_await engine::WaitUntil{[this] {
        Seat* human = HumanSeat();
        // The round stays here until the human's hand is declared. A human seat that has gone also
        // ends the wait, which could not finish otherwise.
        return !human || human->knocked;
    }};
    co_await engine::WaitForSecondsRealtime{TablePace::RealSeconds(2)};
    // The score board subscribes here (and asks for an interstitial as it opens).
    onShowScoreBoard.Invoke();
    TableAds::HideBanner();
    LockHumanHand();
    AchievementHook::Advance("welcome");
    // Counted before RatingPrompt, so the prompt's sums include the round just played.
    UserPrefs::GamesPlayed(UserPrefs::GamesPlayed() + 1);
    RatingPrompt();
    // The seat named now deals the next round.
    ChangeTurn();
}

void BoardManager::LockHumanHand() {
    Seat* human = HumanSeat();
    if (!human)
        return;
    for (const auto& obj : human->cardsObj)
        if (Card* card = obj ? obj->GetComponent<Card>() : nullptr)
            card->SetTouchable(false);
}

void BoardManager::RatingPrompt() {
    if (!isOnline || !isOnline())
        return;
    int played = UserPrefs::GamesPlayed();
    int rate = UserPrefs::RateUs();
    // With RateUs at 0 the popup comes at every seventh game: 7, 14, 21. With RateUs at 1 it comes
    // only at each hundredth, and RateUs goes back to 0 there, so after game 100 the next prompt
    // is due at 105.
    if (played % 7 == 0 && rate == 0) {
        if (rateUsPopup)
            rateUsPopup->SetActive(true);
    } else if (played % 100 == 0 && rate == 1) {
        if (rateUsPopup)
            rateUsPopup->SetActive(true);
        UserPrefs::RateUs(0);
    }
}

void BoardManager::ShowDeclareAnimation(const std::string& message) {
    if (mainCanvas)
        DeclareBanner::Show(*this, declarePrefab, mainCanvas.get(), message,
                            mainCanvas->transform().position());
}

void BoardManager::OnRestartClick() {
    // The stake is checked before the reload, so a player who cannot pay it stays at this table
    // with the warning.
    if (!CoinBalance::CanAfford(betCoins)) {
        if (warningPopup)
            warningPopup->SetActive(true);
        return;
    }
    engine::SceneManager::LoadScene(engine::SceneManager::activeSceneName());
}

void BoardManager::Reset() {
    for (const auto& obj : Players)
        if (Seat* seat = obj ? obj->GetComponent<Seat>() : nullptr)
            seat->Reset();
}
