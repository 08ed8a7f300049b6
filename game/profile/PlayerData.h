#pragma once
#include <string>

// The record that adding and updating the player send: this game's fixed id on the server and the
// three stored strings "playerName", "fbID" and "email" (empty when missing), read when it is made.
class PlayerData {
  public:
    static constexpr const char* kGameId = "Zarvel";
    static constexpr const char* kNameKey = "playerName";
    static constexpr const char* kFbIdKey = "fbID";
    static constexpr const char* kEmailKey = "email";

    std::string GAME;
    std::string NAME;
    std::string FBID;
    std::string EMAIL;

    PlayerData();
    // The record as compact JSON with its keys in the order GAME, NAME, FBID, EMAIL, each value a
    // JSON string (text that is not UTF-8 has its bad bytes replaced).
    std::string ToJson() const;
    // The body of a fetch: {"FBID":<fbId>}.
    static std::string FetchBody(const std::string& fbId);
};
