/*
 * Turns a sound id into mono 16-bit samples computed from formulas. SoundSynth::Make pairs the
 * id's name with a callback, and that callback runs Synthesize, which seeds a noise generator from
 * the id and builds the sound in a Mix buffer. Layers of noise, tones and bells are added on top
 * of each other, so their amplitudes matter only relative to one another. Finish comes last: it
 * fades the buffer in place and then scales it to the requested peak. The random draws within a
 * sound share one generator, so adding or moving a draw changes the noise and pitches that follow
 * it.
 */
#include "art/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

namespace art {

namespace {

constexpr float kRate = static_cast<float>(SoundSynth::kSampleRate);
constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;

// Small seeded generator so every run gives the same sounds.
class Rng {
  public:
    // An xorshift state of zero would stay zero for good, so a zero seed becomes 1.
    explicit Rng(uint32_t seed) : s_(seed ? seed : 1) {}
    // The top 24 bits divided by 2^24 fit a float exactly, so the result can be 0 but never
    // reaches 1.
    float Uniform() {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 17;
        s_ ^= s_ << 5;
        return static_cast<float>(s_ >> 8) / 16777216.0f;
    }
    float Signed() { return Uniform() * 2 - 1; }
    float Range(float lo, float hi) { return lo + (hi - lo) * Uniform(); }

  private:
    uint32_t s_;
};

// A second-order filter (band-pass, low-pass or high-pass) with coefficients that may change per sample.
class Biquad {
  public:
    enum Type { LowPass, HighPass, BandPass };
    void Set(Type type, float freq, float q) {
        // Keeps the frequency under half the sample rate (the cap is 19845 Hz), where sin(w) stays
        // positive and the filter stable. q is not checked and must be above zero.
        freq = std::clamp(freq, 20.0f, kRate * 0.45f);
        float w = kTwoPi * freq / kRate, cw = std::cos(w), alpha = std::sin(w) / (2 * q);
        float b0, b1, b2;
        switch (type) {
            case LowPass:
                b0 = (1 - cw) / 2, b1 = 1 - cw, b2 = (1 - cw) / 2;
                break;
            case HighPass:
                b0 = (1 + cw) / 2, b1 = -(1 + cw), b2 = (1 + cw) / 2;
                break;
            default:
                // With this numerator the gain at the centre frequency is 1 whatever q is, so q
                // changes the width of the band and not its peak.
                b0 = alpha, b1 = 0, b2 = -alpha;
                break;
        }
        float a0 = 1 + alpha;
        // Dividing by a0 here saves Run a division per sample. The history in x1_ to y2_ is left
        // alone, so a sweep can call Set in mid-sound without restarting the filter.
        b0_ = b0 / a0, b1_ = b1 / a0, b2_ = b2 / a0, a1_ = -2 * cw / a0, a2_ = (1 - alpha) / a0;
    }
    float Run(float x) {
        float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_, x1_ = x, y2_ = y1_, y1_ = y;
        return y;
    }

  private:
    float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// A mono mix buffer in seconds.
class Mix {
  public:
    explicit Mix(float seconds) : s_(static_cast<size_t>(seconds * kRate), 0.0f) {}
    size_t size() const { return s_.size(); }
    float& at(size_t i) { return s_[i]; }
    // Clamped to the buffer at both ends, so a layer that would run past the end is cut short
    // instead of writing outside it.
    size_t Index(float t) const {
        return std::min(s_.size(), static_cast<size_t>(std::max(0.0f, t) * kRate));
    }

