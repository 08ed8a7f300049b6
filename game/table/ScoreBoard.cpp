/*
 * Settles a finished round once and shows the result. The board event leads to ShowScoreBoard,
 * which builds the rows first, because setting up a row recounts its seat's points and the
 * settlement reads those points. The outcome goes into lastResult_, from which the row coins, the
 * rings, the payout, the closing line and the statistics are taken. A win then runs on through two
 * timed routines that end by showing the stored balance, and until then countingUp_ holds back
 * balance updates.
 */
#include "game/table/ScoreBoard.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/MakeSingleton.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/services/Toast.h"
#include "engine/store/PlayerPrefs.h"
#include "game/looks/LocalizationManager.h"
#include "game/settings/CoinBalance.h"
#include "game/settings/RoundStats.h"
#include "game/settings/SoundManager.h"
#include "game/settings/UserPrefs.h"
#include "game/table/AchievementHook.h"
#include "game/table/BoardManager.h"
#include "game/table/RoundEndLine.h"
#include "game/table/ScoreItem.h"
#include "game/table/Seat.h"
#include "game/table/TableAds.h"

namespace {
const bool kStaticsReset = engine::Statics::Register([] { ScoreBoard::instance = nullptr; });
}  // namespace

void ScoreBoard::Awake() {
    (void)kStaticsReset;
    // A second copy stops here, before it can hide the panel and button it refers to.
    if (!engine::MakeSingleton(this, engine::SecondCopy::DestroyObject))
        return;
    if (scoreBoard)
        scoreBoard->SetActive(false);
    if (nextRound)
        nextRound->SetActive(false);
    if (userWinnerAnimation)
        userWinnerAnimation->SetActive(false);
}

// The balance is also shown once directly, since the subscription only brings later changes.
void ScoreBoard::OnEnable() {
    showSub_ = BoardManager::onShowScoreBoard.Subscribe([this] { ShowScoreBoard(); });
    // The balance on the board follows the stored balance, except while a win's count-up is to come.
    coinsSub_ = CoinBalance::OnChanged.Subscribe([this](int coins) {
        if (!countingUp_)
            ShowBalance(coins);
    });
    ShowBalance(CoinBalance::Coins());
}

// Both handlers capture this, so they are dropped while the component is disabled.
void ScoreBoard::OnDisable() {
    showSub_.reset();
    coinsSub_.reset();
}

void ScoreBoard::ShowBalance(int coins) {
    if (userCoins)
        userCoins->text = std::to_string(coins);
}

void ScoreBoard::ShowScoreBoard() {
    BoardManager* board = BoardManager::instance.get();
    // Nothing here sets settled_ back to false, so a repeated event neither pays the stake again
    // nor builds a second set of rows.
    if (!board || settled_)
        return;
    settled_ = true;

    // Rows in id order; the human's row is moved to the top of the list.
    const int n = board->playerCount();
    const int human = board->humanPlayerId();
    playerScores.clear();
    for (int id = 1; id <= n; ++id) {
        engine::GameObject* row = scorePrefab ? engine::Instantiate(scorePrefab, content.get()) : nullptr;
        if (!row)
            continue;
        // SetUp recounts the seat's points, so it has to run for the rows before SeatPoints is
        // read for the settlement below.
        if (auto* item = row->GetComponentInChildren<ScoreItem>(true))
            item->SetUp(id);
        // This changes only the display order; playerScores still receives the rows by ascending
        // id.
        if (id == human)
            row->SetSiblingIndex(0);
        playerScores.push_back(row);
    }

    const Enums::GameState state = board->gameState;
    if (state == Enums::GameState::Tonk || state == Enums::GameState::AutoTonk ||
        state == Enums::GameState::AutoKnock) {
        lastResult_ = Settlement::Settle(state, board->knockPlayerId, SeatPoints(), BoardManager::betCoins);
        // With a bet of 100 the winner's row shows 100 and every other row -100. These are display
        // figures; the stored balance changes by lastResult_.balanceChange in Payout.
        setCoins(lastResult_.winnerId, int64_t{BoardManager::betCoins}, int64_t{BoardManager::betCoins});
        if (lastResult_.showWinnerRing)
            ShowRing(lastResult_.winnerId, true);
        Payout(lastResult_);
    } else {
        CalculateScore();
    }
    // Comes after the settlement and the rows, because it reads lastResult_ and takes the names
    // from the row texts.
    TellTheEnd(state, board->knockPlayerId);

    if (scoreBoard)
        scoreBoard->SetActive(true);
    if (nextRound)
        nextRound->SetActive(true);
    for (const auto& obj : hiddenWhileShown)
        if (obj)
            obj->SetActive(false);
    TableAds::ShowInterstitial();
}

