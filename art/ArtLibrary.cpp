/*
 * Ties sprite kind names to the functions that draw them, and reports the same names with their
 * index counts. Raster kinds are registered as plain function pointers to a painter, composite
 * kinds as callables that return the parts of a card face. Registration and the reported list are
 * written out separately, so a kind added, renamed or dropped in one has to be changed in the
 * other too.
 */
#include "art/ArtLibrary.h"

#include "art/CardBlankPainter.h"
#include "art/CourtPainter.h"
#include "art/PipPainter.h"
#include "engine/media/SpriteRegistry.h"

namespace art {

// Both the list and the registration build face names here, which keeps them identical. The design
// is not range-checked: 3 gives "card_face_3", and 99 would give a name that is never registered.
std::string ArtLibrary::FaceKind(int design) {
    return "card_face_" + std::to_string(design);
}

// The face designs come first, then the raster table, giving 7 + 19 = 26 entries.
std::vector<ArtLibrary::KindInfo> ArtLibrary::Kinds() {
    std::vector<KindInfo> kinds;
    for (int d = 0; d < kCardFaceDesigns; ++d)
        kinds.push_back({FaceKind(d), kCardFaces, true});
    // The counts come from the painters' own constants, so a painter that gains an index is
    // reported correctly without an edit here.
    const std::vector<KindInfo> raster = {
        {"card_back", CardBackPainter::kCount, false},
        {"background", BackgroundPainter::kCount, false},
        {"table", TablePainter::kCount, false},
        {"avatar", AvatarPainter::kCount, false},
        {"chip", ChipPainter::kCount, false},
        {"chest", ChestPainter::kCount, false},
        {"wheel", WheelPainter::kWheelCount, false},
        {"wheel_pointer", WheelPainter::kPointerCount, false},
        {"button", UiPainter::kButtonCount, false},
        {"panel", UiPainter::kPanelCount, false},
        {"icon", IconPainter::kCount, false},
        {"ring", EffectPainter::kRingCount, false},
        {"stripe", UiPainter::kStripeCount, false},
        {"white", UiPainter::kWhiteCount, false},
        {"glow", EffectPainter::kGlowCount, false},
        {"banner", EffectPainter::kBannerCount, false},
        {"card_blank", CardBlankPainter::kCount, false},
        {"pip", PipPainter::kCount, false},
        {"court", CourtPainter::kCount, false},
    };
    kinds.insert(kinds.end(), raster.begin(), raster.end());
    return kinds;
}

void ArtLibrary::RegisterAll() {
    auto& r = engine::SpriteRegistry::Get();
    r.RegisterRaster("card_blank", &CardBlankPainter::Paint, true);
    r.RegisterRaster("pip", &PipPainter::Paint, true);
    r.RegisterRaster("court", &CourtPainter::Paint, true);
    r.RegisterRaster("card_back", &CardBackPainter::Paint, true);
    r.RegisterRaster("background", &BackgroundPainter::Paint, true);
    r.RegisterRaster("table", &TablePainter::Paint, true);
    r.RegisterRaster("avatar", &AvatarPainter::Paint, true);
    r.RegisterRaster("chip", &ChipPainter::Paint, true);
    r.RegisterRaster("chest", &ChestPainter::Paint, true);
    r.RegisterRaster("wheel", &WheelPainter::Wheel, true);
    r.RegisterRaster("wheel_pointer", &WheelPainter::Pointer, true);
    r.RegisterRaster("button", &UiPainter::Button, true);
    r.RegisterRaster("panel", &UiPainter::Panel, true);
    r.RegisterRaster("stripe", &UiPainter::Stripe, true);
    r.RegisterRaster("white", &UiPainter::White, true);
    r.RegisterRaster("ring", &EffectPainter::Ring, true);
    r.RegisterRaster("glow", &EffectPainter::Glow, true);
    r.RegisterRaster("banner", &EffectPainter::Banner, true);
    r.RegisterRaster("icon", &IconPainter::Paint, true);
    for (int d = 0; d < kCardFaceDesigns; ++d) {
        // The design is captured by value because the callable is used after its loop variable is
        // gone. For d = 3, "card_face_3" with index 12 becomes Compose(3, 12).
        r.RegisterComposite(FaceKind(d), [d](int index) { return CardFaceComposer::Compose(d, index); });
    }
}

}  // namespace art