    // A burst of filtered noise: fast attack, exponential decay, centre frequency sweeping f0 -> f1.
    void Noise(Rng& rng, float start, float dur, float f0, float f1, float q, float amp, float attack,
               float decay, Biquad::Type type = Biquad::BandPass) {
        Biquad f;
        size_t a = Index(start), b = Index(start + dur);
        for (size_t i = a; i < b; ++i) {
            float t = static_cast<float>(i - a) / kRate;
            // The coefficients need pow, sin and cos, so they are renewed only every 16 samples
            // (about 0.36 ms); the first sample is included, so the filter is set before it runs.
            // The sweep is geometric, which needs f0 and f1 above zero: 1800 to 5200 Hz passes
            // about 3059 Hz halfway, not 3500.
            if ((i - a) % 16 == 0)
                f.Set(type, f0 * std::pow(f1 / f0, t / dur), q);
            float env = Envelope(t, dur, attack, decay);
            s_[i] += f.Run(rng.Signed()) * env * amp;
        }
    }
    // A tone made of harmonics (amplitude of partial n = weights[n - 1]) with optional vibrato and glide.
    void Tone(float start, float dur, float freq, float amp, float attack, float decay,
              std::initializer_list<float> weights, float vibrato = 0, float glide = 1) {
        size_t a = Index(start), b = Index(start + dur);
        float phase = 0;
        for (size_t i = a; i < b; ++i) {
            float t = static_cast<float>(i - a) / kRate;
            // glide is the ratio of the end pitch to the start pitch: 140 Hz with 0.7 ends at 98
            // Hz. vibrato is a fraction of the pitch, so 0.018 sways it by 1.8 percent either way,
            // 5.5 times a second.
            float f = freq * std::pow(glide, t / dur) * (1 + vibrato * std::sin(kTwoPi * 5.5f * t));
            // The phase is summed step by step because the frequency changes; computing it as
            // frequency times time would bend the pitch wrongly under glide and vibrato.
            phase += kTwoPi * f / kRate;
            float v = 0;
            int n = 1;
            for (float w : weights)
                v += w * std::sin(phase * static_cast<float>(n++));
            s_[i] += v * Envelope(t, dur, attack, decay) * amp;
        }
    }
    // A struck bell or metal: inharmonic partials (ratio, weight), higher ones fading faster.
    void Bell(float start, float dur, float freq, float amp,
              std::initializer_list<std::pair<float, float>> partials, float decay) {
        size_t a = Index(start), b = Index(start + dur);
        for (size_t i = a; i < b; ++i) {
            float t = static_cast<float>(i - a) / kRate;
            float v = 0;
            for (auto [ratio, w] : partials) {
                // A partial's fade time is decay / ratio: with decay 0.45, ratio 1 fades over 0.45
                // s and ratio 5.4 over about 0.083 s. The pitch is constant, so the phase can come
                // straight from t.
                v += w * std::sin(kTwoPi * freq * ratio * t) * std::exp(-t * ratio / decay);
            }
            // A 2 ms ramp softens the strike. There is no matching ramp at the end, so decay
            // should be short against dur: 0.08 in a 0.5 s bell leaves about 0.2 percent of the
            // fundamental.
            float attack = std::min(1.0f, t / 0.002f);
            s_[i] += v * amp * attack;
        }
    }
    // Turns the mix into 16-bit samples with its peak at the given fraction of full scale.
    std::vector<int16_t> Finish(float peakLevel) {
        // Short fades so the clip starts and ends without a click.
        const size_t fade = std::min<size_t>(s_.size() / 4, static_cast<size_t>(0.004f * kRate));
        // Works backwards from the last sample, which becomes zero, over at most 176 samples. It
        // runs before the peak is measured, so the peak is that of the faded sound.
        for (size_t i = 0; i < fade; ++i) {
            float g = static_cast<float>(i) / static_cast<float>(fade);
            s_[s_.size() - 1 - i] *= g;
        }
        float peak = 0;
        for (float v : s_)
            peak = std::max(peak, std::fabs(v));
        // A silent mix gets gain 0 rather than a division by zero. The clamp below stays idle for
        // the levels used here: the highest, 0.8, peaks near 26214, and only a level above about
        // 0.976 would be flattened.
        float gain = peak > 0 ? peakLevel * 32767.0f / peak : 0;
        std::vector<int16_t> out(s_.size());
        for (size_t i = 0; i < s_.size(); ++i) {
            out[i] = static_cast<int16_t>(std::lround(std::clamp(s_[i] * gain, -32000.0f, 32000.0f)));
        }
        return out;
    }

