#pragma once
#include "game/looks/LocalizedTextBase.h"

// A text in the manager's font for the stored language; Hindi and Gujarati are drawn 12 points
// larger than the size the text had when it started, so their scripts read as large as English.
class LocalizedText : public LocalizedTextBase {
  public:
    static constexpr float kScriptSizeIncrease = 12;

    // The size the text had when it started.
    float baseSize() const { return baseSize_; }
    void setFonts() override;

  protected:
    void Remember(const engine::Text& text) override;

  private:
    float baseSize_ = 0;
    bool remembered_ = false;
};
