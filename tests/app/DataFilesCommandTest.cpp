// The program and the game's data files: every problem with one is a line on standard error
// without --log, and a game that would have no folder or no texts refuses to start.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/store/ResourceFolder.h"
#include "tests/app/ProgramRun.h"
#include "tests/engine/store/TempDir.h"

namespace {

namespace fs = std::filesystem;
using apptest::RunProgram;

// Each test damages its own copy of the shipped data folder, made in SetUp inside a temporary
// folder, and runs the program on that copy. The shipped folder is only read, as the source for
// the copy and for Restore.
class DataFilesCommand : public ::testing::Test {
  protected:
    void SetUp() override { fs::copy(engine::ResourceFolder::Path(), res, fs::copy_options::recursive); }

    // Puts a file of the copied folder back as shipped.
    void Restore(const std::string& name) {
        // Overwriting is needed for a file that was damaged but is still there; without the option
        // the copy would fail on it. A removed file is simply created again.
        fs::copy_file(engine::ResourceFolder::File(name), res / name, fs::copy_options::overwrite_existing);
    }
    // One simulated round on the copied folder; the lines of standard error.
    int Run(std::vector<std::string>* lines, const std::vector<std::string>& more = {}) {
        std::vector<std::string> args{"--simulate", "1", "--players", "2", "--resources", res.string()};
        args.insert(args.end(), more.begin(), more.end());
        std::string err;
        const int code = RunProgram(args, temp.Path(), nullptr, &err);
        // Callers pass the same vector to several runs, so the lines of the run before must go
        // first.
        lines->clear();
        std::istringstream in(err);
        for (std::string line; std::getline(in, line);)
            lines->push_back(line);
        return code;
    }

    engine::storetest::TempDir temp;
    // Built from temp, so it has to stay declared after it: members are initialised in the order
    // of their declaration.
    fs::path res = temp / "res";
};

TEST_F(DataFilesCommand, EachDamageIsOneLineOnStandardErrorAndTheGameGoesOn) {
    // Eleven prizes and an open end: a case adds the twelfth and the bracket, so only the last
    // value is out of range.
    const std::string twelve = "[1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, ";
    // A quest record complete up to its reward; a case adds the number and the closing brackets,
    // which leaves the reward as the one thing wrong.
    const std::string quest = R"({"id": 1, "nameId": "welcome", "name": "quest_welcome_title",
                                  "description": "quest_welcome_text", "condition": 3, "reward": )";
    // One damage to one file, and a part of the message it must bring. An absent content means no
    // file at all, which differs from an empty one.
    struct Case {
        const char* file;
        std::optional<std::string> content;  // none: the file is removed
        const char* says;
    };
    // Limits are probed one step outside: 100000001 where 100000000 is the most, and -1 where 0 is
    // the least. Rows count from 0 in the messages, so the bad second entry of strings.json is row
    // 1; its good first entry still leaves the game a text, and the run goes on.
    const Case cases[] = {
        {"strings.json", R"([{"key": "a", "en": "A", "hi": "x", "gu": "y"}, 5])", "row 1 needs the texts"},
        {"themes.json", std::nullopt, "cannot be read"},
        {"themes.json", "{oops", "is not a JSON object"},
        {"themes.json",
         R"({"CardFace": [{"id": 0, "isBuyable": false}, {"id": 1, "isBuyable": true, "price": -5}],
             "CardBack": [{"id": 0, "isBuyable": false}], "Background": [{"id": 0, "isBuyable": false}],
             "Table": [{"id": 0, "isBuyable": false}]})",
         "CardFace row 1 is for sale without a price from 1 to 100000000"},
        {"themes.json",
         R"({"CardFace": [{"id": 0, "isBuyable": false}, {"id": 1, "isBuyable": true, "price": 100000001}],
             "CardBack": [{"id": 0, "isBuyable": false}], "Background": [{"id": 0, "isBuyable": false}],
             "Table": [{"id": 0, "isBuyable": false}]})",
         "CardFace row 1 is for sale without a price"},
        {"wheel.json", std::nullopt, "cannot be read"},
        {"wheel.json", "[1, 2, 3]", "needs twelve prizes of 0 to 100000000 coins"},
        {"wheel.json", twelve + "-1]", "needs twelve prizes"},
        {"wheel.json", twelve + "100000001]", "needs twelve prizes"},
        {"wheel.json", "", "needs twelve prizes"},
        {"quests.json", "{}", "is not a list of records"},
        {"quests.json", "[" + quest + "100000001}]",
         "record 0 needs id, nameId, name, description, reward (0 to"},
        {"quests.json", "[" + quest + "-1}]", "record 0 needs"},
        {"achievements.json", std::nullopt, "cannot be read"},
        {"achievements.json", R"([{"id": 1, "nameId": "won50"}])", "record 0 needs"},
        {"economy.json", std::nullopt, "cannot be read"},
        {"economy.json", "[]", "is not a JSON object"},
        {"economy.json", R"({"startingCoins": -1})", "\"startingCoins\" should be a whole number of coins"},
        {"economy.json", R"({"videoReward": 100000001})", "\"videoReward\" should be"},
        {"economy.json", R"({"chest": [1, 2, 3, 4, 5, 6]})", "chest stage 0 needs"},
        {"economy.json", R"({"bootValues": [{"boot": -100}]})", "boot row 0 needs"},
        {"opponents.json", std::nullopt, "cannot be read"},
        {"opponents.json", "{}", "is not a list of names"},
        {"opponents.json", R"(["Asha", "Two words"])", "name 1 should be one word"},
        {"services.json", "{", "is not JSON text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + ": " + c.content.value_or("(removed)"));
        if (c.content)
            engine::storetest::WriteBytes(res / c.file, *c.content);
        else
            fs::remove(res / c.file);
        std::vector<std::string> lines;
        EXPECT_EQ(Run(&lines), 0);
        // Exactly one line, so neither a silent fallback nor a second complaint about the same
        // damage passes. This stops the test on failure, since the checks below read lines[0].
        ASSERT_EQ(lines.size(), 1u) << (lines.empty() ? "" : lines[0] + "\n" + lines.back());
        EXPECT_EQ(lines[0].rfind("tonk: ", 0), 0u) << lines[0];
        // The full path must be in the line, so that the player can tell which folder's file is
        // meant.
        EXPECT_NE(lines[0].find((res / c.file).string()), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(c.says), std::string::npos) << lines[0];
        // Without this the next case would run with two damaged files and get two lines.
        Restore(c.file);
    }
    // The settings a simulation runs on are the ones named, as the game's are.
    const fs::path services = temp / "services.json";
    // Lies beside the copied folder, not in it, so it counts only when --services names it.
    engine::storetest::WriteBytes(services, R"({"packageId": 5})");
    std::vector<std::string> lines;
    EXPECT_EQ(Run(&lines, {"--services", services.string()}), 0);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(services.string() + ": \"packageId\" should be a string"), std::string::npos)
        << lines[0];
    // The same run without --services is silent, which shows that the complaint above came from
    // the named file and that the loop left the folder whole again.
    EXPECT_EQ(Run(&lines), 0);
    EXPECT_TRUE(lines.empty()) << lines[0];
}

