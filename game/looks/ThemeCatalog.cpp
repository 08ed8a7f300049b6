/*
 * Builds the four lists of looks from the theme file. Load reads the text and Parse passes each
 * kind to ReadList, which checks rows in order and stops at the first one it cannot use. In the
 * lists it builds, an entry's id equals its index, which lets ThemeManager::Entry use the id as an
 * index. No list comes out empty: FirstOnly supplies one entry where nothing could be read.
 */
#include "game/looks/ThemeCatalog.h"

#include <nlohmann/json.hpp>

#include "art/ArtLibrary.h"
#include "engine/store/ResourceFolder.h"
#include "game/looks/BoughtItems.h"
#include "game/settings/DataFile.h"

namespace {

// Parse and FirstLooks pick kinds by index, so this order must match the order in which they fill
// the lists.
constexpr Enums::ThemeItem kKinds[] = {Enums::ThemeItem::CardFace, Enums::ThemeItem::CardBack,
                                       Enums::ThemeItem::Background, Enums::ThemeItem::Table};

// Sets the kind alone and leaves the other fields at the defaults of Themes.
std::vector<Themes> FirstOnly(Enums::ThemeItem kind) {
    Themes free;
    free.themeItem = kind;
    return {free};
}

void Problem(const std::string& source, const std::string& what) {
    DataFile::Complain(std::string("Theme file ").append(source), what);
}

std::vector<Themes> ReadList(const nlohmann::json& doc, Enums::ThemeItem kind, const std::string& source) {
    const std::string key = BoughtItems::Key(kind);
    auto it = doc.find(key);
    // An empty array is treated like a missing list, since each kind needs at least one look to
    // fall back on.
    if (it == doc.end() || !it->is_array() || it->empty()) {
        Problem(source, "no list " + key + "; only its first look, free");
        return FirstOnly(kind);
    }
    const int art = ThemeCatalog::ArtCount(kind);
    std::vector<Themes> list;
    for (size_t i = 0; i < it->size(); ++i) {
        const std::string where = key + " row " + std::to_string(i);
        // With art for 4 looks, rows 0 to 3 pass and row 4 ends the loop, so one log line covers
        // all the rows beyond.
        if (static_cast<int>(i) >= art) {
            Problem(source, where + " and later: the art draws only " + std::to_string(art) + "; left out");
            break;
        }
        const nlohmann::json& row = (*it)[i];
        // A row that is not an object has no fields to find; all three iterators are then
        // row.end(), and the check below rejects it as if the fields were missing.
        auto id = row.is_object() ? row.find("id") : row.end();
        auto buyable = row.is_object() ? row.find("isBuyable") : row.end();
        auto price = row.is_object() ? row.find("price") : row.end();
        // Compared in 64 bits, so a huge id is not cut down to a matching int. A bad row ends the
        // list instead of being skipped: with ids 0, 1, 3 the list keeps 0 and 1, whereas skipping
        // a row would move later looks to other ids than the ones stored as bought or chosen.
        if (id == row.end() || !id->is_number_integer() || id->get<int64_t>() != static_cast<int64_t>(i) ||
            buyable == row.end() || !buyable->is_boolean()) {
            Problem(source,
                    where + " needs its position as \"id\" and \"isBuyable\"; the list ends before it");
            break;
        }
        Themes entry;
        entry.id = static_cast<int>(i);
        entry.themeItem = kind;
        entry.isBuyable = buyable->get<bool>();
        if (entry.isBuyable) {
            // The range is checked before the cast to int below. A price on an entry that is not
            // for sale is never looked at.
            if (price == row.end() || !price->is_number_integer() || price->get<int64_t>() <= 0 ||
                price->get<int64_t>() > ThemeCatalog::kMaxPrice) {
                Problem(source, where + " is for sale without a price from 1 to " +
                                    std::to_string(ThemeCatalog::kMaxPrice) + "; the list ends before it");
                break;
            }
            entry.price = static_cast<int>(price->get<int64_t>());
        }
        list.push_back(entry);
    }
    // Reached with no entries when row 0 itself was bad.
    if (list.empty())
        return FirstOnly(kind);
    return list;
}

// Only the first look of each kind, free: what a file that cannot be used gives.
ThemeCatalog FirstLooks() {
    ThemeCatalog catalog;
    catalog.cardFaces = FirstOnly(kKinds[0]);
    catalog.cardBacks = FirstOnly(kKinds[1]);
    catalog.backgrounds = FirstOnly(kKinds[2]);
    catalog.tables = FirstOnly(kKinds[3]);
    return catalog;
}

}  // namespace

const std::vector<Themes>* ThemeCatalog::ListOf(Enums::ThemeItem kind) const {
    switch (kind) {
        case Enums::ThemeItem::CardFace:
            return &cardFaces;
        case Enums::ThemeItem::CardBack:
            return &cardBacks;
        case Enums::ThemeItem::Background:
            return &backgrounds;
        case Enums::ThemeItem::Table:
            return &tables;
    }
    // Reached when an int outside 1..4 was cast to the enum; callers must test for null.
    return nullptr;
}

int ThemeCatalog::ArtCount(Enums::ThemeItem kind) {
    switch (kind) {
        case Enums::ThemeItem::CardFace:
            return art::ArtLibrary::kCardFaceDesigns;
        case Enums::ThemeItem::CardBack:
            return art::ArtLibrary::kCardBackCount;
        case Enums::ThemeItem::Background:
            return art::ArtLibrary::kBackgroundCount;
        case Enums::ThemeItem::Table:
            return art::ArtLibrary::kTableCount;
    }
    return 0;
}

ThemeCatalog ThemeCatalog::Parse(const std::string& text, const std::string& source) {
    // The last argument turns exceptions off: bad JSON comes back as a discarded value, tested
    // below.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    ThemeCatalog catalog;
    if (doc.is_discarded() || !doc.is_object()) {
        Problem(source, "is not a JSON object of lists; only the first look of each kind, free");
        return FirstLooks();
    }
    // Each list is read on its own, so a broken one leaves the other three as the file has them.
    catalog.cardFaces = ReadList(doc, kKinds[0], source);
    catalog.cardBacks = ReadList(doc, kKinds[1], source);
    catalog.backgrounds = ReadList(doc, kKinds[2], source);
    catalog.tables = ReadList(doc, kKinds[3], source);
    return catalog;
}

ThemeCatalog ThemeCatalog::Load(const std::filesystem::path& path) {
    // A file that cannot be read has said so.
    const std::optional<std::string> text = DataFile::Read(path);
    return text ? Parse(*text, path.string()) : FirstLooks();
}

const ThemeCatalog& ThemeCatalog::Default() {
    static const ThemeCatalog catalog = Load(engine::ResourceFolder::File(kFileName));
    return catalog;
}
