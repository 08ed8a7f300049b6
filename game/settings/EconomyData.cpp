/*
 * Turns the JSON text of the economy into an EconomyData, starting from the built-in numbers and
 * replacing a value or table once it has passed its checks. Default reads the file and hands its
 * text to Parse, which sends each known key to the helper for its shape. The helpers for the two
 * tables build their rows aside and report the first fault through a string, which Parse completes
 * and passes to DataFile::Complain. One bad key therefore costs its own value and leaves the
 * others as read.
 */
#include "game/settings/EconomyData.h"

#include <climits>
#include <nlohmann/json.hpp>

#include "engine/store/ResourceFolder.h"
#include "game/settings/DataFile.h"

namespace {

using nlohmann::json;

// A whole number from low to high, or nothing.
std::optional<long long> Whole(const json& v, long long low, long long high) {
    // Tests the JSON type, not the value: 500 passes, while 500.0 and 5e2 are parsed as floating
    // point and are refused.
    if (!v.is_number_integer())
        return std::nullopt;
    // JSON integers may be stored unsigned, and one above LLONG_MAX would not fit the signed type.
    // It is held at LLONG_MAX first, so it still counts as huge and fails the check against a
    // smaller high.
    const long long n =
        v.is_number_unsigned() && v.get<unsigned long long>() > LLONG_MAX ? LLONG_MAX : v.get<long long>();
    if (n < low || n > high)
        return std::nullopt;
    return n;
}

std::string Range(long long low, long long high) {
    return std::to_string(low).append(" to ").append(std::to_string(high));
}

void Coins(const json& doc, const char* key, int* out, const std::string& source) {
    auto it = doc.find(key);
    if (it == doc.end())
        return;
    if (auto n = Whole(*it, 0, DataFile::kMaxCoins)) {
        *out = static_cast<int>(*n);
        return;
    }
    // Nothing has been written to *out at this point, so the number printed is the default that
    // stays in force.
    DataFile::Complain(source, std::string("\"")
                                   .append(key)
                                   .append("\" should be a whole number of coins from ")
                                   .append(Range(0, DataFile::kMaxCoins))
                                   .append("; the default ")
                                   .append(std::to_string(*out))
                                   .append(" is kept"));
}

// The ladder of the chest: kChestStages rows {"minutes", "coins"}; the first fault is the line.
bool Chest(const json& list, EconomyData* out, std::string* fault) {
    if (!list.is_array() || list.size() != EconomyData::kChestStages) {
        *fault = std::string("\"chest\" should list ")
                     .append(std::to_string(EconomyData::kChestStages))
                     .append(" stages");
        return false;
    }
    // Filled aside and moved into *out after the last row: a fault in stage 5 must not leave five
    // new stages mixed with a built-in one. Both lists grow together, so they keep the same length
    // and index.
    std::vector<int> coins, minutes;
    for (size_t i = 0; i < list.size(); ++i) {
        const json& row = list[i];
        std::optional<long long> m, c;
        // The keys are tested first because operator[] on a const json object must not be given a
        // missing key. A row that fails here leaves m and c empty and gets the same message as one
        // with bad numbers.
        if (row.is_object() && row.contains("minutes") && row.contains("coins")) {
            m = Whole(row["minutes"], 1, EconomyData::kMaxChestMinutes);
            c = Whole(row["coins"], 0, DataFile::kMaxCoins);
        }
        if (!m || !c) {
            *fault = std::string("chest stage ")
                         .append(std::to_string(i))
                         .append(" needs minutes (")
                         .append(Range(1, EconomyData::kMaxChestMinutes))
                         .append(") and coins (")
                         .append(Range(0, DataFile::kMaxCoins))
                         .append(")");
            return false;
        }
        minutes.push_back(static_cast<int>(*m));
        coins.push_back(static_cast<int>(*c));
    }
    out->chestCoins = std::move(coins);
    out->chestMinutes = std::move(minutes);
    return true;
}

// The boot-value table: rows with rising "upTo" balances, each with "boot" or "coinsPerHundred"
// (never both), the last with no "upTo" and a "boot"; no row may ask more than kMaxCoins.
bool Boot(const json& list, EconomyData* out, std::string* fault) {
    if (!list.is_array() || list.empty()) {
        *fault = "\"bootValues\" should be a list of rows";
        return false;
    }
    std::vector<EconomyData::BootBand> bands;
    // The highest balance covered so far. Starting at -1 lets the first row end at 0, and each
    // later row has to end at least one above the row before it.
    long long below = -1;
    for (size_t i = 0; i < list.size(); ++i) {
        const json& row = list[i];
        const bool last = i + 1 == list.size();
        const std::string where = std::string("boot row ").append(std::to_string(i));
        if (!row.is_object()) {
            *fault = where + " is not an object";
            return false;
        }
        EconomyData::BootBand band;
        // True when the row breaks the rule in either direction: a last row that has \"upTo\", or
        // an earlier one that lacks it. Past this point a row has \"upTo\" exactly when it is not
        // the last, which the lookup below relies on.
        if (last != !row.contains("upTo")) {
            *fault = where + (last ? " is the last and takes every larger balance: it has no \"upTo\""
                                   : " needs \"upTo\" (only the last row has none)");
            return false;
        }
        if (!last) {
            auto upTo = Whole(row["upTo"], below + 1, LLONG_MAX);
            if (!upTo) {
                *fault = where + " needs \"upTo\" above the row before it";
                return false;
            }
            band.upTo = below = *upTo;
        }
        const bool fixed = row.contains("boot");
        // Equal answers mean that both keys are there or neither is. The last row must be fixed,
        // since without an upper balance there would be no limit to check a rate against.
        if (fixed == row.contains("coinsPerHundred") || (last && !fixed)) {
            *fault = where + (last ? " needs \"boot\"" : " needs either \"boot\" or \"coinsPerHundred\"");
            return false;
        }
        if (fixed) {
            auto boot = Whole(row["boot"], 1, DataFile::kMaxCoins);
            if (!boot) {
                *fault = where + " needs \"boot\" from " + Range(1, DataFile::kMaxCoins);
                return false;
            }
            band.boot = static_cast<int>(*boot);
        } else {
            // The row's smallest boot is at its smallest balance (never 0 coins: a row like this is
            // never the first), its largest at its largest.
            const long long from = bands.empty() ? 0 : *bands.back().upTo + 1;
            auto per = Whole(row["coinsPerHundred"], 1, INT_MAX);
            // The last row cannot get here, so band.upTo is set. With the built-in second row,
            // balances 1001 to 500000 at 1000 per hundred, 1001 / 1000 is 1 and asks 100 coins,
            // and 500000 / 1000 is 500 and asks 50000. The upper check compares hundreds with
            // kMaxCoins / 100, that is 1000000, so no product can overflow.
            if (!per || from / *per < 1 || *band.upTo / *per > DataFile::kMaxCoins / 100) {
                *fault = where + " needs \"coinsPerHundred\" that asks from 100 to " +
                         std::to_string(DataFile::kMaxCoins) + " coins over its balances";
                return false;
            }
            band.coinsPerHundred = static_cast<int>(*per);
        }
        bands.push_back(band);
    }
    out->bootBands = std::move(bands);
    return true;
}

}  // namespace