  private:
    // An attack or decay of 0 switches that part off. The decay counts from the start of the
    // sound, not from the end of the attack, so a slow attack lowers the loudest point. The last 5
    // ms ramp down to zero so that a layer can stop in mid-mix without a click.
    static float Envelope(float t, float dur, float attack, float decay) {
        float a = attack > 0 ? std::min(1.0f, t / attack) : 1.0f;
        float d = decay > 0 ? std::exp(-(t) / decay) : 1.0f;
        float tail = std::min(1.0f, (dur - t) / 0.005f);
        return a * d * std::max(tail, 0.0f);
    }
    std::vector<float> s_;
};

constexpr std::initializer_list<float> kBrass = {1.0f, 0.7f, 0.5f, 0.32f, 0.2f, 0.12f};
// Tone takes a weight's position as its harmonic number, so the zeros hold the places of harmonics
// 2 and 4.
constexpr std::initializer_list<float> kSoft = {1.0f, 0.0f, 0.11f, 0.0f, 0.04f};

// Equal temperament, 12 steps to the octave: 3 gives about 523.3 Hz and -12 gives 220 Hz.
float Note(int semitonesFromA4) {
    return 440.0f * std::pow(2.0f, static_cast<float>(semitonesFromA4) / 12.0f);
}

// Two layers start together: a bright, very short one and a lower, slightly longer one at half the
// level.
void Snap(Mix& m, Rng& rng, float t, float amp) {
    m.Noise(rng, t, 0.04f, 4200, 2500, 1.2f, amp, 0.0008f, 0.009f);
    m.Noise(rng, t, 0.05f, 900, 500, 0.9f, amp * 0.5f, 0.001f, 0.015f);
}

std::vector<int16_t> Synthesize(int id) {
    // The seed depends on the id alone, so a sound comes out the same whichever sounds were made
    // before it. Giving a sound another id changes its noise.
    Rng rng(0x5EED0000u + static_cast<uint32_t>(id) * 7919u);
    switch (static_cast<Sound>(id)) {
        case Sound::CardDeal: {
            Mix m(0.14f);
            m.Noise(rng, 0, 0.12f, 1800, 5200, 1.4f, 1.0f, 0.008f, 0.035f);
            Snap(m, rng, 0.085f, 0.8f);
            return m.Finish(0.7f);
        }
        case Sound::CardGroup: {
            Mix m(0.24f);
            for (float t : {0.0f, 0.09f}) {
                m.Noise(rng, t, 0.08f, 1400, 900, 0.8f, 1.0f, 0.001f, 0.018f, Biquad::LowPass);
                m.Tone(t, 0.06f, 190, 0.5f, 0.001f, 0.015f, {1.0f});
            }
            return m.Finish(0.6f);
        }
        case Sound::CardPull: {
            Mix m(0.22f);
            // Decay 0 holds both noise layers level after their 90 ms swell, which leaves the fall
            // to the loop below.
            m.Noise(rng, 0, 0.2f, 700, 3200, 1.0f, 1.0f, 0.09f, 0.0f);
            m.Noise(rng, 0.0f, 0.2f, 3000, 6000, 2.0f, 0.3f, 0.09f, 0.0f);
            // Fade the slide out towards its end.
            for (size_t i = m.Index(0.1f); i < m.size(); ++i) {
                // The factor reaches zero 0.12 s after the 0.1 s mark, which is the end of the
                // 0.22 s mix. It is about 0.17 when the noise stops at 0.2 s.
                m.at(i) *= std::max(0.0f, 1.0f - static_cast<float>(i - m.Index(0.1f)) / (0.12f * kRate));
            }
            return m.Finish(0.6f);
        }
        case Sound::CardPut: {
            Mix m(0.13f);
            m.Noise(rng, 0, 0.06f, 2500, 1500, 0.7f, 1.0f, 0.0005f, 0.012f, Biquad::HighPass);
            m.Tone(0, 0.12f, 140, 0.9f, 0.001f, 0.03f, {1.0f, 0.3f}, 0, 0.7f);
            return m.Finish(0.75f);
        }
        case Sound::CardShuffleCut: {
            Mix m(1.15f);
            float t = 0.02f, gap = 0.034f;
            while (t < 0.82f) {
                m.Noise(rng, t, 0.02f, rng.Range(2500, 5500), rng.Range(1800, 3000), 1.5f,
                        rng.Range(0.45f, 1.0f), 0.0005f, rng.Range(0.003f, 0.006f));
                // The gaps shrink by 5 percent a card down to a floor of 11 ms, so the riffle
                // speeds up. The floor also guarantees that t advances by at least 7.7 ms a pass
                // and the loop ends. The last card is over before 0.84 s, clear of the knock at
                // 0.92 s.
                t += gap * rng.Range(0.7f, 1.3f);
                gap = std::max(0.011f, gap * 0.95f);
            }
            // The cut: cards squared up with a knock.
            m.Noise(rng, 0.92f, 0.12f, 1200, 700, 0.8f, 1.3f, 0.001f, 0.03f, Biquad::LowPass);
            m.Tone(0.92f, 0.15f, 120, 1.0f, 0.001f, 0.04f, {1.0f, 0.4f}, 0, 0.6f);
            return m.Finish(0.75f);
        }
        case Sound::GameWin: {
            Mix m(1.9f);
            const int arp[4] = {3, 7, 10, 15};  // C5 E5 G5 C6
            for (int k = 0; k < 4; ++k)
                m.Tone(0.13f * static_cast<float>(k), 0.2f, Note(arp[k]), 0.6f, 0.01f, 0.12f, kBrass);
            // The held chord enters at 0.55 s, while the last arpeggio note is still sounding
            // until 0.59 s, so no gap opens between them.
            for (int n : {3, 7, 10, 15})
                m.Tone(0.55f, 1.3f, Note(n), 0.35f, 0.03f, 0.55f, kBrass, 0.004f);
            for (int k = 0; k < 6; ++k)
                m.Bell(0.55f + 0.1f * static_cast<float>(k), 0.5f, Note(27 + (k % 3) * 4), 0.12f,
                       {{1, 1}, {2.76f, 0.3f}}, 0.12f);
            return m.Finish(0.8f);
        }
        case Sound::GameLoose: {
            Mix m(1.75f);
            const int fall[4] = {-2, -3, -4, -5};  // G4 F#4 F4 E4
            for (int k = 0; k < 3; ++k)
                m.Tone(0.32f * static_cast<float>(k), 0.3f, Note(fall[k]), 0.7f, 0.02f, 0.25f, kSoft, 0.01f);
            // The last note is held and sags to 0.9 of its pitch. The copy an octave below uses
            // the same glide, which keeps the two an octave apart all the way down.
            m.Tone(0.96f, 0.78f, Note(fall[3]), 0.8f, 0.02f, 0.45f, kSoft, 0.018f, 0.9f);
            m.Tone(0.96f, 0.78f, Note(fall[3] - 12), 0.4f, 0.02f, 0.45f, kSoft, 0.0f, 0.9f);
            return m.Finish(0.55f);
        }
        case Sound::CoinCollect: {
            Mix m(0.95f);
            const float at[6] = {0.0f, 0.07f, 0.15f, 0.22f, 0.31f, 0.42f};
            for (float t : at) {
                float f = rng.Range(2100, 3100);
                m.Bell(t, 0.5f, f, rng.Range(0.6f, 1.0f),
                       {{1, 1}, {1.51f, 0.5f}, {2.76f, 0.35f}, {4.1f, 0.2f}}, 0.08f);
            }
            return m.Finish(0.7f);
        }
        case Sound::Ding: {
            Mix m(1.25f);
            m.Bell(0, 1.25f, 1318.5f, 1.0f,
                   {{1, 1}, {2.0f, 0.45f}, {2.76f, 0.35f}, {4.07f, 0.2f}, {5.4f, 0.12f}}, 0.45f);
            return m.Finish(0.7f);
        }
        case Sound::MagicChestFull: {
            Mix m(1.7f);
            const int scale[8] = {15, 17, 19, 22, 24, 27, 29, 31};  // C6 pentatonic upwards
            for (int k = 0; k < 8; ++k) {
                m.Bell(0.07f * static_cast<float>(k), 0.8f, Note(scale[k]), 0.5f,
                       {{1, 1}, {2.0f, 0.3f}, {3.0f, 0.1f}}, 0.25f);
            }
            // The 0.35 s attack lets this chord swell up under the bells instead of competing with
            // the first ones.
            for (int n : {3, 7, 10, 14})
                m.Tone(0.1f, 1.55f, Note(n), 0.18f, 0.35f, 0.9f, {1.0f, 0.2f}, 0.003f);
            m.Noise(rng, 0.2f, 1.3f, 7000, 9000, 2.0f, 0.15f, 0.3f, 0.5f);
            return m.Finish(0.75f);
        }
        case Sound::CardFlick: {
            Mix m(0.07f);
            m.Noise(rng, 0, 0.06f, 3500, 6500, 0.8f, 1.0f, 0.0015f, 0.008f, Biquad::HighPass);
            m.Tone(0, 0.03f, 2600, 0.25f, 0.0005f, 0.005f, {1.0f});
            return m.Finish(0.65f);
        }
        case Sound::GameDeclare: {
            Mix m(1.05f);
            for (int n : {-2, 2, 5})
                m.Tone(0, 0.16f, Note(n), 0.4f, 0.008f, 0.1f, kBrass);  // G4 B4 D5
            for (int n : {3, 7, 10, 15})
                m.Tone(0.2f, 0.85f, Note(n), 0.38f, 0.01f, 0.35f, kBrass, 0.005f);
            // A drum-like thump under the main chord: the pitch drops from 110 to 49.5 Hz, and the
            // low-passed noise starting at the same moment gives it a skin.
            m.Tone(0.2f, 0.35f, 110, 1.0f, 0.001f, 0.08f, {1.0f}, 0, 0.45f);
            m.Noise(rng, 0.2f, 0.2f, 800, 300, 0.7f, 0.6f, 0.001f, 0.04f, Biquad::LowPass);
            return m.Finish(0.8f);
        }
        case Sound::ChipCollect: {
            Mix m(0.5f);
            const float at[5] = {0.0f, 0.06f, 0.1f, 0.19f, 0.26f};
            for (float t : at) {
                float f = rng.Range(2200, 3400);
                // The decay of 12 ms, against 80 ms for the coins, makes these dry clicks rather
                // than ringing tones.
                m.Bell(t, 0.12f, f, 0.8f, {{1, 1}, {1.7f, 0.5f}}, 0.012f);
                m.Noise(rng, t, 0.03f, 4000, 3000, 1.2f, 0.5f, 0.0005f, 0.005f);
            }
            return m.Finish(0.7f);
        }
        case Sound::DiamondSparkle: {
            Mix m(1.15f);
            const int scale[7] = {39, 41, 43, 46, 48, 51, 53};
            for (int k = 0; k < 16; ++k) {
                float t = 0.055f * static_cast<float>(k);
                // Steps of 3 through 7 notes visit them all before repeating, and the draw adds 0,
                // 1 or 2 to break the pattern: k = 5 with a draw of 0.5 gives (15 + 1) % 7 = 2,
                // note 43.
                int n = scale[(k * 3 + static_cast<int>(rng.Uniform() * 3)) % 7];
                // The top note is near 9400 Hz, so its partial at ratio 2 still lies below half
                // the sample rate. Bell does not check this, and a much higher ratio would fold
                // back as a false lower tone.
                m.Bell(t, 0.3f, Note(n) * rng.Range(0.995f, 1.005f), rng.Range(0.4f, 0.8f),
                       {{1, 1}, {2.0f, 0.25f}}, 0.07f);
            }
            m.Noise(rng, 0, 1.1f, 9000, 12000, 3.0f, 0.12f, 0.1f, 0.4f);
            return m.Finish(0.6f);
        }
        default:
            return {};
    }
}

}  // namespace

engine::SoundClip SoundSynth::Make(int id) {
    // The check must precede the name lookup, since id indexes kSoundNames directly.
    if (id < 0 || id >= kSoundCount)
        return {};
    // Made when first played (or by SoundClip::MakeInBackground): all of them take a while.
    return engine::SoundClip(std::string(kSoundNames[static_cast<size_t>(id)]), kSampleRate,
                             [id] { return Synthesize(id); });
}

// Clips are added in id order with none skipped, which is what lets callers index the list by
// Sound id.
std::vector<engine::SoundClip> SoundSynth::MakeAll() {
    std::vector<engine::SoundClip> clips;
    clips.reserve(kSoundCount);
    for (int i = 0; i < kSoundCount; ++i)
        clips.push_back(Make(i));
    return clips;
}

}  // namespace art
