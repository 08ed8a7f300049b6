#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "game/looks/Themes.h"
#include "game/settings/DataFile.h"

// The theme file of the game (themes.json in the resource folder): for each kind of look, under
// "CardFace", "CardBack", "Background" and "Table", the list of its entries in id order, each
// {"id": position, "isBuyable": bool, "price": coins}. Pictures are left to the scene.
//
// Reading never throws and never makes a look free that the file sells: a missing or malformed
// file, or a malformed list, gives that kind only its first entry, free (the look every player has);
// a bad row (an id that is not its position, a buyable entry without a positive price) ends its
// list there, so every later id keeps its position; entries beyond what the art draws are left
// out. Each such case is one line (DataFile::Complain).
class ThemeCatalog {
  public:
    static constexpr const char* kFileName = "themes.json";
    // The highest price an entry may ask: the most coins any data file may name.
    static constexpr int kMaxPrice = DataFile::kMaxCoins;

    std::vector<Themes> cardFaces, cardBacks, backgrounds, tables;

    // The list of a kind; null for a kind outside 1..4.
    const std::vector<Themes>* ListOf(Enums::ThemeItem kind) const;

    // The catalog in a text; source names it in log lines.
    static ThemeCatalog Parse(const std::string& text, const std::string& source);
    static ThemeCatalog Load(const std::filesystem::path& path);
    // The game's catalog, read once per run.
    static const ThemeCatalog& Default();
    // How many looks of a kind the art draws (0 for a kind outside 1..4).
    static int ArtCount(Enums::ThemeItem kind);
};
