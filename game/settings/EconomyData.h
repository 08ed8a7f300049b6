#pragma once
#include <optional>
#include <string>
#include <vector>

// The numbers of the coin economy that are not prices or rewards of a list: the coins of a first
// launch, the pay of a rewarded video, the magic chest's ladder and the boot-value table, read from
// economy.json in the resource folder. Reading never throws: a value that is missing keeps its
// built-in default, and one that is malformed or out of range keeps it too, with a line saying so;
// the chest's ladder and the boot table are taken whole or not at all.
class EconomyData {
  public:
    static constexpr const char* kFileName = "economy.json";
    // The chest's stages: the menu has an item for each.
    static constexpr int kChestStages = 6;
    // The longest wait of a chest stage: a day.
    static constexpr int kMaxChestMinutes = 24 * 60;

    // One row of the boot-value table: the balances up to `upTo` (all above the previous row's;
    // none on the last row, which takes every larger balance) play for `boot` coins, or, when
    // `coinsPerHundred` is set, for 100 coins per whole `coinsPerHundred` of the balance.
    struct BootBand {
        std::optional<long long> upTo;
        int boot = 0;
        int coinsPerHundred = 0;
        bool operator==(const BootBand&) const = default;
    };

    // Coins given at first launch.
    int startingCoins = 10000;
    // Coins paid for a completed rewarded video.
    int videoReward = 500;
    // The chest's ladder, stage by stage: the prize in coins and the wait in minutes.
    std::vector<int> chestCoins{50, 100, 150, 200, 400, 800};
    std::vector<int> chestMinutes{1, 2, 3, 5, 10, 20};
    // The boot-value table, lowest balances first.
    std::vector<BootBand> bootBands{
        {1000, 100, 0},      {500000, 0, 1000},    {5000000, 0, 2000},        {10000000, 0, 3000},
        {50000000, 0, 4000}, {100000000, 0, 5000}, {std::nullopt, 1500000, 0}};

    bool operator==(const EconomyData&) const = default;

    // The numbers in a text (economy.json's content); source names it in the lines.
    static EconomyData Parse(const std::string& text, const std::string& source);
    // The game's numbers, read from the resource folder once per run, on first use.
    static const EconomyData& Default();
};
