#pragma once
#include <array>
#include <string_view>

// The game's sound effects, listed once: the ids (Enums::Sound in the game) and the clip names are
// both made from this list, so they cannot fall out of step. The ids count from 0 in list order, and
// the sound player's list is indexed by them: a new sound goes at the end.
#define ART_SOUND_LIST(X) \
    X(CardDeal)           \
    X(CardGroup)          \
    X(CardPull)           \
    X(CardPut)            \
    X(CardShuffleCut)     \
    X(GameWin)            \
    X(GameLoose)          \
    X(CoinCollect)        \
    X(Ding)               \
    X(MagicChestFull)     \
    X(CardFlick)          \
    X(GameDeclare)        \
    X(ChipCollect)        \
    X(DiamondSparkle)

namespace art {

enum class Sound : int {
#define ART_SOUND_ID(name) name,
    ART_SOUND_LIST(ART_SOUND_ID)
#undef ART_SOUND_ID
};

// Each sound's name (its id spelled out), in id order; the clips carry these names.
inline constexpr std::array kSoundNames = {
#define ART_SOUND_NAME(name) std::string_view(#name),
    ART_SOUND_LIST(ART_SOUND_NAME)
#undef ART_SOUND_NAME
};
inline constexpr int kSoundCount = static_cast<int>(kSoundNames.size());

}  // namespace art

#undef ART_SOUND_LIST
