#pragma once
#include <array>
#include <string>

#include "game/looks/LocalizedTextBase.h"

// A text with fonts of its own, one per language; its size is left as it is.
class LocalizedTextEdited : public LocalizedTextBase {
  public:
    // Font family names for English, Hindi and Gujarati, in that order.
    std::array<std::string, 3> customeFonts{"sans", "devanagari", "gujarati"};

    void setFonts() override;
};
