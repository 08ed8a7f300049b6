/*
 * Connects names of sprite kinds to the painters that draw them, and lists the same names with
 * their index counts. RegisterAll fills the engine's shared registry, raster kinds with a painter
 * function and card faces with a composer that returns parts. Kinds builds its list separately and
 * does not consult the registry, so a kind added to one has to be added to the other as well.
 */
#include "art/ArtLibrary.h"

#include "art/CardBlankPainter.h"
#include "art/CourtPainter.h"
#include "art/PipPainter.h"
#include "engine/media/SpriteRegistry.h"

namespace art {

// Both the list and the registration build the name here, so the two cannot drift apart.
std::string ArtLibrary::FaceKind(int design) {
    return "card_face_" + std::to_string(design);
}

std::vector<ArtLibrary::KindInfo> ArtLibrary::Kinds() {
    std::vector<KindInfo> kinds;
    // The face designs come first and are the only composite entries, one kind per design with the
    // design's number in its name.
    for (int d = 0; d < kCardFaceDesigns; ++d)
        kinds.push_back({FaceKind(d), kCardFaces, true});
    // Each count comes from the painter's own constant, so a painter that gains a picture
    // lengthens its range here without an edit.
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
    // Held by reference, so the registrations land in the shared registry and not in a copy.
    auto& r = engine::SpriteRegistry::Get();
    r.RegisterRaster("card_blank", &CardBlankPainter::Paint);
    r.RegisterRaster("pip", &PipPainter::Paint);
    r.RegisterRaster("court", &CourtPainter::Paint);
    r.RegisterRaster("card_back", &CardBackPainter::Paint);
    r.RegisterRaster("background", &BackgroundPainter::Paint);
    r.RegisterRaster("table", &TablePainter::Paint);
    r.RegisterRaster("avatar", &AvatarPainter::Paint);
    r.RegisterRaster("chip", &ChipPainter::Paint);
    r.RegisterRaster("chest", &ChestPainter::Paint);
    r.RegisterRaster("wheel", &WheelPainter::Wheel);
    r.RegisterRaster("wheel_pointer", &WheelPainter::Pointer);
    r.RegisterRaster("button", &UiPainter::Button);
    r.RegisterRaster("panel", &UiPainter::Panel);
    r.RegisterRaster("stripe", &UiPainter::Stripe);
    r.RegisterRaster("white", &UiPainter::White);
    r.RegisterRaster("ring", &EffectPainter::Ring);
    r.RegisterRaster("glow", &EffectPainter::Glow);
    r.RegisterRaster("banner", &EffectPainter::Banner);
    r.RegisterRaster("icon", &IconPainter::Paint);
    for (int d = 0; d < kCardFaceDesigns; ++d) {
        // The design number is captured by value because the composer can be called after the loop
        // variable is gone; each kind thus keeps its own design.
        r.RegisterComposite(FaceKind(d), [d](int index) { return CardFaceComposer::Compose(d, index); });
    }
}

}  // namespace art
