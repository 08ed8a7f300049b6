#include "app/ProgramData.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Debug.h"
#include "engine/services/ServiceSettings.h"
#include "engine/store/ResourceFolder.h"
#include "game/looks/StringTable.h"
#include "game/looks/ThemeCatalog.h"
#include "game/profile/RandomPlayerManager.h"
#include "game/rewards/RewardData.h"
#include "game/settings/Constants.h"
#include "game/settings/EconomyData.h"

namespace {

void Refuse(const std::string& why) {
    std::fprintf(stderr, "tonk: %s; reinstall the game, or name its data folder with --resources\n",
                 why.c_str());
}

}  // namespace

bool ProgramData::Load(const Options& options) {
    // The lines of the data files go to the log when it is on.
    engine::Debug::SetEnabled(options.log);
    if (options.resources)
        engine::ResourceFolder::SetPath(*options.resources);
    const std::filesystem::path& folder = engine::ResourceFolder::Path();
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        Refuse("the game's data folder " + folder.string() + " is missing");
        return false;
    }
    if (StringTable::Default().empty()) {
        Refuse("the game's data folder " + folder.string() + " has no readable string table (" +
               StringTable::kFileName + ")");
        return false;
    }
    // Read now, whichever scene comes first, so that what is wrong with any of them is said at once.
    ThemeCatalog::Default();
    RewardData::DefaultAchievements();
    RewardData::DefaultQuests();
    RewardData::DefaultWheelPrizes();
    EconomyData::Default();
    RandomPlayerManager::playerNamesString();
    LoadServiceSettings(options);
    return true;
}

void ProgramData::LoadServiceSettings(const Options& options) {
    std::filesystem::path file = engine::ServiceSettings::DefaultFile();
    if (options.services)
        file = *options.services;
    else if (const char* env = std::getenv("TONK_SERVICES"); env != nullptr && env[0] != '\0')
        file = env;
    // The log has the same lines when it is on; a person must hear of a settings file ignored.
    for (const std::string& problem : engine::ServiceSettings::Load(file))
        if (!engine::Debug::enabled())
            std::fprintf(stderr, "tonk: %s\n", problem.c_str());
    Constants::ApplyServiceSettings();
}
