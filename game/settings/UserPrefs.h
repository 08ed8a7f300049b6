#pragma once
#include <string>

// The stored player settings, read and written straight through the settings store (nothing is
// cached). Each property has a getter, Foo(), and a setter, Foo(value). A missing key reads 0 or
// empty. The coin balance is kept as a 32-bit float and is never left negative.
class UserPrefs {
  public:
    // Index of the chosen card-face design.
    static int CardFace();
    static void CardFace(int v);
    static int CardBack();
    static void CardBack(int v);
    static int Background();
    static void Background(int v);
    static int Tabel();
    static void Tabel(int v);
    // The balance, a whole number held in a float; a stored value that is not a number reads 0 and
    // one outside [0, INT_MAX] reads as the nearest end. Game code changes it through CoinBalance.
    static int Coins();
    // Stores v; a negative balance is replaced by 0. Returns whether the store took the write.
    static bool Coins(int v);
    static int GamesPlayed();
    static void GamesPlayed(int v);
    static int GamesWon();
    static void GamesWon(int v);
    static std::string UserName();
    static void UserName(const std::string& v);
    // 1 = sound on, 0 = off.
    static int Sound();
    static void Sound(int v);
    // 1 = notifications on; any other value = off.
    static int Notification();
    static void Notification(int v);
    // "English", "Hindi" or "Gujarati"; empty until chosen.
    static std::string Language();
    static void Language(const std::string& v);
    // 1 once the player has opened the rating page.
    static int RateUs();
    static void RateUs(int v);
    static int ClassicPoints();
    static void ClassicPoints(int v);
    static int StraightPoints();
    static void StraightPoints(int v);
    static int OklahomaPoints();
    static void OklahomaPoints(int v);

    // The table's animation speed: 0 normal, 1 fast (every motion and wait at twice the speed); a
    // stored value other than 1 reads normal.
    static int AnimationSpeed();
    static void AnimationSpeed(int v);
    // Whether the bots' hand totals show at their seats during the round: 1 on (also when nothing is
    // stored), 0 off (they show on the score board only); any other stored value reads on.
    static int ShowOpponentPoints();
    static void ShowOpponentPoints(int v);
    // The computer players' strength: 0 Normal (also when nothing is stored), 1 Expert; any other
    // stored value reads Normal.
    static int OpponentStrength();
    static void OpponentStrength(int v);
    // Hints the player has asked for at the table, all rounds together.
    static int HintsUsed();
    static void HintsUsed(int v);

    // A design index as a list index: the index itself when it is in [0, count), else 0 (logged).
    static int LookIndex(int stored, int count);
};