EconomyData EconomyData::Parse(const std::string& text, const std::string& source) {
    EconomyData data;
    // With exceptions turned off, malformed text comes back as a discarded value, which the next
    // test catches together with valid JSON that is not an object.
    const json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        DataFile::Complain(source, "is not a JSON object; the built-in numbers are used");
        return data;
    }
    // Walks the keys that are present instead of looking up the expected ones, so a misspelt key
    // is reported and a missing one silently keeps its default.
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const std::string& key = it.key();
        std::string fault;
        if (key == "startingCoins") {
            Coins(doc, "startingCoins", &data.startingCoins, source);
        } else if (key == "videoReward") {
            Coins(doc, "videoReward", &data.videoReward, source);
        } else if (key == "chest") {
            if (!Chest(*it, &data, &fault))
                DataFile::Complain(source, fault + "; the built-in ladder is used");
        } else if (key == "bootValues") {
            if (!Boot(*it, &data, &fault))
                DataFile::Complain(source, fault + "; the built-in table is used");
        } else {
            DataFile::Complain(source, std::string("unknown key \"").append(key).append("\" (ignored)"));
        }
    }
    return data;
}

const EconomyData& EconomyData::Default() {
    // A function-local static, so the file is read and its faults reported once, on the first
    // call; later edits of the file are not seen by this run. An unreadable file gives the
    // built-in numbers, Read having reported it already.
    static const EconomyData data = [] {
        const std::filesystem::path path = engine::ResourceFolder::File(kFileName);
        std::optional<std::string> text = DataFile::Read(path);
        return text ? Parse(*text, path.string()) : EconomyData();
    }();
    return data;
}
