/*
 * Turns the canvases into the flat command list of one frame. Build walks each canvas's tree,
 * parents before children; for an object with an image or text, Walk finds its frame on screen,
 * sets the clip, then adds the image's commands and after them the text's, so later objects lie on
 * top. The walk's state is in members: chain_ holds the transforms from the root to the current
 * object's parent, masks_ counts the masks on the path, and clip_ is the last clip put in the
 * list. When labels are recorded, plates_ gathers the pictures they may sit on.
 */
#include "engine/sdl/DrawListBuilder.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

constexpr size_t kMaxComposed = 4096;
constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;

uint32_t Pack(const Color& c) {
    return c.ToRgba8();
}

// True for a quad turned by a whole number of half turns, drawn without rotation.
bool Upright(float angle) {
    // remainder gives the signed distance to the nearest multiple of 180, so 179.995 counts as
    // upright just as 0.005 does.
    return std::fabs(std::remainder(angle, 180.0f)) < 0.01f;
}

// Moves an upright quad's edges onto whole pixels, so that parts sharing an edge meet exactly and
// pictures are painted at the size they are shown.
void SnapEdges(float* cx, float* cy, float* w, float* h) {
    // The edges are rounded and the centre and size worked out again from them: centre 10.3 and
    // width 5 have edges 7.8 and 12.8, which go to 8 and 13, giving centre 10.5. A quad thinner
    // than a pixel may end with size 0.
    float x0 = std::round(*cx - *w / 2), x1 = std::round(*cx + *w / 2);
    float y0 = std::round(*cy - *h / 2), y1 = std::round(*cy + *h / 2);
    *cx = (x0 + x1) / 2;
    *cy = (y0 + y1) / 2;
    *w = x1 - x0;
    *h = y1 - y0;
}

}  // namespace

DrawList DrawListBuilder::Build(const LetterboxMapping& mapping) {
    mapping_ = mapping;
    list_ = DrawList{};
    list_.commands.reserve(lastCount_);
    list_.outputWidth = mapping.outputWidth();
    list_.outputHeight = mapping.outputHeight();
    // Nothing is drawn on the bars.
    auto vp = mapping.viewport();
    viewport_ = {static_cast<float>(vp.x), static_cast<float>(vp.y), static_cast<float>(vp.x + vp.w),
                 static_cast<float>(vp.y + vp.h)};
    // A clip whose right edge lies left of its left one equals no real clip, so the first object
    // drawn puts a Clip command in the list.
    clip_ = {0, 0, -1, -1};
    plates_.clear();
    for (GameObject* canvas : Canvas::CanvasesInDrawOrder()) {
        masks_ = 0;
        chain_.clear();
        // A canvas can sit below other objects, whose masks and transforms count for it too. The
        // chain is filled from the canvas upwards and then reversed, because Walk appends at the
        // end and needs the root first.
        for (GameObject* g = canvas->parent(); g; g = g->parent()) {
            masks_ += Masks(g);
            chain_.push_back(g->transform().LocalToParent());
        }
        std::reverse(chain_.begin(), chain_.end());
        Walk(canvas, CanvasGroup::AlphaAt(canvas));
    }
    // Kept so that the next frame, likely of similar length, can reserve its room in one go.
    lastCount_ = list_.commands.size();
    return std::move(list_);
}

