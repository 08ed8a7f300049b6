#pragma once

namespace engine {

// The strength of a hover's look, from 0 (none) to 1 (full): it moves toward 1 while the look is
// wanted and back to 0 when not, over `seconds` of real time, with a soft start and end.
class HoverEase {
  public:
    float seconds = 0.15f;

    // Moves the level toward on (1) or off (0) by dt seconds.
    void Step(bool on, float dt);
    // The level as shown: eased in and out.
    float shown() const;
    bool off() const { return level_ <= 0; }
    void Reset() { level_ = 0; }

  private:
    float level_ = 0;
};

}  // namespace engine
