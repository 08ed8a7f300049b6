/*
 * Builds the JSON bodies for the record server from the player's stored strings.
 */
#include "game/profile/PlayerData.h"

#include <nlohmann/json.hpp>

#include "engine/store/PlayerPrefs.h"

namespace {

// The replace handler matters because the default one throws on text that is not UTF-8.
std::string Compact(const nlohmann::ordered_json& value) {
    return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace

PlayerData::PlayerData()
    : GAME(kGameId),
      NAME(engine::PlayerPrefs::GetString(kNameKey)),
      FBID(engine::PlayerPrefs::GetString(kFbIdKey)),
      EMAIL(engine::PlayerPrefs::GetString(kEmailKey)) {}

std::string PlayerData::ToJson() const {
    // An ordered object keeps insertion order; plain nlohmann::json would sort the keys and put
    // EMAIL first.
    nlohmann::ordered_json record;
    record["GAME"] = GAME;
    record["NAME"] = NAME;
    record["FBID"] = FBID;
    record["EMAIL"] = EMAIL;
    return Compact(record);
}

std::string PlayerData::FetchBody(const std::string& fbId) {
    nlohmann::ordered_json body;
    body["FBID"] = fbId;
    return Compact(body);
}
