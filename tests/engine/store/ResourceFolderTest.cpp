/*
 * Checks the order in which the resource folder is picked: a path set by the program, then the
 * TONK_RESOURCES variable, then the built-in folder. Setting an empty path drops the program's
 * choice, so the next source in line counts again.
 */
#include "engine/store/ResourceFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

using engine::ResourceFolder;

TEST(ResourceFolderTest, AChosenFolderThenTheEnvironmentThenTheBuiltOne) {
    ResourceFolder::SetPath({});
    const std::filesystem::path built = ResourceFolder::Path();
    EXPECT_TRUE(std::filesystem::exists(built / "strings.json")) << built;

    ResourceFolder::SetPath("/some/where");
    EXPECT_EQ(ResourceFolder::Path(), "/some/where");
    EXPECT_EQ(ResourceFolder::File("strings.json"), "/some/where/strings.json");

    ::setenv("TONK_RESOURCES", "/from/env", 1);
    ResourceFolder::SetPath({});
    EXPECT_EQ(ResourceFolder::Path(), "/from/env");
    ::unsetenv("TONK_RESOURCES");
    // Leaves the built-in folder in force for later tests in this process.
    ResourceFolder::SetPath({});
    EXPECT_EQ(ResourceFolder::Path(), built);
}

}  // namespace
