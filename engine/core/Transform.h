#pragma once
#include "engine/core/Vec.h"

namespace engine {

class GameObject;

// A 2D affine map (column-major 2x2 plus translation) from a local space to its parent's or the world.
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;  // x' = a x + c y + tx, y' = b x + d y + ty
    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Affine2 operator*(const Affine2& o) const;
    Affine2 Inverse() const;
};

// Where an object sits: local position, rotation (Euler degrees; z turns in the plane, x and y
// foreshorten, as a card flip does) and scale, relative to an anchor point in the parent's rect.
// User-interface objects also have a rect: anchors in the parent's rect (0..1), a pivot (0..1 in
// its own rect) and a size delta; with both anchors at one point the size is the size delta.
class Transform {
  public:
    explicit Transform(GameObject* owner) : owner_(owner) {}

    Vec3 localPosition{};
    Vec3 localEulerAngles{};
    Vec3 localScale{1, 1, 1};
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{0, 0};

    GameObject* gameObject() const { return owner_; }
    Transform* parent() const;

    // The rect's size in local units. Inline for the common rect that does not stretch: layout
    // checks ask it of every child every frame.
    Vec2 size() const { return anchorMin == anchorMax ? sizeDelta : StretchedSize(); }
    void SetSize(Vec2 s) { sizeDelta = s; }
    // Stretches the rect over the whole parent rect.
    void Stretch();

    Vec3 position() const;
    void SetPosition(Vec3 world);
    float lossyScale() const;
    Affine2 LocalToParent() const;
    Affine2 LocalToWorld() const;
    Vec2 TransformPoint(Vec2 local) const { return LocalToWorld().Apply(local); }
    Vec2 InverseTransformPoint(Vec2 world) const { return LocalToWorld().Inverse().Apply(world); }
    // True when a world point falls inside this object's rect.
    bool ContainsWorldPoint(Vec2 world) const;

  private:
    // size() of a rect whose anchors are apart: a share of the parent's size plus the size delta.
    Vec2 StretchedSize() const;
    // The point of the parent's rect, in the parent's local space, that localPosition is measured from.
    Vec2 AnchorReference() const;

    GameObject* owner_;
};

}  // namespace engine
