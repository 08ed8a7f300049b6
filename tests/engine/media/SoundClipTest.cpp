#include "engine/media/SoundClip.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {

using engine::SoundClip;

// A clip's samples are made the first time they are asked for, once for all its copies.
TEST(SoundClipTest, SamplesAreMadeOnceWhenFirstNeededAndSharedByCopies) {
    int made = 0;
    SoundClip clip("tick", 8000, [&made] {
        ++made;
        return std::vector<int16_t>{1, -2, 3, -4};
    });
    SoundClip copy = clip;
    EXPECT_FALSE(clip.made());
    EXPECT_EQ(made, 0);
    EXPECT_EQ(copy.samples(), (std::vector<int16_t>{1, -2, 3, -4}));
    EXPECT_TRUE(clip.made());
    EXPECT_EQ(clip.seconds(), 4.0f / 8000);
    EXPECT_EQ(clip.ToWav().size(), 44u + 8);
    EXPECT_EQ(made, 1);
    // A clip made at once and an empty one.
    EXPECT_TRUE(SoundClip("x", 8000, std::vector<int16_t>{5}).made());
    EXPECT_TRUE(SoundClip().samples().empty());
}

// Clips made in the background while the main thread asks for them are made once each.
TEST(SoundClipTest, MadeInTheBackgroundOnceEachWhileAskedFor) {
    std::atomic<int> made{0};
    std::vector<SoundClip> clips;
    for (int16_t i = 0; i < 3; ++i)
        clips.emplace_back(std::string(1, static_cast<char>('a' + i)), 8000, [&made, i] {
            ++made;
            return std::vector<int16_t>(100, i);
        });
    SoundClip::MakeInBackground(clips);
    for (int16_t i = 2; i >= 0; --i)
        EXPECT_EQ(clips[static_cast<size_t>(i)].samples(), std::vector<int16_t>(100, i));
    EXPECT_EQ(made, 3);
}

}  // namespace