// Without its folder, or without texts, the game does not start: it names the folder and exits 1.
TEST_F(DataFilesCommand, NoFolderOrNoStringTableRefusesToStart) {
    const std::string noTable =
        "tonk: the game's data folder " + res.string() + " has no readable string table";
    // Five ways to have no texts: no file, an empty one, an object instead of a list, an empty
    // list, and a list whose single row is not a record. Unlike the bad row in the test above,
    // nothing usable remains, so the exit code is 1 instead of 0.
    for (const std::optional<std::string>& content :
         {std::optional<std::string>(), std::optional<std::string>(""), std::optional<std::string>("{}"),
          std::optional<std::string>("[]"), std::optional<std::string>("[7]")}) {
        SCOPED_TRACE(content.value_or("(removed)"));
        if (content)
            engine::storetest::WriteBytes(res / "strings.json", *content);
        else
            fs::remove(res / "strings.json");
        std::vector<std::string> lines;
        EXPECT_EQ(Run(&lines), 1);
        ASSERT_FALSE(lines.empty());
        // The refusal is looked for in the last line, because other lines about the file may come
        // before it.
        EXPECT_EQ(lines.back().rfind(noTable, 0), 0u) << lines.back();
        EXPECT_NE(lines.back().find("--resources"), std::string::npos) << lines.back();
    }
    // From here on the whole folder is gone, which has a message of its own.
    fs::remove_all(res);
    for (const std::string mode : {"--simulate", "--screenshot"}) {
        SCOPED_TRACE(mode);
        // The screenshot run also gets a --data-dir inside the temporary folder, which keeps its
        // player data away from the real one.
        const std::vector<std::string> args =
            mode == "--simulate" ? std::vector<std::string>{"--simulate", "1", "--resources", res.string()}
                                 : std::vector<std::string>{"--screenshot", (temp / "shot.png").string(),
                                                            "--data-dir",   (temp / "player").string(),
                                                            "--resources",  res.string()};
        std::string err;
        EXPECT_EQ(RunProgram(args, temp.Path(), nullptr, &err), 1);
        // Compared as a whole, so a missing folder must give this single line and no further
        // complaint for each file in it.
        EXPECT_EQ(err, "tonk: the game's data folder " + res.string() +
                           " is missing; reinstall the game, or name its data folder with --resources\n");
    }
    // The refusal has to come before any picture is written.
    EXPECT_FALSE(fs::exists(temp / "shot.png"));
}

}  // namespace