// Adds the object and then its children, in order; an inactive or fully faded object takes its
// whole subtree with it. These early returns come before masks_ and chain_ are changed. A return
// further down would have to undo both, or the siblings would be placed and clipped wrongly.
void DrawListBuilder::Walk(GameObject* object, float alpha) {
    if (!object->activeSelf())
        return;
    if (object->GetComponent<CanvasGroup>())
        alpha = CanvasGroup::AlphaAt(object);
    if (alpha <= 0.001f)
        return;
    const bool masks = Masks(object);
    // Counted before the object itself is drawn, so its own mask counts as well. The count only
    // tells whether asking RectMask::ClipRectFor is worth while; that call decides what cuts the
    // object.
    masks_ += masks;
    auto* image = object->GetComponent<Image>();
    auto* text = object->GetComponent<Text>();
    bool drawImage = image && image->enabled();
    bool drawText = text && text->enabled();
    const Affine2 local = object->transform().LocalToParent();
    if (drawImage || drawText) {
        Frame frame;
        float unitScale = 0;
        // FrameOf goes first, so an object without a usable frame causes no Clip command. The clip
        // must be in the list before the object's commands, and Visible reads it through clip_.
        if (FrameOf(object, local, &frame, &unitScale) && SetClipFor(object, masks_ > 0)) {
            // Turned pictures (a spinning ring) are no plates: their upright bounds are not them.
            if (drawImage && AddImage(*image, frame, alpha) && recordLabels_ && Upright(frame.angle)) {
                plates_.push_back(BoundsOf(frame, object));
                // The sprite is noted only where its picture fills the frame from edge to edge,
                // since SolidAround paints it at the plate's full size and compares pixel by
                // pixel.
                if (!image->preserveAspect && image->fillMethod == Image::FillMethod::None &&
                    image->sprite.valid() && !SpriteRegistry::Get().IsComposite(image->sprite.kind))
                    plates_.back().sprite = image->sprite;
            }
            if (drawText && !picturesOnly_)
                AddText(*text, frame, unitScale, alpha);
        }
    }
    // Pushed after the object's own frame is found: FrameOf takes the object's transform
    // separately and would otherwise apply it twice.
    chain_.push_back(local);
    for (int i = 0; i < object->childCount(); ++i)
        Walk(object->child(i), alpha);
    chain_.pop_back();
    masks_ -= masks;
}

bool DrawListBuilder::Masks(const GameObject* object) {
    // As RectMask::ClipRectFor looks for them: enabled masks and scroll views.
    return object->AnyComponent([](Component* c) {
        return c->enabled() && (ComponentCast<RectMask>(c) || ComponentCast<ScrollRect>(c));
    });
}

// The upright box round the frame's four corners. The centre lies between the corners, so starting
// from it cannot make the box too large.
DrawListBuilder::Plate DrawListBuilder::BoundsOf(const Frame& frame, const GameObject* object) {
    Plate p{frame.centre.x, frame.centre.y, frame.centre.x, frame.centre.y, object, {}};
    for (float sx : {-0.5f, 0.5f})
        for (float sy : {-0.5f, 0.5f}) {
            Vec2 c = frame.At(sx * frame.w, sy * frame.h);
            p.x0 = std::min(p.x0, c.x);
            p.y0 = std::min(p.y0, c.y);
            p.x1 = std::max(p.x1, c.x);
            p.y1 = std::max(p.y1, c.y);
        }
    return p;
}

// Narrows the label's plate from the picture's full bounds to the solid pixels round (x, y). An
// early return leaves the plate as RecordLabel set it, so the full bounds must be in the label
// beforehand.
void DrawListBuilder::SolidAround(const Plate& plate, float x, float y, LabelBox* label) {
    int w = static_cast<int>(std::lround(plate.x1 - plate.x0)),
        h = static_cast<int>(std::lround(plate.y1 - plate.y0));
    if (w < 2 || h < 2 || w > 4096 || h > 4096)
        return;
    // The size is part of the key, as in "panel/2/120x40": the same sprite at another size is
    // painted and kept separately.
    std::string key = plate.sprite.kind;
    key.append("/").append(std::to_string(plate.sprite.index)).append("/").append(std::to_string(w));
    key.append("x").append(std::to_string(h));
    auto it = platePictures_.find(key);
    if (it == platePictures_.end())
        it = platePictures_.emplace(key, SpriteRegistry::Get().Paint(plate.sprite, w, h)).first;
    const Picture& picture = it->second;
    // A picture of another size would not line up with the plate pixel for pixel.
    if (picture.width() != w || picture.height() != h)
        return;
    // Solid: at least five eighths opaque.
    auto solid = [&](int px, int py) { return (picture.at(px, py) & 0xffu) >= 160; };
    // Clamped, because ink may reach past the plate, and the pixel read must lie inside the
    // picture.
    auto px = [&](float v) { return std::clamp(static_cast<int>(v - plate.x0), 0, w - 1); };
    auto py = [&](float v) { return std::clamp(static_cast<int>(v - plate.y0), 0, h - 1); };
    int cx = px(x), cy = py(y);
    if (!solid(cx, cy))
        return;
    // Along the rows through the label's centre and just inside the top and bottom of its ink, and
    // the columns likewise: a ribbon's tails beside its lower half, or a pill's rounded ends, are
    // not room.
    int left = 0, right = w - 1, top = 0, bottom = h - 1;
    // The narrowest room wins: solid from 5 to 90 in the centre row and from 12 to 84 in the top
    // row gives 12 to 84. A row that is clear at the centre column has no run to follow and is
    // passed over.
    for (int row : {cy, py(label->y0 + 2), py(label->y1 - 2)}) {
        if (!solid(cx, row))
            continue;
        int l = cx, r = cx;
        while (l > 0 && solid(l - 1, row))
            --l;
        while (r < w - 1 && solid(r + 1, row))
            ++r;
        left = std::max(left, l);
        right = std::min(right, r);
    }
    // The same with rows and columns exchanged, starting from the centre row.
    for (int column : {cx, px(label->x0 + 2), px(label->x1 - 2)}) {
        if (!solid(column, cy))
            continue;
        int t = cy, b = cy;
        while (t > 0 && solid(column, t - 1))
            --t;
        while (b < h - 1 && solid(column, b + 1))
            ++b;
        top = std::max(top, t);
        bottom = std::min(bottom, b);
    }
    // right and bottom are the last solid pixels, so 1 is added to reach their far edges: a run
    // from 12 to 84 is 73 pixels wide.
    label->plateX0 = plate.x0 + left;
    label->plateX1 = plate.x0 + right + 1;
    label->plateY0 = plate.y0 + top;
    label->plateY1 = plate.y0 + bottom + 1;
}

