#pragma once
#include <vector>

#include "engine/media/SoundClip.h"

namespace art {

// Synthesizes the game's sound effects, each when it is first needed: card snaps and slides from filtered
// noise, bells and coins from inharmonic partials, fanfares from additive brass tones. Deterministic (seeded
// noise per sound), mono 16-bit at 44100 Hz, normalised below full scale so nothing clips.
class SoundSynth {
  public:
    static constexpr int kSampleRate = 44100;
    // The sound ids, in the order of the list MakeAll returns.
    enum Id {
        CardDeal = 0,
        CardGroup = 1,
        CardPull = 2,
        CardPut = 3,
        CardShuffleCut = 4,
        GameWin = 5,
        GameLoose = 6,
        CoinCollect = 7,
        Ding = 8,
        MagicChestFull = 9,
        CardFlick = 10,
        GameDeclare = 11,
        ChipCollect = 12,
        DiamondSparkle = 13,
        Count = 14
    };
    // All sounds, indexed by Id; their samples are made when first asked for.
    static std::vector<engine::SoundClip> MakeAll();
    // One sound; an id outside the list gives an empty clip.
    static engine::SoundClip Make(int id);
};

}  // namespace art
