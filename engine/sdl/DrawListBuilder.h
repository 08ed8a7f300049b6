#pragma once
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Vec.h"
#include "engine/media/SpriteRegistry.h"
#include "engine/sdl/DrawList.h"
#include "engine/sdl/LetterboxMapping.h"
#include "engine/sdl/TextLayout.h"

namespace engine {

class GameObject;
class Image;
class Text;

// Turns the scene into a frame's draw list: every canvas root in sortingOrder, then tree order;
// below it, active objects in tree order, each drawing its Image and then its Text. Tints and
// alphas multiply with the canvas groups above; raster sprites are asked at their on-screen pixel
// size, composite ones are drawn part by part; labels are laid out by TextLayout; scroll views cut
// their contents to their viewport.
class DrawListBuilder {
  public:
    explicit DrawListBuilder(TextLayout& layout) : layout_(layout) {}

    DrawList Build(const LetterboxMapping& mapping);
    // Whether lists built from now on say where each label landed (DrawList::labels): for checks.
    void SetRecordLabels(bool on) { recordLabels_ = on; }
    // Whether lists built from now on hold the pictures only, their labels left out (not laid out).
    void SetPicturesOnly(bool on) { picturesOnly_ = on; }

  private:
    // A rect on screen: centre, the screen directions of its local right and down, its pixel size.
    struct Frame {
        Vec2 centre;
        Vec2 right, down;  // unit vectors
        float w = 0, h = 0;
        float angle = 0;  // degrees clockwise
        bool flipX = false;
        // The screen point of an offset (x right, y down, pixels) from the centre in this frame.
        Vec2 At(float x, float y) const { return centre + right * (flipX ? -x : x) + down * y; }
    };
    struct Clip {
        float x0, y0, x1, y1;
    };

    // The upright bounds of a picture drawn in this frame, that later labels may sit on.
    struct Plate {
        float x0, y0, x1, y1;
        const GameObject* object;
        Sprite sprite;  // its picture, when a raster one drawn upright
    };

    void Walk(GameObject* object, float alpha);
    // The frame of an object whose own transform is `local` (Transform::LocalToParent), below the
    // objects of chain_.
    bool FrameOf(GameObject* object, const Affine2& local, Frame* frame, float* unitScale) const;
    // True when it drew anything.
    bool AddImage(const Image& image, const Frame& frame, float alpha);
    // Adds a light copy of every picture and fill from command `first` on (an image's lighten).
    void AddLight(size_t first, float lighten);
    void AddSprite(const Sprite& sprite, const Frame& frame, uint32_t tint, float u0, float v0, float u1,
                   float v1, int depth);
    void AddText(const Text& text, const Frame& frame, float unitScale, float alpha);
    void RecordLabel(const Text& text, const TextStyle& style, const TextBlock& block, const Frame& frame);
    static Plate BoundsOf(const Frame& frame, const GameObject* object);
    // The part of a plate's picture that is solid round a point: the picture's own margins, soft
    // shadows and rounded corners are not room a label may use.
    void SolidAround(const Plate& plate, float x, float y, LabelBox* label);
    void AddBlock(const TextBlock& block, const Frame& frame, float boxW, float boxH, float alpha);
    // Sets the clip for an object's graphics (scroll views and masks above it); false when none shows.
    // With masked false no mask or scroll view is on its path: the viewport is its clip.
    bool SetClipFor(const GameObject* object, bool masked);
    // Whether an object has a mask or a scroll view (what may clip it or what lies under it).
    static bool Masks(const GameObject* object);
    bool Visible(const Frame& frame) const;
    const std::vector<DrawOp>& Compose(const Sprite& sprite);

    TextLayout& layout_;
    LetterboxMapping mapping_;
    DrawList list_;
    // The commands of the last list built, to make room for as many at once.
    size_t lastCount_ = 0;
    // The walk's path: each object's transform in its parent's, from the root down to the object
    // being walked (excluded). An object's place on screen is these applied in turn, as
    // Transform::LocalToWorld does, without working out every one again for each object below.
    std::vector<Affine2> chain_;
    Clip viewport_{}, clip_{};
    // The objects with a mask or a scroll view on the path of the walk, the canvas's own above it
    // included.
    int masks_ = 0;
    bool recordLabels_ = false;
    bool picturesOnly_ = false;
    std::vector<Plate> plates_;
    std::map<std::string, Picture> platePictures_;
    std::map<std::pair<std::string, int>, std::vector<DrawOp>> composed_;
    std::set<std::string> unknownKinds_;
};

}  // namespace engine