// Has to run during the walk, right after the text is added: clip_ is then this label's clip, and
// plates_ holds just the pictures drawn before it.
void DrawListBuilder::RecordLabel(const Text& text, const TextStyle& style, const TextBlock& block,
                                  const Frame& frame) {
    InkBox ink = layout_.Ink(block);
    if (ink.empty)
        return;
    LabelBox label;
    // The ink's corners, from the label's box to the screen.
    label.x0 = label.x1 = frame.centre.x;
    label.y0 = label.y1 = frame.centre.y;
    bool first = true;
    for (float x : {ink.x0, ink.x1})
        for (float y : {ink.y0, ink.y1}) {
            // Ink is measured from the top left of the label's box and At from its centre, hence
            // half the box is taken off.
            Vec2 c = frame.At(x - frame.w / 2, y - frame.h / 2);
            // The first corner replaces the starting values, as the ink need not reach the frame's
            // centre.
            label.x0 = first ? c.x : std::min(label.x0, c.x);
            label.y0 = first ? c.y : std::min(label.y0, c.y);
            label.x1 = first ? c.x : std::max(label.x1, c.x);
            label.y1 = first ? c.y : std::max(label.y1, c.y);
            first = false;
        }
    // Ink wholly off the screen or cut away by a scroll view is not seen.
    if (label.x1 <= clip_.x0 || label.x0 >= clip_.x1 || label.y1 <= clip_.y0 || label.y0 >= clip_.y1)
        return;
    // Of a long text in a scroll view only what the view shows is drawn: that is what must fit. (Ink
    // past the screen's edge is still a fault.)
    Vec2 centre = frame.centre;
    // Without a mask the clip is the viewport itself, so a difference means that a mask or scroll
    // view cuts this label.
    const bool viewClips = clip_.x0 != viewport_.x0 || clip_.y0 != viewport_.y0 || clip_.x1 != viewport_.x1 ||
                           clip_.y1 != viewport_.y1;
    if (viewClips &&
        (label.x0 < clip_.x0 || label.y0 < clip_.y0 || label.x1 > clip_.x1 || label.y1 > clip_.y1)) {
        // The centre moves with the cut, so the plate is looked for where the ink shows: ink from
        // 0 to 300 in a view from 100 to 200 becomes 100 to 200, with centre 150.
        label.x0 = std::max(label.x0, clip_.x0);
        label.y0 = std::max(label.y0, clip_.y0);
        label.x1 = std::min(label.x1, clip_.x1);
        label.y1 = std::min(label.y1, clip_.y1);
        centre = {(label.x0 + label.x1) / 2, (label.y0 + label.y1) / 2};
    }
    // The plate: of the pictures drawn before the label on its own object, on an object above it
    // or on one beside it (the label's earlier siblings, like a ribbon under its text), the last one
    // under the label's centre; else the screen.
    const GameObject* self = text.gameObject();
    // The label's own object has the same parent as itself, so its own image passes the first
    // test.
    auto related = [self](const GameObject* o) {
        if (o->parent() == self->parent())
            return true;
        for (const GameObject* a = self; a; a = a->parent())
            if (a == o)
                return true;
        return false;
    };
    const Plate* on = nullptr;
    // Searched from the end, since the plate added last was drawn on top.
    for (auto it = plates_.rbegin(); it != plates_.rend() && !on; ++it)
        if (centre.x >= it->x0 && centre.x <= it->x1 && centre.y >= it->y0 && centre.y <= it->y1 &&
            related(it->object))
            on = &*it;
    auto pathOf = [](const GameObject* o) {
        std::string path;
        // Climbs to the root and puts each name in front of those found so far.
        for (; o; o = o->parent())
            path = path.empty() ? o->name : std::string(o->name).append("/").append(path);
        return path;
    };
    label.path = pathOf(text.gameObject());
    label.text = text.text;
    if (on) {
        label.platePath = pathOf(on->object);
        label.plateX0 = on->x0;
        label.plateY0 = on->y0;
        label.plateX1 = on->x1;
        label.plateY1 = on->y1;
    } else {
        label.platePath = "the screen";
        label.plateX0 = viewport_.x0;
        label.plateY0 = viewport_.y0;
        label.plateX1 = viewport_.x1;
        label.plateY1 = viewport_.y1;
    }
    if (on && on->sprite.valid())
        SolidAround(*on, centre.x, centre.y, &label);
    label.askedSize = style.pixelSize;
    label.fittedSize = block.pixelSize;
    label.bestFit = style.bestFit;
    list_.labels.push_back(std::move(label));
}

