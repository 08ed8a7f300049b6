/*
 * Places objects by composing 2D affine maps up the parent chain. Each local map is offset by an
 * anchor reference plus localPosition, and that reference depends on the parent's size, which may
 * itself be stretched from the grandparent's. Nothing is cached here, so a world query walks the
 * ancestors again and sees changed fields at once.
 */
#include "engine/core/Transform.h"

#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"

namespace engine {

Affine2 Affine2::operator*(const Affine2& o) const {
    // The right-hand map applies first: (m * o).Apply(p) equals m.Apply(o.Apply(p)).
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

Affine2 Affine2::Inverse() const {
    float det = a * d - b * c;
    // A flattened map, such as one with a zero scale, has no inverse; the identity is returned
    // rather than dividing by zero.
    if (std::fabs(det) < 1e-12f)
        return {};
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

Transform* Transform::parent() const {
    GameObject* p = owner_->parent();
    return p ? &p->transform() : nullptr;
}

Vec2 Transform::StretchedSize() const {
    Transform* p = parent();
    if (!p)
        return sizeDelta;
    Vec2 ps = p->size();
    // Parent width 200, anchors 0.25 to 0.75 and delta -10 give 100 - 10 = 90.
    return {ps.x * (anchorMax.x - anchorMin.x) + sizeDelta.x,
            ps.y * (anchorMax.y - anchorMin.y) + sizeDelta.y};
}

void Transform::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    localPosition = {};
}

Vec2 Transform::AnchorReference() const {
    Transform* p = parent();
    if (!p)
        return {};
    Vec2 ps = p->size();
    // The parent's rect spans -pivot*size .. (1-pivot)*size around the parent's origin.
    Vec2 lo{-p->pivot.x * ps.x, -p->pivot.y * ps.y};
    Vec2 amin{lo.x + anchorMin.x * ps.x, lo.y + anchorMin.y * ps.y};
    Vec2 amax{lo.x + anchorMax.x * ps.x, lo.y + anchorMax.y * ps.y};
    // Parent width 200 with a centred pivot, anchors 0 to 1 and own pivot 0.25 give -100 + 200 *
    // 0.25 = -50.
    return {amin.x + (amax.x - amin.x) * pivot.x, amin.y + (amax.y - amin.y) * pivot.y};
}

Affine2 Transform::LocalToParent() const {
    constexpr float kDeg = std::numbers::pi_v<float> / 180.0f;
    float rz = localEulerAngles.z * kDeg;
    // Most objects are not turned: skip the trigonometry for them.
    float sx = localEulerAngles.y == 0 ? localScale.x : localScale.x * std::cos(localEulerAngles.y * kDeg);
    float sy = localEulerAngles.x == 0 ? localScale.y : localScale.y * std::cos(localEulerAngles.x * kDeg);
    float cs = rz == 0 ? 1.0f : std::cos(rz), sn = rz == 0 ? 0.0f : std::sin(rz);
    Vec2 ref = AnchorReference();
    return {cs * sx, sn * sx, -sn * sy, cs * sy, ref.x + localPosition.x, ref.y + localPosition.y};
}

Affine2 Transform::LocalToWorld() const {
    Affine2 m = LocalToParent();
    for (Transform* p = parent(); p; p = p->parent())
        m = p->LocalToParent() * m;
    return m;
}

Vec3 Transform::position() const {
    Vec2 p = LocalToWorld().Apply({0, 0});
    return {p.x, p.y, localPosition.z};
}

void Transform::SetPosition(Vec3 world) {
    Transform* p = parent();
    Vec2 inParent = p ? p->LocalToWorld().Inverse().Apply(world.xy()) : world.xy();
    Vec2 ref = AnchorReference();
    // Undoes the offset LocalToParent adds; z passes through unconverted, matching position().
    localPosition = {inParent.x - ref.x, inParent.y - ref.y, world.z};
}

float Transform::lossyScale() const {
    Affine2 m = LocalToWorld();
    // The determinant is an area factor, so its root is the geometric mean: scales 2 and 8 give 4,
    // mirrored or not.
    return std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
}

bool Transform::ContainsWorldPoint(Vec2 world) const {
    Vec2 local = InverseTransformPoint(world);
    Vec2 s = size();
    float x0 = -pivot.x * s.x, y0 = -pivot.y * s.y;
    return local.x >= x0 && local.x <= x0 + s.x && local.y >= y0 && local.y <= y0 + s.y;
}

}  // namespace engine
