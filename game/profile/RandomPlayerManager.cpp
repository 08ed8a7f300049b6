/*
 * Gives the computer opponents their names and pictures. Start passes the number of pictures to
 * Draw, which splits the name list and fills dp with distinct picture indexes; NameOf then turns
 * such an index into a name. Name and picture share one index, so the order of the list matters.
 */
#include "game/profile/RandomPlayerManager.h"

#include <algorithm>
#include <sstream>

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/Statics.h"
#include "game/profile/UserDP.h"
#include "game/table/BoardManager.h"
#include "game/table/Dealer.h"

// The four dashes keep the indexes aligned: entry 4, the first that can be drawn, is "Aarav".
const std::string RandomPlayerManager::playerNamesString =
    "-,-,-,-,"
    "Aarav,Aditi,Akash,Amit,Anika,Anjali,Ankit,Arjun,Asha,Bhavin,"
    "Bhavna,Chetan,Chirag,Deepa,Devika,Dhruv,Dinesh,Divya,Esha,Farhan,"
    "Gaurav,Gita,Harsh,Hema,Hetal,Isha,Jatin,Jaya,Jigar,Kabir,"
    "Kavya,Kiran,Komal,Krupa,Kunal,Lata,Manav,Meera,Mihir,Mitesh,"
    "Mohan,Nandini,Naveen,Neha,Nikhil,Nirav,Nisha,Omkar,Pallavi,Parth,"
    "Pooja,Pranav,Priya,Rahul,Rajesh,Rekha,Rina,Ritu,Rohan,Ruchi,"
    "Sagar,Sameer,Sanjay,Sarita,Shreya,Sneha,Sonal,Suresh,Tanvi,Tarun,"
    "Tejas,Uday,Uma,Varun,Vidya,Vijay,Vikram,Vinita,Yash,Zoya";

namespace {
const bool kStaticsReset = engine::Statics::Register([] {
    RandomPlayerManager::playerNames.clear();
    RandomPlayerManager::dp.clear();
});

std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> parts;
    std::stringstream in(s);
    std::string part;
    // getline yields no empty last part, so "a,b," gives two parts and an empty string gives none.
    while (std::getline(in, part, sep))
        parts.push_back(part);
    return parts;
}

}  // namespace

void RandomPlayerManager::Start() {
    Draw(UserDP::instance ? static_cast<int>(UserDP::instance->avatars.size()) : UserDP::kAvatarCount);
}

void RandomPlayerManager::Draw(int pictureCount) {
    // Opponents are drawn once per run, before the first round, and then kept.
    if (BoardManager::round != 0)
        return;
    playerNames = Split(playerNamesString, ',');
    // Sized for the larger table whatever the present count, so a later table of three still finds
    // an identity for each of its bots.
    int seats = std::max(Dealer::noOfPlayer, 3) - 1;
    // The lower count wins, so each candidate has both a picture and a name: 10 pictures and 84
    // names give last = 9 and candidates 4 to 9. With four pictures or fewer there are no
    // candidates and dp stays empty.
    int last = std::min(pictureCount, static_cast<int>(playerNames.size())) - 1;
    std::vector<int> candidates;
    for (int k = 4; k <= last; ++k)
        candidates.push_back(k);
    dp.clear();
    for (int s = 0; s < seats && !candidates.empty(); ++s) {
        int pick = engine::Random::Range(0, static_cast<int>(candidates.size()));
        dp.push_back(candidates[pick]);
        // Removing the drawn index is what keeps two opponents from sharing a picture.
        candidates.erase(candidates.begin() + pick);
    }
    engine::Debug::Log("dp.Length :" + std::to_string(dp.size()));
}

std::string RandomPlayerManager::NameOf(int k) {
    // Before the first draw the list is empty, so every k gives an empty name.
    if (k < 0 || k >= static_cast<int>(playerNames.size()))
        return {};
    return playerNames[k];
}
