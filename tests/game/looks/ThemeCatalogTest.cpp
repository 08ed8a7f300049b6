/*
 * Checks the catalog of looks from both ends: the game's own theme file must load without a
 * complaint, and damaged texts must fall back to short lists that still begin with a usable look.
 * The damaged texts run through one table of cases, where a helper flattens a list to its prices
 * so that each row can state its result as plain numbers. Log lines are counted next to the lists,
 * so a rejected entry has to be reported as well as dropped.
 */
#include "game/looks/ThemeCatalog.h"

#include "engine/store/ResourceFolder.h"
#include "tests/support/HeadlessFixture.h"

namespace {

using Kind = Enums::ThemeItem;

class ThemeCatalogTest : public testsupport::HeadlessFixture {};

// A look that is not for sale counts as 0 whatever its price field holds, so {0, 300} reads as one
// free look followed by one at 300.
std::vector<int> Prices(const std::vector<Themes>& list) {
    std::vector<int> prices;
    for (const Themes& entry : list)
        prices.push_back(entry.isBuyable ? entry.price : 0);
    return prices;
}

// The game's own file sells every look the art draws, with the first of each kind free, and ids
// equal to their positions.
TEST_F(ThemeCatalogTest, TheGamesListsCoverTheArt) {
    ThemeCatalog catalog = ThemeCatalog::Load(engine::ResourceFolder::File(ThemeCatalog::kFileName));
    EXPECT_EQ(LogCount("Theme file"), 0);
    for (Kind kind : {Kind::CardFace, Kind::CardBack, Kind::Background, Kind::Table}) {
        SCOPED_TRACE(static_cast<int>(kind));
        const std::vector<Themes>& list = *catalog.ListOf(kind);
        // Stops the test on a list of the wrong length before list[0] is read.
        ASSERT_EQ(static_cast<int>(list.size()), ThemeCatalog::ArtCount(kind));
        EXPECT_FALSE(list[0].isBuyable);
        for (size_t i = 0; i < list.size(); ++i) {
            EXPECT_EQ(list[i].id, static_cast<int>(i));
            EXPECT_EQ(list[i].themeItem, kind);
            if (list[i].isBuyable) {
                // Dearer than one ad's reward, within reach of a few won rounds at the first boot value.
                EXPECT_GT(list[i].price, 500);
                EXPECT_LE(list[i].price, 20000);
            }
        }
    }
    // Values outside the four kinds: the art count is 0 and the list is null, so a caller with an
    // unchecked kind must test the pointer.
    EXPECT_EQ(ThemeCatalog::ArtCount(static_cast<Kind>(5)), 0);
    EXPECT_EQ(catalog.ListOf(static_cast<Kind>(0)), nullptr);
}

TEST_F(ThemeCatalogTest, BadFilesNeverMakeALookFree) {
    const std::string good =
        R"({"CardFace": [{"id": 0, "isBuyable": false}, {"id": 1, "isBuyable": true, "price": 300}],
        "CardBack": [{"id": 0, "isBuyable": false}], "Background": [{"id": 0, "isBuyable": false}],
        "Table": [{"id": 0, "isBuyable": false}]})";
    // The logged counts add up per list. Text that is no JSON object gives one line for the whole
    // file. With only CardFace present, the three absent lists give 3, and a bad CardFace entry
    // makes 4. Reading of a list ends at its first bad entry: in the out-of-place case the third
    // row has id 2 at position 2, yet only the first look is kept.
    struct Case {
        const char* name;
        std::string text;
        std::vector<int> faces;  // prices, 0 free
        int logged;
    } cases[] = {
        {"good", good, {0, 300}, 0},
        {"not JSON", "{oops", {0}, 1},
        {"not an object", "[1, 2]", {0}, 1},
        {"a missing list", R"({"CardFace": [{"id": 0, "isBuyable": false}]})", {0}, 3},
        {"an id out of place",
         R"({"CardFace": [{"id": 0, "isBuyable": false}, {"id": 2, "isBuyable": true, "price": 9},
            {"id": 2, "isBuyable": true, "price": 9}]})",
         {0},
         4},
        {"for sale without a price",
         R"({"CardFace": [{"id": 0, "isBuyable": false}, {"id": 1, "isBuyable": true}]})",
         {0},
         4},
        {"a negative price",
         R"({"CardFace": [{"id": 0, "isBuyable": false}, {"id": 1, "isBuyable": true, "price": -5}]})",
         {0},
         4},
        {"a huge price",
         R"({"CardFace": [{"id": 0, "isBuyable": false}, {"id": 1, "isBuyable": true, "price": 1e12}]})",
         {0},
         4},
        {"a first entry for sale",
         R"({"CardFace": [{"id": 0, "isBuyable": true, "price": 50}, {"id": 1, "isBuyable": "no"}]})",
         {50},
         4},
        {"rows of junk", R"({"CardFace": [7, "x"]})", {0}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case counts only its own lines.
        logLines.clear();
        ThemeCatalog catalog = ThemeCatalog::Parse(c.text, c.name);
        EXPECT_EQ(Prices(catalog.cardFaces), c.faces);
        EXPECT_EQ(Prices(catalog.tables), std::vector<int>{0});
        EXPECT_EQ(LogCount("Theme file"), c.logged);
    }
}

// More entries than the art draws: the list stops at the art.
TEST_F(ThemeCatalogTest, EntriesBeyondTheArtAreLeftOut) {
    // Nine free rows with ids 0 to 8, each valid in itself, so only the length can cut the list;
    // one message covers all the surplus rows.
    std::string rows;
    for (int i = 0; i < 9; ++i)
        rows += std::string(i ? "," : "") + R"({"id": )" + std::to_string(i) + R"(, "isBuyable": false})";
    ThemeCatalog catalog = ThemeCatalog::Parse(R"({"Table": [)" + rows + "]}", "long");
    EXPECT_EQ(static_cast<int>(catalog.tables.size()), ThemeCatalog::ArtCount(Kind::Table));
    EXPECT_EQ(LogCount("the art draws only 4"), 1);
}

TEST_F(ThemeCatalogTest, AMissingFileGivesTheFirstLooks) {
    ThemeCatalog catalog = ThemeCatalog::Load(dataDir / "none.json");
    EXPECT_EQ(catalog.cardFaces.size(), 1u);
    EXPECT_FALSE(catalog.cardBacks[0].isBuyable);
    EXPECT_GE(LogCount("cannot be read"), 1);
}

}  // namespace