// False means that nothing of the object can show. No command was added and clip_ still holds the
// earlier clip, so the caller must not draw the object.
bool DrawListBuilder::SetClipFor(const GameObject* object, bool masked) {
    Rect world;
    Clip want = viewport_;
    if (masked && RectMask::ClipRectFor(object, &world)) {
        if (world.empty())
            return false;
        // World y runs up and pixel y down, so the mapped corners may change places; min and max
        // put them in order before the rect is cut to the viewport.
        Vec2 a = mapping_.ToPixel({world.xMin, world.yMin}), b = mapping_.ToPixel({world.xMax, world.yMax});
        want = {std::max(std::min(a.x, b.x), viewport_.x0), std::max(std::min(a.y, b.y), viewport_.y0),
                std::min(std::max(a.x, b.x), viewport_.x1), std::min(std::max(a.y, b.y), viewport_.y1)};
        if (want.x1 <= want.x0 || want.y1 <= want.y0)
            return false;
    }
    // A command is added only when the clip changes, so neighbours under one mask share it. Other
    // code must not add Clip commands without updating clip_, or this test would leave out one
    // that is needed.
    if (!(want.x0 == clip_.x0 && want.y0 == clip_.y0 && want.x1 == clip_.x1 && want.y1 == clip_.y1)) {
        clip_ = want;
        DrawCommand cmd;
        cmd.type = DrawCommand::Type::Clip;
        cmd.cx = want.x0;
        cmd.cy = want.y0;
        cmd.w = want.x1 - want.x0;
        cmd.h = want.y1 - want.y0;
        list_.commands.push_back(cmd);
    }
    return true;
}

// Finds the object's box in output pixels, with its angle and mirroring. chain_ must hold the
// ancestors alone, root first. After a false the axes and angle are not set, so the frame must not
// be used.
bool DrawListBuilder::FrameOf(GameObject* object, const Affine2& local, Frame* frame,
                              float* unitScale) const {
    const Transform& t = object->transform();
    Vec2 size = t.size();
    // From the object up to the root, in the order Transform::LocalToWorld multiplies: the same bits.
    Affine2 m = local;
    for (auto it = chain_.rbegin(); it != chain_.rend(); ++it)
        m = *it * m;
    // The pivot is the local origin: with pivot (0.5, 0) and size 200 x 50 the box starts at
    // (-100, 0) and its centre is (0, 25).
    float x0 = -t.pivot.x * size.x, y0 = -t.pivot.y * size.y;
    Vec2 centre = m.Apply({x0 + size.x / 2, y0 + size.y / 2});
    float s = mapping_.scale();
    // Canvas y is up, screen y is down.
    Vec2 right{m.a * s, -m.b * s};
    // Local down is (0, -1), which maps to the matrix's second column negated; turning y over for
    // the screen makes the second part positive again.
    Vec2 down{-m.c * s, m.d * s};
    float rl = right.Length(), dl = down.Length();
    frame->centre = mapping_.ToPixel(centre);
    frame->w = rl * size.x;
    frame->h = dl * size.y;
    *unitScale = dl;
    // An axis scaled to nothing has no direction, and the division below needs dl above zero.
    if (rl <= 1e-6f || dl <= 1e-6f)
        return false;
    frame->down = down / dl;
    // Upright, down is (0, 1) and the angle is 0. A quarter turn clockwise takes down to (-1, 0),
    // and atan2(1, 0) gives 90.
    frame->angle = std::atan2(-frame->down.x, frame->down.y) * kDegrees;
    // right is rebuilt square to down, so the frame's axes carry no mirroring. If the measured
    // right points the other way, that becomes flipX; a box mirrored top to bottom thus comes out
    // as a half turn with flipX.
    frame->right = {frame->down.y, -frame->down.x};
    frame->flipX = (right.x * frame->right.x + right.y * frame->right.y) < 0;
    return true;
}

