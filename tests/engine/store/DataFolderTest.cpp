/*
 * Checks how the data folder is chosen, created and used to build file paths. Init takes either a
 * given folder or, without one, works it out from XDG_DATA_HOME and then HOME; Path and File then
 * answer from the folder it settled on. That choice and the environment belong to the whole
 * process, so the fixture puts the variables back and the tests call Init before they ask for
 * paths. A failed Init leaves no folder set.
 */
#include "engine/store/DataFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "tests/engine/store/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using storetest::TempDir;

// Saves and restores the environment variables the folder is chosen from.
class DataFolderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* name : {"XDG_DATA_HOME", "HOME"}) {
            const char* value = std::getenv(name);
            // The value is copied, since the pointer from getenv may not outlive a later setenv.
            // The optional keeps an unset variable apart from an empty one, so each goes back as
            // it was.
            saved.push_back({name, value != nullptr ? std::optional<std::string>(value) : std::nullopt});
        }
    }
    void TearDown() override {
        for (const auto& [name, value] : saved) {
            if (value.has_value()) {
                ::setenv(name.c_str(), value->c_str(), 1);
            } else {
                ::unsetenv(name.c_str());
            }
        }
    }
    // No value removes the variable, while an empty text sets it to empty; the cases below need
    // both.
    static void SetEnv(const char* name, const std::optional<std::string>& value) {
        if (value.has_value()) {
            ::setenv(name, value->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }

    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
    TempDir dir;
};

TEST_F(DataFolderTest, OverrideIsCreatedAndLeftWithoutProbe) {
    fs::path target = dir / "nested/data";
    std::string error;
    ASSERT_TRUE(DataFolder::Init(target, &error)) << error;
    EXPECT_EQ(DataFolder::Path(), target);
    EXPECT_TRUE(fs::is_directory(target));
    // Whatever Init does to try the folder out, it must leave nothing behind in it.
    EXPECT_TRUE(fs::is_empty(target));
    EXPECT_EQ(DataFolder::File("settings.db"), target / "settings.db");
}

TEST_F(DataFolderTest, FolderFollowsXdgDataHomeThenHome) {
    const std::string base = dir.Path().string();
    // A usable XDG_DATA_HOME wins and only gets "/tonk" added. When it is unset, relative or
    // empty, the folder is built from HOME as ".local/share/tonk", and with neither variable there
    // is nothing to build from.
    struct Case {
        std::optional<std::string> xdg;
        std::optional<std::string> home;
        std::string expected;  // empty: Init fails
    } cases[] = {
        {base + "/xdg", base + "/home", base + "/xdg/tonk"},
        {std::nullopt, base + "/home", base + "/home/.local/share/tonk"},
        {"relative/xdg", base + "/home", base + "/home/.local/share/tonk"},  // relative values are ignored
        {"", base + "/home", base + "/home/.local/share/tonk"},
        {std::nullopt, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xdg.value_or("(unset)") + " / " + c.home.value_or("(unset)"));
        SetEnv("XDG_DATA_HOME", c.xdg);
        SetEnv("HOME", c.home);
        std::string error;
        bool ok = DataFolder::Init(std::nullopt, &error);
        if (c.expected.empty()) {
            EXPECT_FALSE(ok);
            EXPECT_FALSE(error.empty());
            // The cases before this one succeeded, so an empty path shows that the failure cleared
            // the earlier folder.
            EXPECT_TRUE(DataFolder::Path().empty());
        } else {
            ASSERT_TRUE(ok) << error;
            EXPECT_EQ(DataFolder::Path(), fs::path(c.expected));
            EXPECT_TRUE(fs::is_directory(c.expected));
        }
    }
}

// Permission bits do not stop root, so the failure comes from a regular file where a folder should be.
TEST_F(DataFolderTest, UnusableFolderGivesErrorNamingIt) {
    storetest::WriteBytes(dir / "file-not-dir", "x");
    struct Case {
        // One path runs through a regular file, the other is that file itself.
        fs::path folder;
    } cases[] = {{dir / "file-not-dir/sub"}, {dir / "file-not-dir"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        // A good folder is set first, so that the empty Path below can only come from the failed
        // call.
        ASSERT_TRUE(DataFolder::Init(dir / "ok", nullptr));
        std::string error;
        EXPECT_FALSE(DataFolder::Init(c.folder, &error));
        EXPECT_NE(error.find(c.folder.string()), std::string::npos) << error;
        EXPECT_TRUE(DataFolder::Path().empty());
        EXPECT_TRUE(DataFolder::File("settings.db").empty());
    }
}

TEST_F(DataFolderTest, FileKeepsNamesInsideTheFolder) {
    ASSERT_TRUE(DataFolder::Init(dir.Path(), nullptr));
    // Anything with a separator is refused, even "x/..", and so is a backslash. The last name is
    // given its length of 3, so the zero byte stays inside it instead of ending it.
    for (const std::string& name :
         {std::string(""), std::string("."), std::string(".."), std::string("../x"), std::string("/etc/x"),
          std::string("a/b"), std::string("x/.."), std::string("a\\b"), std::string("a\0b", 3)}) {
        EXPECT_TRUE(DataFolder::File(name).empty()) << name;
    }
    // Leading dots are fine as long as the name is not exactly "." or "..", and so are spaces.
    for (const char* name : {"settings.db", "App_Data.bin", "..x", "icon of app.png"}) {
        fs::path file = DataFolder::File(name);
        EXPECT_EQ(file.parent_path(), DataFolder::Path()) << name;
        EXPECT_EQ(file.filename(), name);
    }
}

}  // namespace
}  // namespace engine
