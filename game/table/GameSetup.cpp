#include "game/table/GameSetup.h"

#include "engine/core/Debug.h"
#include "game/table/BoardManager.h"
#include "game/table/Dealer.h"
#include "game/table/Seat.h"
#include "game/table/SeatIdentity.h"

namespace {

Seat* SeatAt(const engine::Ref<engine::GameObject>& obj) {
    return obj ? obj->GetComponentInChildren<Seat>(true) : nullptr;
}

}  // namespace

void GameSetup::Awake() {
    // The table seats two or three; any other count plays as two.
    if (Dealer::noOfPlayer != 2 && Dealer::noOfPlayer != 3) {
        engine::Debug::LogError("Unsupported number of players " + std::to_string(Dealer::noOfPlayer) +
                                ", playing with 2");
        Dealer::noOfPlayer = 2;
    }
    const bool three = Dealer::noOfPlayer == 3;
    if (Players[1])
        Players[1]->SetActive(three);
    if (Seat* a = SeatAt(Players[0]))
        a->playerID = 1;
    if (Seat* b = SeatAt(Players[1]); b && three)
        b->playerID = 2;
    if (Seat* human = SeatAt(Players[2]))
        human->playerID = three ? 3 : 2;
}

void GameSetup::Start() {
    BoardManager* board = BoardManager::instance.get();
    if (!board) {
        engine::Debug::LogError("<color=red>No round controller at the table</color>");
        return;
    }
    const bool three = Dealer::noOfPlayer == 3;
    board->Players.clear();
    board->Players.push_back(Players[0]);
    if (three)
        board->Players.push_back(Players[1]);
    board->Players.push_back(Players[2]);
    // Bot k (index k of Players) takes identity dp[k]; a bot beyond the drawn identities keeps the
    // template's name and picture.
    const std::vector<int> dp = SeatIdentity::Opponents();
    for (int k = 0; k + 1 < static_cast<int>(board->Players.size()); ++k) {
        if (k >= static_cast<int>(dp.size()))
            break;
        if (Seat* bot = SeatAt(board->Players[k]))
            bot->updatePlayer(dp[k]);
    }
    board->SetupComplete();
}