// Tests the circle through the corners, which holds for any angle: a 30 x 40 quad has radius 25.
// It may keep a quad that just misses the clip. Quads under half a pixel on a side are dropped.
// clip_ has to be set for the object first.
bool DrawListBuilder::Visible(const Frame& f) const {
    float r = 0.5f * std::sqrt(f.w * f.w + f.h * f.h);
    const Clip& c = clip_;
    return f.centre.x + r >= c.x0 && f.centre.x - r <= c.x1 && f.centre.y + r >= c.y0 &&
           f.centre.y - r <= c.y1 && f.w >= 0.5f && f.h >= 0.5f;
}

// Returns whether any command was added, by which Walk decides if the image can be a plate.
bool DrawListBuilder::AddImage(const Image& image, const Frame& frameIn, float alpha) {
    Color tint = image.color;
    tint.a *= alpha;
    if (tint.a <= 0.002f)
        return false;
    Frame frame = frameIn;
    const Sprite& sprite = image.sprite;
    if (image.preserveAspect && sprite.valid() && sprite.width > 0 && sprite.height > 0) {
        // One side shrinks, round the same centre: a square sprite in a 200 x 100 frame is drawn
        // 100 x 100.
        float aspect = sprite.width / sprite.height;
        if (frame.w / frame.h > aspect)
            frame.w = frame.h * aspect;
        else
            frame.h = frame.w / aspect;
    }
    // Horizontal and vertical fills crop the quad and the picture alike; radial fills are drawn as a fan.
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    float amount = std::clamp(image.fillAmount, 0.0f, 1.0f);
    bool radial = false;
    if (image.fillMethod == Image::FillMethod::Horizontal) {
        u1 = amount;
    } else if (image.fillMethod == Image::FillMethod::Vertical) {
        // v runs down, so a vertical fill grows from the bottom by moving its upper edge: an
        // amount of 0.25 shows v from 0.75 to 1.
        v0 = 1 - amount;
    } else if (image.fillMethod == Image::FillMethod::Radial360) {
        radial = true;
    }
    // Tested only with a fill method, since without one the image is drawn whole whatever its
    // amount.
    if (image.fillMethod != Image::FillMethod::None && amount <= 0)
        return false;
    if (!Visible(frame))
        return false;
    if (!sprite.valid()) {
        if (Upright(frame.angle))
            SnapEdges(&frame.centre.x, &frame.centre.y, &frame.w, &frame.h);
        DrawCommand c;
        c.type = DrawCommand::Type::Fill;
        // The middle of the crop, measured from the frame's centre: u from 0 to 0.5 of a frame 100
        // wide gives -25, with a width of 50.
        Vec2 centre = frame.At(((u0 + u1) / 2 - 0.5f) * frame.w, ((v0 + v1) / 2 - 0.5f) * frame.h);
        c.cx = centre.x;
        c.cy = centre.y;
        c.w = (u1 - u0) * frame.w;
        c.h = (v1 - v0) * frame.h;
        c.angle = frame.angle;
        c.color = Pack(tint);
        c.radial = radial;
        c.radialAmount = amount;
        list_.commands.push_back(std::move(c));
        AddLight(list_.commands.size() - 1, image.lighten);
        return true;
    }
    // A sprite may add several commands or none, so those it added are found by the list's length
    // before and after.
    size_t first = list_.commands.size();
    AddSprite(sprite, frame, Pack(tint), u0, v0, u1, v1, 0);
    if (radial)
        for (size_t i = first; i < list_.commands.size(); ++i) {
            list_.commands[i].radial = true;
            list_.commands[i].radialAmount = amount;
        }
    // Comes after the radial fields are set, because the lights are copies of the finished
    // commands and must be cut the same way.
    AddLight(first, image.lighten);
    return list_.commands.size() > first;
}

