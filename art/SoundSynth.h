#pragma once
#include <vector>

#include "art/Sound.h"
#include "engine/media/SoundClip.h"

namespace art {

// Synthesizes the game's sound effects, each when it is first needed: card snaps and slides from filtered
// noise, bells and coins from inharmonic partials, fanfares from additive brass tones. Deterministic (seeded
// noise per sound), mono 16-bit at 44100 Hz, normalised below full scale so nothing clips.
class SoundSynth {
  public:
    static constexpr int kSampleRate = 44100;
    // All sounds, indexed by their Sound id; their samples are made when first asked for.
    static std::vector<engine::SoundClip> MakeAll();
    // One sound by its Sound id; an id outside the list gives an empty clip.
    static engine::SoundClip Make(int id);
};

}  // namespace art
