#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {

// Draws the current toast: white text on a rounded dark panel at the bottom centre of the screen,
// on a canvas above every other. Each frame it lets Toast's clock run on by the real frame time.
// Made by Toast::Show on first use; it survives scene loads and never takes a tap.
class ToastOverlay : public Component {
  public:
    static constexpr int kSortingOrder = 30000;
    static constexpr float kFontSize = 26;

    // Makes the overlay when there is none.
    static void Ensure();
    // Drops the handle (the engine's objects are gone after a reset).
    static void Forget();
    static Ref<ToastOverlay> instance;

    Ref<Image> panel;
    Ref<Text> label;
    // The font family of the text; the game sets it to its language's.
    static inline std::string font = "sans";

  protected:
    void Update() override;

  private:
    void Refresh();
    std::string shown_;
};

}  // namespace engine
