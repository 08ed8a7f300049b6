// Every reader of JSON the program has, on any text: the service settings, the string table, the
// theme catalogue, the achievement records and the wheel's prizes, the economy's numbers, the
// opponents' names, a stored achievement counter, the more-games reply, and a file of the file
// store. Each must say what is wrong or give its fallback, never crash.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/services/ServiceSettings.h"
#include "engine/store/DataFolder.h"
#include "game/looks/StringTable.h"
#include "game/looks/ThemeCatalog.h"
#include "game/outreach/MoreGames.h"
#include "game/profile/RandomPlayerManager.h"
#include "game/profile/StorageHandler.h"
#include "game/rewards/AchievementCounter.h"
#include "game/rewards/RewardData.h"
#include "game/settings/EconomyData.h"

namespace {

namespace fs = std::filesystem;

// A data folder of its own for the file store, in memory when the system has a memory file system.
const fs::path& Folder() {
    static const fs::path folder = [] {
        std::error_code ec;
        const fs::path base =
            fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string pattern = (base / "tonk-fuzz-json-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr || !engine::DataFolder::Init(fs::path(pattern), nullptr))
            std::abort();
        return fs::path(pattern);
    }();
    return folder;
}

struct RemoveAtExit {
    ~RemoveAtExit() {
        std::error_code ec;
        fs::remove_all(Folder(), ec);
    }
} removeAtExit;

// The readers say every problem they find; the log takes them (and drops them) instead of standard
// error, where millions of inputs would bury what the fuzzer itself reports.
const bool kQuietLog = [] {
    engine::Debug::SetSink([](engine::Debug::Level, const std::string&) {});
    engine::Debug::SetEnabled(true);
    return true;
}();

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> problems;
    engine::ServiceSettings::Parse(text, "fuzz", &problems);
    StringTable::Parse(text, "fuzz");
    ThemeCatalog::Parse(text, "fuzz");
    RewardData::ParseRecords(text, "fuzz");
    RewardData::ParsePrizes(text, "fuzz");
    EconomyData::Parse(text, "fuzz");
    RandomPlayerManager::ParseNames(text, "fuzz");
    AchievementCounter::Read(text);
    int listed = 0;
    const nlohmann::json reply = MoreGames::ParseReply(text, &listed);
    if (reply.is_object() && reply.contains("Sheet1") && reply["Sheet1"].is_array() &&
        reply["Sheet1"].size() > 2u * MoreGames::kMaxEntries)
        std::abort();  // a cut list keeps at most the entries shown and as many others

    const std::string name = "fuzz" + std::string(StorageHandler::kExtension);
    {
        std::ofstream out(Folder() / name, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    if (auto loaded = StorageHandler::LoadData(name)) {
        if (!loaded->is_array())
            std::abort();
    }
    return 0;
}
