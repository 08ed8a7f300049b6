// The child of the kill test: plays coin rounds on the store in the folder it is given until it is
// killed. Each round takes a stake, then pays a prize together with the rounds-played count in one
// transaction, then keeps a copy of the store. Before each change it prints the values it is about
// to write ("next <coins> <played>") and after it the values the store now holds ("kept ..."), so
// the parent knows what may be on disk when its kill lands.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "engine/store/DataFolder.h"
#include "engine/store/FolderLock.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/SettingsStore.h"
#include "game/profile/UserProfileManager.h"
#include "game/settings/CoinBalance.h"
#include "game/settings/Constants.h"
#include "game/settings/UserPrefs.h"

namespace {

// Unbuffered, so a line is out before the next write starts.
void Say(const char* what, int coins, int played) {
    char line[64];
    int n = std::snprintf(line, sizeof line, "%s %d %d\n", what, coins, played);
    if (n > 0 && ::write(1, line, static_cast<size_t>(n)) != n)
        std::_Exit(4);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3)
        return 2;
    std::string error;
    if (!engine::DataFolder::Init(std::filesystem::path(argv[1]), &error) ||
        !engine::FolderLock::Acquire(engine::DataFolder::Path(), &error) ||
        !engine::SettingsStore::Open(engine::DataFolder::File("settings.db"), &error)) {
        std::fprintf(stderr, "kill child: %s\n", error.c_str());
        return 3;
    }
    std::mt19937 random(static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10)));
    Say("kept", CoinBalance::Coins(), UserPrefs::GamesPlayed());
    if (engine::PlayerPrefs::GetInt("isFirstGameLaunch") == 0) {
        Say("next", Constants::INIT_CHIPS(), 0);
        UserProfileManager::WriteFirstLaunchValues();
        Say("kept", CoinBalance::Coins(), UserPrefs::GamesPlayed());
    }
    for (;;) {
        const int played = UserPrefs::GamesPlayed();
        const int stake = 1 + static_cast<int>(random() % 500);
        Say("next", CoinBalance::SaturatingSum(CoinBalance::Coins(), -stake), played);
        Say("kept", CoinBalance::Take(stake), played);

        const int prize = static_cast<int>(random() % 1100);
        Say("next", CoinBalance::SaturatingSum(CoinBalance::Coins(), prize), played + 1);
        engine::PlayerPrefs::WriteTogether([&] {
            CoinBalance::Add(prize);
            UserPrefs::GamesPlayed(played + 1);
        });
        Say("kept", CoinBalance::Coins(), UserPrefs::GamesPlayed());
        engine::PlayerPrefs::Save();
    }
}