void ScoreBoard::CalculateScore() {
    BoardManager* board = BoardManager::instance.get();
    if (!board)
        return;
    const int64_t bet = BoardManager::betCoins;
    const int n = board->playerCount();
    // The state is passed as Knock whatever the controller's state is, so every ending not handled
    // in ShowScoreBoard follows the knock rules.
    lastResult_ = Settlement::Settle(Enums::GameState::Knock, board->knockPlayerId, SeatPoints(), bet);
    // SetUp lit the knocker's ring. It is put out before the winner's is lit, so a knocker who
    // wins ends with the ring on; the reverse order would leave it dark.
    ShowRing(board->knockPlayerId, false);
    ShowRing(lastResult_.winnerId, true);
    // For an undercut with 2 seats and a bet of 100, the winner's row shows 100 * 3 = 300 and the
    // other row -200.
    if (lastResult_.undercut)
        setCoins(lastResult_.winnerId, bet * (n + 1), 2 * bet);
    else
        setCoins(lastResult_.winnerId, bet, bet);
    Payout(lastResult_);
}

int ScoreBoard::GetWinnerId() const {
    return Settlement::GetWinnerId(SeatPoints());
}

// lcoins is passed as a positive amount and negated here. Rows are matched by playerId, not by
// index, because a row that could not be created is missing from the list.
void ScoreBoard::setCoins(int winner, int64_t wcoins, int64_t lcoins) {
    for (auto& row : playerScores) {
        if (!row)
            continue;
        if (auto* item = row->GetComponentInChildren<ScoreItem>(true))
            item->SetCoins(item->playerId == winner ? wcoins : -lcoins);
    }
}

void ScoreBoard::Payout(const Settlement::Result& result) {
    // Read before Pay, as this is the figure the count-up starts from. countingUp_ is likewise set
    // before Pay, so that a change reported during the payment does not overwrite the old balance.
    const int before = CoinBalance::Coins();
    // A win keeps the old balance on the board until the celebration counts it up; any other
    // change (the second stake of an undercut knocker) shows at once.
    countingUp_ = result.humanWon;
    if (result.balanceChange != 0 && !CoinBalance::Pay(result.balanceChange)) {
        // Not lost: it goes in with the next change of the balance the store keeps. The board shows
        // the balance that is stored.
        engine::Debug::LogError(
            "<color=red>ScoreBoard: the payout of " + std::to_string(result.balanceChange) +
            " coins was not stored; it is added with the next change of the balance</color>");
        engine::Toast::Show(LocalizationManager::LookupOrEnglish(CoinBalance::kNotStoredKey));
    }
    if (result.humanWon) {
        UserPrefs::GamesWon(UserPrefs::GamesWon() + 1);
        StartCoroutine(ShowWinnerAnimation(before));
    } else {
        SoundManager::PlaySound(Enums::Sound::GameLoose);
    }
    // The round is settled: keep a copy of the store as it is now, to restore a damaged one from.
    engine::PlayerPrefs::Save();
}

void ScoreBoard::updateAchivement() {
    for (const char* id : {"won10", "won50", "won100", "won150", "won200", "won250", "won500", "won1000"})
        AchievementHook::Advance(id);
}

