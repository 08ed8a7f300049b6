#pragma once
#include <string>

// The keys of the stored player settings and the coin economy's first numbers (read from the game's
// data). The store link and the banner placement id are build settings, taken from the service
// settings in force.
class Constants {
  public:
    static inline const std::string cardFace = "card_Face";
    static inline const std::string cardBack = "card_Back";
    static inline const std::string background = "bg";
    static inline const std::string table = "table";
    static inline const std::string coin = "coin";
    static inline const std::string gamesPlayed = "games_played";
    static inline const std::string gamesWon = "games_won";
    static inline const std::string userName = "name";
    static inline const std::string sound = "sound";
    static inline const std::string notification = "notification";
    static inline const std::string language = "language";
    static inline const std::string rate = "rate";
    static inline const std::string classic = "classic";
    static inline const std::string straight = "straight";
    static inline const std::string oklahoma = "oklahoma";
    static inline const std::string animationSpeed = "animation_speed";
    static inline const std::string showOpponentPoints = "show_opponent_points";
    static inline const std::string opponentStrength = "opponent_strength";
    static inline const std::string hintsUsed = "hints_used";

    // Coins given at first launch (the economy's data, economy.json: 10000 as shipped).
    static int INIT_CHIPS();
    // Coins paid for a completed rewarded video (economy.json: 500 as shipped).
    static int AD_REWARD();

    // The app's store page, appended to the share text.
    static std::string PLAYSTORELINK;
    // The Audience Network banner placement id.
    static std::string ANDROID_FB_BANNER;

    // Takes PLAYSTORELINK and ANDROID_FB_BANNER from the service settings in force (the program
    // calls it once they are loaded; a fresh start of the engine's statics takes the loaded ones
    // again). Both are empty before.
    static void ApplyServiceSettings();
};
