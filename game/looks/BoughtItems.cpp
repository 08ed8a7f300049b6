/*
 * Turns the stored comma-separated text into ids and back, and answers or extends a kind's list
 * through PlayerPrefs. Contains and Add both get the store key from Key and stop when it is empty.
 * Contains parses the text afresh on each call, so it sees the current store; the sole state kept
 * here is the text last reported as bad for a kind. Add works on the raw text and does not parse
 * it, so damaged pieces stay in the store.
 */
#include "game/looks/BoughtItems.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "engine/core/Debug.h"
#include "engine/core/Statics.h"
#include "engine/store/PlayerPrefs.h"

namespace {

// The stored text of each kind whose problems were last written to the log, so a list with junk is
// reported once rather than once for every entry the shop asks about.
std::array<std::string, 5> reported;

// The callback forgets the reported texts, after which the same bad list is logged once more.
const bool kStaticsReset = engine::Statics::Register([] { reported.fill(std::string()); });

// The shown form of a piece in a log line: short, and without the raw bytes of a damaged value.
std::string Shown(const std::string& piece) {
    std::string out;
    for (char c : piece.substr(0, 24))
        out += (c >= 32 && c < 127) ? c : '?';
    return piece.size() > 24 ? out + "..." : out;
}

}  // namespace

// A value outside the enumeration, such as a cast 0 or 5, matches no case and falls through to the
// empty key.
std::string BoughtItems::Key(Enums::ThemeItem kind) {
    switch (kind) {
        case Enums::ThemeItem::CardFace:
            return "CardFace";
        case Enums::ThemeItem::CardBack:
            return "CardBack";
        case Enums::ThemeItem::Background:
            return "Background";
        case Enums::ThemeItem::Table:
            return "Table";
    }
    return "";
}

// Cuts the text at its commas: "2,x,5," gives 2 and 5 and reports x. After a final comma start
// equals the size, so the loop ends without an empty last piece, while an empty piece in the
// middle, as in "1,,2", is reported.
std::vector<int> BoughtItems::Parse(const std::string& stored, std::vector<std::string>* problems) {
    std::vector<int> ids;
    size_t start = 0;
    while (start < stored.size()) {
        size_t comma = stored.find(',', start);
        const bool last = comma == std::string::npos;
        const std::string piece = stored.substr(start, last ? std::string::npos : comma - start);
        start = last ? stored.size() : comma + 1;
        int id = 0;
        const char* end = piece.data() + piece.size();
        auto [ptr, ec] = std::from_chars(piece.data(), end, id);
        // from_chars stops at the first character that does not fit, so "7x" yields 7 with ptr
        // short of the end; comparing ptr with end rejects it. It does accept a minus sign, which
        // is why id < 0 is tested separately.
        if (piece.empty() || ec != std::errc() || ptr != end || id < 0) {
            if (problems) {
                const char* why = ec == std::errc::result_out_of_range ? "is too large"
                                  : (ec == std::errc() && ptr == end)  ? "is negative"
                                                                       : "is not a number";
                // Appended piece by piece: GCC 12 at -O3 warns falsely on "literal" + std::string.
                std::string line(1, '"');
                problems->push_back(line.append(Shown(piece)).append("\" ").append(why));
            }
            continue;
        }
        if (last && problems)
            problems->push_back(std::string("the last id ").append(piece).append(" has no comma after it"));
        ids.push_back(id);
    }
    return ids;
}

std::string BoughtItems::Appended(const std::string& stored, int id) {
    std::string text = stored;
    if (!text.empty() && text.back() != ',')
        text += ',';
    return text + std::to_string(id) + ",";
}

bool BoughtItems::Contains(Enums::ThemeItem kind, int id) {
    const std::string key = Key(kind);
    if (key.empty())
        return false;
    const std::string stored = engine::PlayerPrefs::GetString(key);
    std::vector<std::string> problems;
    const std::vector<int> ids = Parse(stored, &problems);
    // The kind's number is the index, so slot 0 stays unused. The empty-key return above keeps the
    // index within 1 to 4.
    std::string& last = reported[static_cast<size_t>(kind)];
    if (!problems.empty() && last != stored) {
        last = stored;
        std::string line = "<color=orange>Bought list " + key + ":";
        for (const std::string& p : problems)
            line += " " + p + ";";
        engine::Debug::LogWarning(line + " only its good ids count</color>");
    }
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Does not look for the id first: adding 5 to "5," stores "5,5,". Contains answers the same either
// way.
bool BoughtItems::Add(Enums::ThemeItem kind, int id) {
    const std::string key = Key(kind);
    if (key.empty()) {
        engine::Debug::LogError("<color=red>Bought list: no kind " + std::to_string(static_cast<int>(kind)) +
                                "</color>");
        return false;
    }
    const std::string stored = engine::PlayerPrefs::GetString(key);
    if (!stored.empty() && stored.back() != ',')
        engine::Debug::LogWarning("<color=orange>Bought list " + key +
                                  " lacked its final comma; put back before adding " + std::to_string(id) +
                                  "</color>");
    return engine::PlayerPrefs::SetString(key, Appended(stored, id));
}
