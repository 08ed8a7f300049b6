#pragma once
#include <array>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/ScrollRect.h"

// The rules page: one page per language (English, Hindi, Gujarati); each time it is shown only the
// page of the stored language is, the English one when no language (or an unknown one) is stored,
// from its top. The shown page is what the page's scroll view (when set) moves.
class HowToPlay : public engine::Component {
  public:
    std::array<engine::Ref<engine::GameObject>, 3> texts;
    engine::Ref<engine::ScrollRect> scroll;

  protected:
    void OnEnable() override;
};
