#pragma once
#include <string>

// The player-record server's addresses: its base address from the service settings, and the three
// operations' addresses under it. Set when the class is first used (and again after a fresh start
// of the engine's statics).
class DatabaseHelper {
  public:
    static inline std::string SERVER;
    static inline std::string ADDPLAYER;
    static inline std::string GETPLAYER;
    static inline std::string UPDATEPLAYER;

    // Fills the four addresses when they are not set yet; every user calls it first.
    static void Use();
};
