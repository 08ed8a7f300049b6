#include "engine/sdl/FontconfigLibrary.h"

#include <gtest/gtest.h>

#include <future>
#include <vector>

#include "engine/sdl/FontSystem.h"

namespace {

using engine::FontconfigLibrary;
using engine::FontSystem;

TEST(FontconfigLibrary, AMissingLibrarySaysWhyAndLetsTheNextLookupRun) {
    {
        FontconfigLibrary missing("libfontconfig-not-here.so.1");
        EXPECT_FALSE(missing.loaded());
        EXPECT_NE(missing.why().find("libfontconfig-not-here.so.1"), std::string::npos) << missing.why();
    }
    FontconfigLibrary fc;
    EXPECT_TRUE(fc.loaded()) << fc.why();
}

// Each lookup loads the library, ends fontconfig's state and unloads it again: lookups one after
// the other and on several threads at once all find the same files.
TEST(FontconfigLibrary, LookupsAfterAndBesideEachOtherFindTheSameFiles) {
    const FontSystem::Files first = FontSystem::FindFiles();
    ASSERT_FALSE(first[static_cast<int>(FontSystem::Face::Sans)][0].empty());
    EXPECT_EQ(FontSystem::FindFiles(), first);
    std::vector<std::future<FontSystem::Files>> lookups;
    for (int i = 0; i < 4; ++i)
        lookups.push_back(std::async(std::launch::async, &FontSystem::FindFiles));
    for (auto& lookup : lookups)
        EXPECT_EQ(lookup.get(), first);
}

}  // namespace