// The target is read at the start, after the payout, so the waits do not alter it. The count-up is
// started as a routine of its own and not waited for.
engine::Routine ScoreBoard::ShowWinnerAnimation(int pcoins) {
    SoundManager::PlaySound(Enums::Sound::GameWin);
    updateAchivement();
    const int tcoins = CoinBalance::Coins();
    co_await engine::WaitForSeconds{kCelebrationDelay};
    if (userWinnerAnimation)
        userWinnerAnimation->SetActive(true);
    StartCoroutine(UpdateCoinsAmount(pcoins, tcoins));
}

// The shown value is linear in time and truncated to a whole number: from 1000 to 1300, 0.25 s
// into the count gives f = 0.5 and 1150.
engine::Routine ScoreBoard::UpdateCoinsAmount(int pcoins, int tcoins) {
    co_await engine::WaitForSeconds{kCountUpDelay};
    double elapsed = 0;
    while (elapsed < kCountUpSeconds) {
        const double f = elapsed / kCountUpSeconds;
        if (userCoins)
            userCoins->text = std::to_string(static_cast<int>(pcoins + (tcoins - pcoins) * f));
        elapsed += engine::Time::deltaTime();
        co_await engine::WaitForEndOfFrame{};
    }
    // f stays below 1 in the loop, so the final figure is set here. The stored balance is read
    // afresh, which also brings in changes held back while countingUp_ was true.
    countingUp_ = false;
    ShowBalance(CoinBalance::Coins());
}

// Relies on ShowScoreBoard having checked that the board exists and having filled lastResult_.
void ScoreBoard::TellTheEnd(Enums::GameState state, int knockPlayerId) {
    BoardManager* board = BoardManager::instance.get();
    const int n = board->playerCount(), human = board->humanPlayerId();
    // Anything but Tonk, Auto Tonk and Auto Knock was settled as a Knock.
    if (state != Enums::GameState::Tonk && state != Enums::GameState::AutoTonk &&
        state != Enums::GameState::AutoKnock)
        state = Enums::GameState::Knock;
    RoundEndLine::Round round;
    round.state = state;
    round.knockPlayerId = knockPlayerId;
    round.winnerId = lastResult_.winnerId;
    round.undercut = state == Enums::GameState::Knock && lastResult_.undercut;
    round.humanId = human;
    round.points = SeatPoints();
    // Sized to all seats beforehand, so a seat without a row keeps an empty name and the others
    // stay at id - 1: seat 3 is index 2.
    round.names.assign(static_cast<size_t>(n), "");
    for (const auto& row : playerScores) {
        auto* item = row ? row->GetComponentInChildren<ScoreItem>(true) : nullptr;
        if (item && item->playerId >= 1 && item->playerId <= n && item->userName)
            round.names[static_cast<size_t>(item->playerId - 1)] = item->userName->text;
    }
    if (resultText)
        resultText->text = RoundEndLine::Text(round);

    RoundStats::Round counted;
    counted.mode = BoardManager::mode;
    counted.players = n;
    counted.end = state;
    counted.humanDeclared = knockPlayerId == human;
    counted.humanWon = lastResult_.humanWon;
    counted.undercut = round.undercut;
    RoundStats::Count(counted);
}

// A missing seat still adds an entry, because the position in the list stands for the player id.
std::vector<int> ScoreBoard::SeatPoints() const {
    std::vector<int> points;
    BoardManager* board = BoardManager::instance.get();
    if (!board)
        return points;
    for (int id = 1; id <= board->playerCount(); ++id) {
        Seat* seat = board->GetSeat(id);
        points.push_back(seat ? seat->points : 0);
    }
    return points;
}

// Touches only the row of playerId; moving the ring takes one call to switch it off and another to
// switch it on.
void ScoreBoard::ShowRing(int playerId, bool on) {
    for (auto& row : playerScores) {
        if (!row)
            continue;
        auto* item = row->GetComponentInChildren<ScoreItem>(true);
        if (item && item->playerId == playerId)
            item->showAnimation(on);
    }
}