void DrawListBuilder::AddLight(size_t first, float lighten) {
    lighten = std::min(lighten, 1.0f);
    // Written as a negated test so that a NaN is turned away too.
    if (!(lighten > 0.002f))
        return;
    // Fixed before the loop, which itself adds commands; with the live size the lights would be
    // lit in turn without end.
    size_t end = list_.commands.size();
    for (size_t i = first; i < end; ++i) {
        if (list_.commands[i].type != DrawCommand::Type::Sprite &&
            list_.commands[i].type != DrawCommand::Type::Fill)
            continue;
        // A copy and not a reference, because push_back may move the list's storage.
        DrawCommand light = list_.commands[i];
        light.additive = true;
        uint32_t c = light.color;
        auto scaled = [&](int shift) {
            return static_cast<uint32_t>(std::lround(((c >> shift) & 0xffu) * lighten)) << shift;
        };
        // The colours are scaled and alpha is kept: 0x80402080 with lighten 0.5 gives 0x40201080.
        light.color = scaled(24) | scaled(16) | scaled(8) | (c & 0xffu);
        list_.commands.push_back(std::move(light));
    }
}

// The key has no size in it: the ops are given in fractions of the sprite's box, so one list
// serves whatever size it is drawn at.
const std::vector<DrawOp>& DrawListBuilder::Compose(const Sprite& sprite) {
    auto key = std::make_pair(sprite.kind, sprite.index);
    auto it = composed_.find(key);
    if (it != composed_.end())
        return it->second;
    if (composed_.size() >= kMaxComposed)
        composed_.clear();
    return composed_.emplace(key, SpriteRegistry::Get().Compose(sprite)).first->second;
}

