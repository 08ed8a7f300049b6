// The texture cache keeps what is drawn and lets go of the rest: the least recently used first past
// its budget, and whatever has not been asked for within the idle time. Entries without a texture
// (a failed picture) weigh their bytes like any other, so no SDL renderer is needed.
#include <gtest/gtest.h>

#include "engine/sdl/TextureCache.h"

namespace {

bool Has(engine::TextureCache& cache, const std::string& key) {
    bool found = false;
    cache.Find(key, &found);
    return found;
}

TEST(TextureCacheTest, PastItsBudgetTheLeastRecentlyUsedGoFirst) {
    engine::TextureCache cache(300);
    cache.Put("a", nullptr, 100);
    cache.Put("b", nullptr, 100);
    cache.Put("c", nullptr, 100);
    EXPECT_TRUE(Has(cache, "a"));  // now b is the least recently used
    cache.Put("d", nullptr, 100);
    EXPECT_FALSE(Has(cache, "b"));
    EXPECT_TRUE(Has(cache, "a") && Has(cache, "c") && Has(cache, "d"));
    EXPECT_EQ(cache.bytes(), 300u);
    // One entry larger than the whole budget is still kept, alone: it is about to be drawn.
    cache.Put("huge", nullptr, 1000);
    EXPECT_EQ(cache.size(), 1u);
    EXPECT_EQ(cache.bytes(), 1000u);
}

TEST(TextureCacheTest, SweepLetsGoOfWhatWasNotAskedForWithinTheIdleTime) {
    engine::TextureCache cache(1u << 20);
    cache.SetNow(1000);
    cache.Put("shown", nullptr, 10);
    cache.Put("once", nullptr, 20);
    cache.SetNow(1500);
    EXPECT_TRUE(Has(cache, "shown"));
    cache.SetNow(2200);
    EXPECT_EQ(cache.Sweep(1000), 20u);  // "once" was last used at 1000, "shown" at 1500
    EXPECT_EQ(cache.size(), 1u);
    EXPECT_EQ(cache.Sweep(1000), 0u);
    cache.SetNow(2501);
    EXPECT_EQ(cache.Sweep(1000), 10u);
    EXPECT_EQ(cache.bytes(), 0u);
    // A replaced entry counts its new bytes only.
    cache.Put("x", nullptr, 5);
    cache.Put("x", nullptr, 7);
    EXPECT_EQ(cache.bytes(), 7u);
    EXPECT_EQ(cache.BytesByPrefix().begin()->first, 7u);
}

}  // namespace
