#include "art/ArtLibrary.h"

#include <string>

#include "art/AvatarPainter.h"
#include "art/BackgroundPainter.h"
#include "art/CardBackPainter.h"
#include "art/CardBlankPainter.h"
#include "art/CardFaceComposer.h"
#include "art/ChestPainter.h"
#include "art/ChipPainter.h"
#include "art/CourtPainter.h"
#include "art/EffectPainter.h"
#include "art/IconPainter.h"
#include "art/PipPainter.h"
#include "art/TablePainter.h"
#include "art/UiPainter.h"
#include "art/WheelPainter.h"
#include "engine/media/SpriteRegistry.h"

namespace art {

void ArtLibrary::RegisterAll() {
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
    for (int d = 0; d < CardFaceComposer::kDesignCount; ++d) {
        r.RegisterComposite("card_face_" + std::to_string(d),
                            [d](int index) { return CardFaceComposer::Compose(d, index); });
    }
}

}  // namespace art
