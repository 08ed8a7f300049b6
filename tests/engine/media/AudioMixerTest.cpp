// The sound mixer without a device: what it sums, where it clips, and which voice a new sound takes.
#include "engine/media/AudioMixer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::AudioMixer;

AudioMixer::Samples Sound(std::vector<int16_t> samples) {
    return std::make_shared<const std::vector<int16_t>>(std::move(samples));
}

std::vector<int16_t> Mix(AudioMixer& mixer, size_t count) {
    std::vector<int16_t> out(count, 12345);
    mixer.Mix(out.data(), count);
    return out;
}

TEST(AudioMixerTest, OverlappingSoundsAreSummedAcrossBlocksAndFreeTheirVoiceAtTheEnd) {
    AudioMixer mixer(4);
    mixer.Play(Sound({100, 200, 300, 400, 500}));
    mixer.Play(Sound({-50, 10}));
    EXPECT_EQ(mixer.playing(), 2);
    EXPECT_EQ(Mix(mixer, 3), (std::vector<int16_t>{50, 210, 300}));
    EXPECT_EQ(mixer.playing(), 1);
    // The longer sound goes on where the last block stopped; then there is silence.
    EXPECT_EQ(Mix(mixer, 4), (std::vector<int16_t>{400, 500, 0, 0}));
    EXPECT_EQ(mixer.playing(), 0);
    EXPECT_EQ(Mix(mixer, 2), (std::vector<int16_t>{0, 0}));
    EXPECT_EQ(mixer.Play(Sound({})), -1);
    EXPECT_EQ(mixer.Play(nullptr), -1);
}

TEST(AudioMixerTest, LoudSumsClipAtFullScaleInsteadOfWrapping) {
    AudioMixer mixer(3);
    mixer.Play(Sound({30000, -30000, 32767, 1}));
    mixer.Play(Sound({30000, -30000, 32767, 1}));
    mixer.Play(Sound({30000, -30000, -32768, 1}));
    EXPECT_EQ(Mix(mixer, 4), (std::vector<int16_t>{32767, -32768, 32766, 3}));
}

TEST(AudioMixerTest, VolumeScalesTheMixAndStaysInItsRange) {
    AudioMixer mixer(2);
    struct Case {
        int asked, kept;
        int16_t first;
    };
    for (const Case& c : {Case{64, 64, 10000}, Case{0, 0, 0}, Case{-5, 0, 0}, Case{500, 128, 20000}}) {
        mixer.SetVolume(c.asked);
        EXPECT_EQ(mixer.volume(), c.kept) << c.asked;
        mixer.Stop();
        mixer.Play(Sound({20000, -20000}));
        const std::vector<int16_t> out = Mix(mixer, 2);
        EXPECT_EQ(out[0], c.first) << c.asked;
        EXPECT_EQ(out[1], -c.first) << c.asked;
    }
}

TEST(AudioMixerTest, WithEveryVoiceBusyTheNewestSoundTakesTheOldestOnesPlace) {
    AudioMixer mixer(2);
    EXPECT_EQ(mixer.Play(Sound(std::vector<int16_t>(10, 1))), 0);
    EXPECT_EQ(mixer.Play(Sound(std::vector<int16_t>(10, 10))), 1);
    EXPECT_EQ(Mix(mixer, 1), (std::vector<int16_t>{11}));
    // The first sound is the oldest: it stops, the second plays on.
    EXPECT_EQ(mixer.Play(Sound(std::vector<int16_t>(10, 100))), 0);
    EXPECT_EQ(mixer.playing(), 2);
    EXPECT_EQ(Mix(mixer, 1), (std::vector<int16_t>{110}));
    // Now the second is the oldest, although its voice comes later.
    EXPECT_EQ(mixer.Play(Sound(std::vector<int16_t>(2, 1000))), 1);
    EXPECT_EQ(Mix(mixer, 3), (std::vector<int16_t>{1100, 1100, 100}));
    // A voice that has come free is taken before any playing one.
    EXPECT_EQ(mixer.Play(Sound({7})), 1);
    EXPECT_EQ(Mix(mixer, 1), (std::vector<int16_t>{107}));
}

}  // namespace
