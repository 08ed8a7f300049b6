/*
 * Checks that JSON arrays are saved to and loaded from named files in the data folder, and that
 * bad names, bad contents and failed saves are handled without exceptions reaching the caller. The
 * tests go through SaveData and LoadData, and use raw file access to plant damaged files or to see
 * the exact bytes written. Refusals show up as a false or empty result together with a logged
 * line.
 */
#include "game/profile/StorageHandler.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/store/AtomicFile.h"
#include "tests/support/HeadlessFixture.h"

namespace {

namespace fs = std::filesystem;

class StorageHandlerTest : public testsupport::HeadlessFixture {
  protected:
    // Writes past StorageHandler, so a test can plant contents that SaveData would not produce.
    void WriteRaw(const std::string& name, const std::string& text) {
        std::ofstream(dataDir / name, std::ios::binary) << text;
    }
    std::string ReadRaw(const std::string& name) {
        std::ifstream in(dataDir / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
};

TEST_F(StorageHandlerTest, KeepsAnArrayUnderTheNameWithBin) {
    nlohmann::json apps = nlohmann::json::array({{{"App_Name", "Rummy"}}, {{"App_Name", "Teen Patti"}}});
    EXPECT_FALSE(StorageHandler::LoadData("App_Data").has_value());  // missing: nothing, no error
    EXPECT_EQ(LogCount("Excption"), 0);
    ASSERT_TRUE(StorageHandler::SaveData(apps, "App_Data"));
    EXPECT_TRUE(Logged("Creating new file"));
    EXPECT_TRUE(fs::exists(dataDir / "App_Data.bin"));
    EXPECT_EQ(StorageHandler::LoadData("App_Data"), apps);
    // The second save holds a shorter, different array, and loading must give just that, with
    // nothing merged from the first.
    ASSERT_TRUE(StorageHandler::SaveData(nlohmann::json::array({1}), "App_Data"));
    EXPECT_TRUE(Logged("Writing in Existing file"));
    EXPECT_EQ(StorageHandler::LoadData("App_Data"), nlohmann::json::array({1}));
}

TEST_F(StorageHandlerTest, NamesThatLeaveTheFolderAreRefused) {
    // A sibling of the data folder with a name derived from it, so a name that climbed out through
    // ".." would leave a file the test can look for.
    fs::path outside = dataDir.parent_path() / (dataDir.filename().string() + "-outside");
    // The explicit length of 3 keeps the zero byte inside the last name; without it the string
    // would end at "x".
    for (const std::string& name :
         {std::string("../") + outside.filename().string(), std::string(".."), std::string("a/b"),
          outside.string(), std::string(""), std::string("x\0y", 3)}) {
        EXPECT_FALSE(StorageHandler::SaveData(nlohmann::json::array(), name)) << name;
        EXPECT_FALSE(StorageHandler::LoadData(name).has_value()) << name;
        EXPECT_TRUE(StorageHandler::PathOf(name).empty()) << name;
    }
    EXPECT_FALSE(fs::exists(outside.string() + ".bin"));
    // A name with a slash must be refused before any subfolder is made for it.
    EXPECT_FALSE(fs::exists(dataDir / "a"));
    // Six names are tried, and each must log at least one refusal.
    EXPECT_GE(LogCount("Excption : "), 6);
}

TEST_F(StorageHandlerTest, ABadCacheFileIsDeletedAndGivesNothing) {
    struct Case {
        const char* what;
        std::string text;
    };
    // The object and the number are valid JSON, so they show that parsing is not enough: the top
    // level must be an array.
    for (const Case& c :
         {Case{"an object", R"({"Sheet1": []})"}, Case{"a number", "42"}, Case{"not JSON", "[1, 2"},
          Case{"empty", ""}, Case{"bytes", std::string("\xff\xfe\0", 3)}}) {
        // Cleared for each case, so the count of exactly one below belongs to this file alone.
        logLines.clear();
        WriteRaw("App_Data.bin", c.text);
        EXPECT_FALSE(StorageHandler::LoadData("App_Data").has_value()) << c.what;
        EXPECT_FALSE(fs::exists(dataDir / "App_Data.bin")) << c.what;
        EXPECT_EQ(LogCount("Excption : "), 1) << c.what;
    }
    // Too large to be a cache of ours.
    WriteRaw("App_Data.bin", "[" + std::string(StorageHandler::kMaxFileBytes, ' ') + "]");
    // The planted text is a valid empty array padded with spaces to two bytes over the limit, so
    // size is the only ground for refusing it.
    EXPECT_FALSE(StorageHandler::LoadData("App_Data").has_value());
    EXPECT_FALSE(fs::exists(dataDir / "App_Data.bin"));
}

TEST_F(StorageHandlerTest, ASaveReplacesTheFileWhole) {
    ASSERT_TRUE(StorageHandler::SaveData(nlohmann::json::array({"old"}), "Icons"));
    // A save that cannot finish (its temporary file is blocked) leaves the old array readable.
    fs::create_directory(engine::AtomicFile::TempPathFor(dataDir / "Icons.bin"));
    // A directory sits where the temporary file should go, so the save fails before it touches the
    // old file.
    EXPECT_FALSE(StorageHandler::SaveData(nlohmann::json::array({"new"}), "Icons"));
    EXPECT_EQ(StorageHandler::LoadData("Icons"), nlohmann::json::array({"old"}));
    // Text that is not UTF-8 is stored replaced, never thrown on.
    fs::remove(engine::AtomicFile::TempPathFor(dataDir / "Icons.bin"));
    // The lone byte 0xE9 is not complete UTF-8, so it is stored as U+FFFD, the three bytes EF BF
    // BD.
    EXPECT_TRUE(StorageHandler::SaveData(nlohmann::json::array({std::string("caf\xe9")}), "Icons"));
    EXPECT_EQ(ReadRaw("Icons.bin"), "[\"caf\xef\xbf\xbd\"]");
}

}  // namespace
