#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vec.h"

// The one place that moves things on the table: eased slides of cards, chips and declare banners,
// turns, scale animations, and the collection of the stake at the start of a round. Every motion
// is a routine: callers start it and carry on, or co_await it. Positions are world (canvas) units.
// The slides, turns and scales use no state of the motion component, so they are static and may be
// started on any component (the motion then ends with that component).
class MoveObject : public engine::Component {
  public:
    // What the value of a slide means: its duration in seconds, or its speed in units per second.
    enum class MoveType : int { Time = 0, Speed = 1 };

    static inline engine::Ref<MoveObject> instance;

    // A stack of chips with a text child that shows an amount.
    engine::Template chipPrefab;
    // The pot in the middle of the table; stake chips fly to it.
    engine::Ref<engine::GameObject> coinsTransform;

    // Slides from start to end, one step per frame; ends when the object is destroyed.
    static engine::Routine Translation(engine::Ref<engine::GameObject> object, engine::Vec3 start,
                                       engine::Vec3 end, float value, MoveType moveType);
    static engine::Routine TranslateDealerCardTo(engine::Ref<engine::GameObject> object, engine::Vec3 start,
                                                 engine::Vec3 end, float value, MoveType moveType);
    // Slides one step per end of frame; a destroyed object does not end it: each remaining step
    // logs "Miising Refference Exception At MoveOnject ".
    static engine::Routine Translation2(engine::Ref<engine::GameObject> object, engine::Vec3 start,
                                        engine::Vec3 end, float value, MoveType moveType);
    // The same from the object's present position (read once, when the routine starts).
    static engine::Routine TranslateTo(engine::Ref<engine::GameObject> object, engine::Vec3 end, float value,
                                       MoveType moveType);
    static engine::Routine TranslateDealerCardTo(engine::Ref<engine::GameObject> object, engine::Vec3 end,
                                                 float value, MoveType moveType);
    static engine::Routine TranslateTo2(engine::Ref<engine::GameObject> object, engine::Vec3 end, float value,
                                        MoveType moveType);
    // Slides by offset from the present position.
    static engine::Routine Translation(engine::Ref<engine::GameObject> object, engine::Vec3 offset,
                                       float value, MoveType moveType);

    // Turns by the Euler angles degrees, relative to the present rotation, over time seconds.
    static engine::Routine Rotation(engine::Ref<engine::GameObject> object, engine::Vec3 degrees, float time);
    // Scales linearly from the present local scale to `to` over animTime, after delay seconds.
    static engine::Routine ScaleAnimation(engine::Ref<engine::GameObject> target, engine::Vec3 to,
                                          float animTime, float delay);
    // Starts ScaleAnimation on the motion component without waiting for it.
    void RunScaleAnimation(engine::GameObject* target, engine::Vec3 to, float animTime, float delay);

    // The stake collection at the start of a round: chips from every seat to the pot; the human's
    // coins go down by the stake and the pot shows the stake times the seats. A stake the store
    // does not keep is told to the player, and stakeStored() is false after it.
    engine::Routine CollectBootAmount();
    // Whether the last stake collection's stake was stored (true before any).
    bool stakeStored() const { return stakeStored_; }
    // The chip flight from the seat at index i of the controller's Players to the pot.
    engine::Routine ShowBootCollectAnimation(int i, int coins);

    // 3t^2 - 2t^3 with t clamped to [0, 1].
    static float SmoothStep(float t);

  protected:
    void Awake() override;

  private:
    bool stakeStored_ = true;
};
