#pragma once
#include <string>
#include <vector>

#include "art/AvatarPainter.h"
#include "art/BackgroundPainter.h"
#include "art/CardBackPainter.h"
#include "art/CardFaceComposer.h"
#include "art/ChestPainter.h"
#include "art/ChipPainter.h"
#include "art/EffectPainter.h"
#include "art/IconPainter.h"
#include "art/TablePainter.h"
#include "art/UiPainter.h"
#include "art/WheelPainter.h"

namespace art {

// Registers every procedural sprite kind with the engine's sprite registry. Call RegisterAll once
// at start (calling it again only registers the same painters again). All painters draw at any
// requested pixel size; an index outside a kind's range paints an empty picture (or no parts).
//
// Kinds and indexes (raster unless marked composite):
//   "card_face_0".."card_face_6"  composite, 0..51: the seven face designs, 0 classic, 1 four colours
//                  (clubs green, diamonds blue), 2 large index, 3 minimal, 4 vintage cream, 5 night,
//                  6 bold modern. Index 13 * (suit - 1) + (rank - 2), the ace at 13 * (suit - 1) + 12;
//                  suits club, diamond, heart, spade. Drawn in a 2:3 box.
//   "card_back"      0..kCardBackCount-1: 0 blue lattice, 1 red diamonds, 2 green medallion,
//                    3 black and gold, 4 purple waves, 5 teal stars.
//   "background"     0..3: emerald, royal blue, maroon, charcoal (screen backgrounds, any aspect).
//   "table"          0..3: green felt/walnut, blue felt/dark wood, red felt/oak, charcoal/leather.
//   "avatar"         0..83: profile pictures; 0..3 the player's, 4..83 the opponents'.
//   "chip"           0..5: chip stacks of ChipPainter::kHeights chips.
//   "chest"          0 closed (filling), 1 open and full.
//   "wheel"          0: the 12-sector prize wheel, sector k centred k * 30 degrees clockwise from the top.
//   "wheel_pointer"  0: the pointer above the wheel, pointing down.
//   "button"         0..6: green, red, blue, grey, gold, orange, purple (UiPainter::kButton...).
//   "panel"          0..3: cream, navy, wood, white (UiPainter::kPanel...).
//   "icon"           0..IconPainter::kCount-1, named by IconPainter::kSoundOn, kSoundOff, kSettings,
//                    kBack, kClose, kCoin, kStar, kCheck, kInfo, kShare, kPlus, kMinus, kHome, kLock,
//                    kVideo, kGift, kTrophy, kHelp, kUser, kShop, kTimer, kEdit, kExit, kGlobe, kCards,
//                    kDiamond, kMenu. White glyphs to tint, except coin, star, gift, trophy, diamond.
//   "ring"           0 gold, 1 white, 2 soft white: highlight rings.
//   "stripe"         0 pill, 1 bar with small corners: white, to tint.
//   "white"          0: plain white, to tint.
//   "glow"           0 round, 1 rays: white soft light, to tint.
//   "banner"         0..3: red, blue, green, gold declare ribbons.
// Parts of the card faces, also raster kinds: "card_blank" 0..3, "pip" 0..3 (club, diamond, heart,
// spade; white, tinted per design), "court" 0..23 (CourtPainter::Index(rank, ink)).
class ArtLibrary {
  public:
    static constexpr int kCardFaceDesigns = CardFaceComposer::kDesignCount;
    static constexpr int kCardFaces = CardFaceComposer::kFaceCount;
    static constexpr int kCardBackCount = CardBackPainter::kCount;
    static constexpr int kBackgroundCount = BackgroundPainter::kCount;
    static constexpr int kTableCount = TablePainter::kCount;
    static constexpr int kAvatarCount = AvatarPainter::kCount;

    struct KindInfo {
        std::string name;
        int count;
        bool composite;
    };
    static void RegisterAll();
    // Every kind RegisterAll adds, with its index count.
    static std::vector<KindInfo> Kinds();
    // "card_face_<design>".
    static std::string FaceKind(int design);
};

}  // namespace art
