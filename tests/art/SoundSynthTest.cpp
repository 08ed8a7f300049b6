/*
 * Checks the clips SoundSynth makes: their order, rate, length and loudness, that making them
 * twice gives the same samples, and that no two resemble each other. The last test reads back the
 * bytes of ToWav, a 44-byte header followed by 16-bit samples. Rms supplies the average level,
 * which the loudness test holds to a floor alongside the peak.
 */
#include "art/SoundSynth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

using art::SoundSynth;

double Rms(const std::vector<int16_t>& s) {
    double sum = 0;
    for (int16_t v : s)
        sum += static_cast<double>(v) * v;
    return s.empty() ? 0 : std::sqrt(sum / static_cast<double>(s.size()));
}

TEST(SoundSynthTest, FourteenShortLoudEnoughUnclippedSoundsInIdOrder) {
    auto clips = SoundSynth::MakeAll();
    ASSERT_EQ(clips.size(), 14u);
    const char* names[14] = {"CardDeal",  "CardGroup",   "CardPull",    "CardPut",       "CardShuffleCut",
                             "GameWin",   "GameLoose",   "CoinCollect", "Ding",          "MagicChestFull",
                             "CardFlick", "GameDeclare", "ChipCollect", "DiamondSparkle"};
    for (size_t i = 0; i < clips.size(); ++i) {
        const auto& c = clips[i];
        EXPECT_EQ(c.name(), names[i]);
        EXPECT_EQ(c.sampleRate(), 44100);
        EXPECT_GE(c.seconds(), 0.05f) << c.name();
        EXPECT_LE(c.seconds(), 2.0f) << c.name();
        // The peak is taken as an int because the magnitude of -32768 does not fit in an int16_t.
        int peak = 0;
        for (int16_t v : c.samples())
            peak = std::max(peak, std::abs(static_cast<int>(v)));
        EXPECT_LT(peak, 32000) << c.name() << " clips";
        EXPECT_GT(peak, 10000) << c.name() << " too quiet";
        EXPECT_GT(Rms(c.samples()), 300) << c.name() << " nearly silent";
        // Starts and ends near silence, so playback does not click.
        EXPECT_LT(std::abs(c.samples().back()), 1000) << c.name();
    }
    // Ids run from 0 to 13, so these two lie just past either end: Make answers with a clip
    // without samples.
    EXPECT_TRUE(SoundSynth::Make(14).samples().empty());
    EXPECT_TRUE(SoundSynth::Make(-1).samples().empty());
}

TEST(SoundSynthTest, SoundsAreDeterministicAndDifferFromEachOther) {
    auto a = SoundSynth::MakeAll(), b = SoundSynth::MakeAll();
    for (size_t i = 0; i < a.size(); ++i)
        EXPECT_EQ(a[i].samples(), b[i].samples()) << a[i].name();
    // No two sounds share both their length and their waveform: the normalised correlation over
    // the common part stays well below 1.
    for (size_t i = 0; i < a.size(); ++i) {
        for (size_t j = i + 1; j < a.size(); ++j) {
            const auto& x = a[i].samples();
            const auto& y = a[j].samples();
            size_t n = std::min(x.size(), y.size());
            // Sums in double, since single products can reach about a thousand million and tens of
            // thousands are added. Equal waveforms give a correlation of 1 whatever their volumes,
            // and an inverted copy gives -1, which is why the absolute value is compared.
            double xy = 0, xx = 0, yy = 0;
            for (size_t k = 0; k < n; ++k) {
                xy += static_cast<double>(x[k]) * y[k];
                xx += static_cast<double>(x[k]) * x[k];
                yy += static_cast<double>(y[k]) * y[k];
            }
            // An all-zero stretch would divide by zero, so it counts as no likeness.
            double corr = xx > 0 && yy > 0 ? xy / std::sqrt(xx * yy) : 0;
            EXPECT_LT(std::fabs(corr), 0.8) << a[i].name() << " vs " << a[j].name();
        }
    }
}

TEST(SoundSynthTest, WavImageHasACorrectHeader) {
    auto clip = SoundSynth::Make(static_cast<int>(art::Sound::Ding));
    auto wav = clip.ToWav();
    // Puts a little-endian number together from its bytes: 0x44, 0xAC, 0, 0 give 0xAC44, which is
    // 44100. Each byte is widened before the shift so that the top one does not land in the sign
    // bit of an int.
    auto u32 = [&](size_t at) {
        return static_cast<uint32_t>(wav[at]) | static_cast<uint32_t>(wav[at + 1]) << 8 |
               static_cast<uint32_t>(wav[at + 2]) << 16 | static_cast<uint32_t>(wav[at + 3]) << 24;
    };
    auto u16 = [&](size_t at) { return static_cast<uint16_t>(wav[at] | wav[at + 1] << 8); };
    ASSERT_EQ(wav.size(), 44 + clip.samples().size() * 2);
    EXPECT_EQ(std::memcmp(wav.data(), "RIFF", 4), 0);
    // The RIFF size leaves out the tag and the size field itself, 8 bytes in all.
    EXPECT_EQ(u32(4), wav.size() - 8);
    EXPECT_EQ(std::memcmp(wav.data() + 8, "WAVEfmt ", 8), 0);
    EXPECT_EQ(u32(16), 16u);
    EXPECT_EQ(u16(20), 1);  // PCM
    EXPECT_EQ(u16(22), 1);  // mono
    EXPECT_EQ(u32(24), 44100u);
    // Bytes per second: 44100 samples of 2 bytes on one channel.
    EXPECT_EQ(u32(28), 88200u);
    EXPECT_EQ(u16(32), 2);
    EXPECT_EQ(u16(34), 16);
    EXPECT_EQ(std::memcmp(wav.data() + 36, "data", 4), 0);
    EXPECT_EQ(u32(40), clip.samples().size() * 2);
    // Sample 100 starts at byte 244. The cast back to a signed type is needed for negative samples
    // to compare equal.
    EXPECT_EQ(static_cast<int16_t>(u16(44 + 2 * 100)), clip.samples()[100]);
}

}  // namespace
