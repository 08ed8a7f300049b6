/*
 * Lines names up with pictures by position: four "-" placeholders and then the resource list's
 * names form one comma-separated string, and splitting it makes entry k the name for picture k.
 * Draw then picks different positions from 4 up into dp, and NameOf turns such a position back
 * into a name. The tables are static, so they outlive the component, and Draw leaves them alone
 * once the round is not 0.
 */
#include "game/profile/RandomPlayerManager.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/Statics.h"
#include "engine/store/ResourceFolder.h"
#include "game/profile/UserDP.h"
#include "game/profile/UserProfileManager.h"
#include "game/settings/DataFile.h"
#include "game/table/BoardManager.h"
#include "game/table/Dealer.h"

namespace {
// Empties both tables when the registered resets run. The joined string in playerNamesString is a
// function static and stays, so the names file is not read again.
const bool kStaticsReset = engine::Statics::Register([] {
    RandomPlayerManager::playerNames.clear();
    RandomPlayerManager::dp.clear();
});

std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> parts;
    std::stringstream in(s);
    std::string part;
    // Empty parts in the middle are kept, so "a,,b" gives three entries and later names keep their
    // pictures; an empty part at the very end is dropped.
    while (std::getline(in, part, sep))
        parts.push_back(part);
    return parts;
}

// A name a seat can show: one word of 1 to kNameLimit letters (UTF-8 characters), no separator.
bool GoodName(const std::string& name) {
    int letters = 0;
    for (unsigned char c : name) {
        if (c <= ' ' || c == ',' || c == 0x7f)
            return false;
        // Bytes of the form 10xxxxxx continue a UTF-8 character and add nothing, so a two-byte
        // letter counts once.
        letters += (c & 0xc0) != 0x80 ? 1 : 0;
    }
    return letters >= 1 && letters <= UserProfileManager::kNameLimit;
}

}  // namespace

std::vector<std::string> RandomPlayerManager::ParseNames(const std::string& text, const std::string& source) {
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_array()) {
        DataFile::Complain(source, "is not a list of names; the opponents keep the seats' own");
        return {};
    }
    std::vector<std::string> names;
    for (size_t i = 0; i < doc.size(); ++i) {
        std::string name = doc[i].is_string() ? doc[i].get<std::string>() : std::string();
        if (!GoodName(name)) {
            DataFile::Complain(source, std::string("name ")
                                           .append(std::to_string(i))
                                           .append(" should be one word of 1 to ")
                                           .append(std::to_string(UserProfileManager::kNameLimit))
                                           .append(" letters; its picture is left out"));
            // The empty entry is still pushed: dropping it would move the later names onto the
            // wrong pictures.
            name.clear();
        }
        names.push_back(std::move(name));
    }
    return names;
}

const std::string& RandomPlayerManager::playerNamesString() {
    static const std::string joined = [] {
        const std::filesystem::path path = engine::ResourceFolder::File(kNamesFile);
        std::string list;
        // Takes up positions 0 to 3, so name 0 of the file lands on 4. Without a readable file
        // these are the whole list, and Draw finds no candidate.
        list.append("-,-,-,-");
        if (std::optional<std::string> text = DataFile::Read(path))
            for (const std::string& name : ParseNames(*text, path.string()))
                list.append(",").append(name);
        return list;
    }();
    return joined;
}

void RandomPlayerManager::Start() {
    Draw(UserDP::instance ? static_cast<int>(UserDP::instance->avatars.size()) : UserDP::kAvatarCount);
}

void RandomPlayerManager::Draw(int pictureCount) {
    Draw(pictureCount, playerNamesString());
}

void RandomPlayerManager::Draw(int pictureCount, const std::string& names) {
    // Opponents are drawn once per run, before the first round, and then kept.
    if (BoardManager::round != 0)
        return;
    playerNames = Split(names, ',');
    // Sized for the larger table whatever the present count, so a later table of three still finds
    // an identity for each of its bots.
    int seats = std::max(Dealer::noOfPlayer, 3) - 1;
    // A candidate needs both a picture and a name: with 20 pictures and 84 names, last is 19 and
    // the candidates come from 4 to 19.
    int last = std::min(pictureCount, static_cast<int>(playerNames.size())) - 1;
    std::vector<int> candidates;
    for (int k = 4; k <= last; ++k)
        if (!playerNames[k].empty())
            candidates.push_back(k);
    dp.clear();
    for (int s = 0; s < seats && !candidates.empty(); ++s) {
        int pick = engine::Random::Range(0, static_cast<int>(candidates.size()));
        dp.push_back(candidates[pick]);
        // Taking the drawn picture out keeps the seats different; when the candidates run out
        // first, dp ends up shorter than seats.
        candidates.erase(candidates.begin() + pick);
    }
    engine::Debug::Log("dp.Length :" + std::to_string(dp.size()));
}

std::string RandomPlayerManager::NameOf(int k) {
    if (k < 0 || k >= static_cast<int>(playerNames.size()))
        return {};
    return playerNames[k];
}
