#pragma once
#include "engine/core/Ref.h"

class User;
namespace engine {
class Button;
class GameObject;
}  // namespace engine

// The simulator's player for the human's seat, played through the seat's own buttons, one press a
// frame: draw from the stock, put the drawn card with its suit, spread a meld when one is offered,
// throw the highest loose card, press Done.
class HumanPolicy {
  public:
    // Forgets the turn in progress (a new round begins).
    void Reset();
    // Presses at most one button of the human's seat, when it has one to press.
    void Act();

    // Whether a player could press the button now: shown and interactable.
    static bool Pressable(engine::Button* button);
    static bool Pressable(const engine::Ref<engine::Button>& button);
    // The button on an object, or null.
    static engine::Button* ButtonOn(const engine::Ref<engine::GameObject>& obj);

  private:
    // Puts the drawn (selected) card into the group of its suit, by that group's add-here button.
    static bool JoinSuit(User& user);

    // Hand size before the draw; -1 outside the draw-to-discard part of a turn.
    int drawnAt_ = -1;
    bool landed_ = false;
    bool grouped_ = false;
};
