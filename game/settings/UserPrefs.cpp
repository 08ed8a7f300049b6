/*
 * Maps each player setting to its key in the store, with the checks that keep a damaged value from
 * reaching the game. Most properties pass the stored number through as it is; the coins, the
 * switches at the end and the hint count are brought into range on both reading and writing. The
 * coin setter is the one that tells its caller whether the store took the write.
 */
#include "game/settings/UserPrefs.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/store/PlayerPrefs.h"
#include "game/settings/Constants.h"

using engine::PlayerPrefs;

namespace {

int ReadInt(const std::string& key) {
    return PlayerPrefs::GetInt(key);
}

void WriteInt(const std::string& key, int v) {
    PlayerPrefs::SetInt(key, v);
}

// Truncation toward zero into [0, INT_MAX]: a value that is not a number reads 0, and one outside the
// range reads as its nearest end (converting it to int directly would be undefined, and a negative
// balance is never valid).
int CoinsFromFloat(float f) {
    if (std::isnan(f) || f <= 0)
        return 0;
    // INT_MAX has no exact float and becomes 2147483648, one too many for an int, so the test must
    // include equality. The next float below is 2147483520, which converts without trouble.
    if (f >= static_cast<float>(INT_MAX))
        return INT_MAX;
    return static_cast<int>(f);
}

}  // namespace

int UserPrefs::CardFace() {
    return ReadInt(Constants::cardFace);
}
void UserPrefs::CardFace(int v) {
    WriteInt(Constants::cardFace, v);
}
int UserPrefs::CardBack() {
    return ReadInt(Constants::cardBack);
}
void UserPrefs::CardBack(int v) {
    WriteInt(Constants::cardBack, v);
}
int UserPrefs::Background() {
    return ReadInt(Constants::background);
}
void UserPrefs::Background(int v) {
    WriteInt(Constants::background, v);
}
int UserPrefs::Tabel() {
    return ReadInt(Constants::table);
}
void UserPrefs::Tabel(int v) {
    WriteInt(Constants::table, v);
}

int UserPrefs::Coins() {
    return CoinsFromFloat(PlayerPrefs::GetFloat(Constants::coin));
}

// A float holds every whole number up to 16777216 exactly; above that the balance is rounded to a
// nearby float, so 16777217 is stored as 16777216. A caller that needs the balance as kept should
// read it back through Coins().
bool UserPrefs::Coins(int v) {
    return PlayerPrefs::SetFloat(Constants::coin, static_cast<float>(std::max(v, 0)));
}

int UserPrefs::GamesPlayed() {
    return ReadInt(Constants::gamesPlayed);
}
void UserPrefs::GamesPlayed(int v) {
    WriteInt(Constants::gamesPlayed, v);
}
int UserPrefs::GamesWon() {
    return ReadInt(Constants::gamesWon);
}
void UserPrefs::GamesWon(int v) {
    WriteInt(Constants::gamesWon, v);
}
std::string UserPrefs::UserName() {
    return PlayerPrefs::GetString(Constants::userName);
}
void UserPrefs::UserName(const std::string& v) {
    PlayerPrefs::SetString(Constants::userName, v);
}
int UserPrefs::Sound() {
    return ReadInt(Constants::sound);
}
void UserPrefs::Sound(int v) {
    WriteInt(Constants::sound, v);
}
int UserPrefs::Notification() {
    return ReadInt(Constants::notification);
}
void UserPrefs::Notification(int v) {
    WriteInt(Constants::notification, v);
}
std::string UserPrefs::Language() {
    return PlayerPrefs::GetString(Constants::language);
}
void UserPrefs::Language(const std::string& v) {
    PlayerPrefs::SetString(Constants::language, v);
}
int UserPrefs::RateUs() {
    return ReadInt(Constants::rate);
}
void UserPrefs::RateUs(int v) {
    WriteInt(Constants::rate, v);
}
int UserPrefs::ClassicPoints() {
    return ReadInt(Constants::classic);
}
void UserPrefs::ClassicPoints(int v) {
    WriteInt(Constants::classic, v);
}
int UserPrefs::StraightPoints() {
    return ReadInt(Constants::straight);
}
void UserPrefs::StraightPoints(int v) {
    WriteInt(Constants::straight, v);
}
int UserPrefs::OklahomaPoints() {
    return ReadInt(Constants::oklahoma);
}
void UserPrefs::OklahomaPoints(int v) {
    WriteInt(Constants::oklahoma, v);
}

int UserPrefs::LookIndex(int stored, int count) {
    // Valid indexes end at count - 1, so a stored 5 with 5 designs gives 0. With a count of 0 the
    // result is still 0, so the caller must make sure the list has an entry before using it.
    if (stored >= 0 && stored < count)
        return stored;
    engine::Debug::LogWarning("<color=orange>Stored look " + std::to_string(stored) +
                              " is beyond its list of " + std::to_string(count) +
                              "; the first is shown</color>");
    return 0;
}

int UserPrefs::AnimationSpeed() {
    // Normalized here as well as in the setter, since the store may hold a number that did not
    // come through it: a stored 7 reads 0.
    return ReadInt(Constants::animationSpeed) == 1 ? 1 : 0;
}
void UserPrefs::AnimationSpeed(int v) {
    WriteInt(Constants::animationSpeed, v == 1 ? 1 : 0);
}

int UserPrefs::ShowOpponentPoints() {
    // Reads the store directly to pass a default of 1, because ReadInt would give 0, and so off,
    // for a missing key. The test is against 0, not 1, so a stray 7 reads on, unlike the animation
    // speed.
    return PlayerPrefs::GetInt(Constants::showOpponentPoints, 1) == 0 ? 0 : 1;
}
void UserPrefs::ShowOpponentPoints(int v) {
    WriteInt(Constants::showOpponentPoints, v == 0 ? 0 : 1);
}

int UserPrefs::OpponentStrength() {
    return ReadInt(Constants::opponentStrength) == 1 ? 1 : 0;
}
void UserPrefs::OpponentStrength(int v) {
    WriteInt(Constants::opponentStrength, v == 1 ? 1 : 0);
}

int UserPrefs::HintsUsed() {
    // A negative stored count reads 0, so a caller adding one to it starts again from a sensible
    // number.
    return std::max(0, ReadInt(Constants::hintsUsed));
}
void UserPrefs::HintsUsed(int v) {
    WriteInt(Constants::hintsUsed, std::max(0, v));
}