// A composite is taken apart into its ops, which become text pieces or go through here again as
// sprites of their own; another sprite becomes a single command. The crop u0..v1 is in fractions
// of this sprite's box.
void DrawListBuilder::AddSprite(const Sprite& sprite, const Frame& frame, uint32_t tint, float u0, float v0,
                                float u1, float v1, int depth) {
    SpriteRegistry& registry = SpriteRegistry::Get();
    if (!registry.Has(sprite.kind)) {
        // insert reports true just the first time, so a kind is warned of once and not in each
        // frame.
        if (unknownKinds_.insert(sprite.kind).second)
            Debug::LogWarning("No painter for sprite kind '" + sprite.kind + "': it is not drawn");
        return;
    }
    if (registry.IsComposite(sprite.kind)) {
        // Composites at depths 0 to 3 are taken apart and deeper ones dropped, which also ends a
        // sprite that contains itself.
        if (depth > 3)
            return;
        Color base = Color::Rgba8(tint >> 24, (tint >> 16) & 0xff, (tint >> 8) & 0xff, tint & 0xff);
        // A part is cut by the same fill crop as its whole sprite, in the sprite's own box.
        for (const DrawOp& op : Compose(sprite)) {
            // The overlap of the op's box with the crop, still in fractions of the whole sprite.
            float ox0 = std::max(op.x, u0), ox1 = std::min(op.x + op.w, u1);
            float oy0 = std::max(op.y, v0), oy1 = std::min(op.y + op.h, v1);
            if (ox1 <= ox0 || oy1 <= oy0)
                continue;
            Frame part = frame;
            Vec2 centre = frame.At((op.x + op.w / 2 - 0.5f) * frame.w, (op.y + op.h / 2 - 0.5f) * frame.h);
            part.centre = centre;
            part.w = op.w * frame.w;
            part.h = op.h * frame.h;
            // Seen in a mirror, a clockwise turn runs anticlockwise.
            float turn = frame.flipX ? -op.rotation : op.rotation;
            part.angle = frame.angle + turn;
            float rad = part.angle / kDegrees;
            // Keeps the axes in step with the new angle, as the reverse of the atan2 in FrameOf:
            // 90 degrees gives down (-1, 0).
            part.down = {-std::sin(rad), std::cos(rad)};
            part.right = {part.down.y, -part.down.x};
            Color tc = op.tint * base;
            if (op.kind == DrawOp::Kind::Text) {
                if (ox0 > op.x || ox1 < op.x + op.w || oy0 > op.y || oy1 < op.y + op.h)
                    continue;  // a partly filled sprite leaves its labels out rather than cut them
                TextStyle style;
                style.pixelSize = std::max(1, static_cast<int>(std::lround(part.h)));
                style.bold = op.bold;
                style.richText = false;
                style.wrap = false;
                style.color = tc;
                const TextBlock& block = layout_.Layout(op.text, style, part.w, part.h);
                // The alpha is 1 because tc already carries the sprite's opacity.
                AddBlock(block, part, part.w, part.h, 1);
                continue;
            }
            // From fractions of the sprite to fractions of the op: an op from 0.2 to 0.6 under a
            // crop that ends at 0.5 shows 0 to 0.75 of itself. op.w and op.h are above 0 here, as
            // empty overlaps were skipped.
            float pu0 = (ox0 - op.x) / op.w, pu1 = (ox1 - op.x) / op.w;
            float pv0 = (oy0 - op.y) / op.h, pv1 = (oy1 - op.y) / op.h;
            if (!Visible(part))
                continue;
            AddSprite(op.part, part, Pack(tc), pu0, pv0, pu1, pv1, depth + 1);
        }
        return;
    }
    if (!Visible(frame))
        return;
    Frame snapped = frame;
    if (Upright(frame.angle))
        SnapEdges(&snapped.centre.x, &snapped.centre.y, &snapped.w, &snapped.h);
    DrawCommand c;
    c.type = DrawCommand::Type::Sprite;
    c.kind = sprite.kind;
    c.index = sprite.index;
    // The size of the whole picture even when a crop is shown: a bar 100 wide filled to 0.3 is
    // painted 100 wide and cut to 30. The painted picture thus stays the same while the fill
    // moves.
    c.pixelWidth = std::max(1, static_cast<int>(std::lround(snapped.w)));
    c.pixelHeight = std::max(1, static_cast<int>(std::lround(snapped.h)));
    Vec2 centre = snapped.At(((u0 + u1) / 2 - 0.5f) * snapped.w, ((v0 + v1) / 2 - 0.5f) * snapped.h);
    c.cx = centre.x;
    c.cy = centre.y;
    c.w = (u1 - u0) * snapped.w;
    c.h = (v1 - v0) * snapped.h;
    c.u0 = u0;
    c.v0 = v0;
    c.u1 = u1;
    c.v1 = v1;
    c.angle = snapped.angle;
    c.flipX = snapped.flipX;
    c.color = tint;
    list_.commands.push_back(std::move(c));
}

void DrawListBuilder::AddText(const Text& text, const Frame& frame, float unitScale, float alpha) {
    if (text.text.empty())
        return;
    Color color = text.color;
    color.a *= alpha;
    if (color.a <= 0.002f)
        return;
    TextStyle style = TextLayout::StyleOf(text, unitScale);
    style.color = color;
    const TextBlock& block = layout_.Layout(text.text, style, frame.w, frame.h);
    // alpha went into the style's colour above; passing it again would fade the text twice.
    AddBlock(block, frame, frame.w, frame.h, 1);
    if (recordLabels_)
        RecordLabel(text, style, block, frame);
}

// Adds one text command for each laid-out piece. boxW and boxH are the size the block was laid out
// in, needed because pieces are placed from the box's top left and At measures from its centre: a
// piece 30 wide at x 10 in a box of 100 gives -25.
void DrawListBuilder::AddBlock(const TextBlock& block, const Frame& frame, float boxW, float boxH,
                               float alpha) {
    for (const TextPiece& p : block.pieces) {
        Color color = p.color;
        color.a *= alpha;
        DrawCommand c;
        c.type = DrawCommand::Type::Text;
        Vec2 centre = frame.At(p.x + p.width / 2.0f - boxW / 2, p.y + p.height / 2.0f - boxH / 2);
        c.cx = centre.x;
        c.cy = centre.y;
        c.w = static_cast<float>(p.width);
        c.h = static_cast<float>(p.height);
        c.angle = frame.angle;
        c.flipX = frame.flipX;
        c.color = Pack(color);
        c.face = p.face;
        c.bold = p.bold;
        c.pixelSize = p.pixelSize;
        c.text = p.text;
        list_.commands.push_back(std::move(c));
    }
}

}  // namespace engine
