#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/sdl/FontSystem.h"

namespace engine {

// One thing to draw, already in output pixels (origin top-left, y down). A quad is given by its
// centre, size, clockwise rotation and mirroring; a crop (u0..u1, v0..v1, fractions of the whole
// picture, v down) shows part of it, as a partly filled image does.
struct DrawCommand {
    enum class Type : uint8_t { Fill, Sprite, Text, Clip };
    Type type = Type::Fill;
    float cx = 0, cy = 0, w = 0, h = 0;
    float angle = 0;
    bool flipX = false;
    uint32_t color = 0xffffffffu;  // tint as 0xRRGGBBAA, alpha included
    // Added onto what lies below instead of blended over it: a light (an image's lighten).
    bool additive = false;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    // Radial fill: the share of the quad shown, clockwise from the top.
    bool radial = false;
    float radialAmount = 1;
    // Sprite: the raster kind and index, painted at this pixel size.
    std::string kind;
    int index = 0;
    int pixelWidth = 0, pixelHeight = 0;
    // Text: one laid-out piece.
    FontSystem::Face face = FontSystem::Face::Sans;
    bool bold = false;
    int pixelSize = 0;
    std::string text;
    // Clip: the pixel rect (x, y, w, h in cx, cy, w, h) that later commands are cut to; w < 0 ends clipping.

    bool operator==(const DrawCommand&) const = default;
};

// Where one label of the frame landed, for checks of the layout (asked for when building): its
// ink and the plate it sits on (of the pictures and fills on its object, above it or beside it, the
// one drawn last before it under the label's centre, cut to the part of its picture that is solid
// round that point; the screen when there is none), in
// output pixels, as upright bounds. Sizes are in pixels: asked for, and after best fit.
struct LabelBox {
    std::string path;  // the names of the objects from the canvas down, joined by '/'
    std::string text;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    std::string platePath;
    float plateX0 = 0, plateY0 = 0, plateX1 = 0, plateY1 = 0;
    int askedSize = 0, fittedSize = 0;
    bool bestFit = false;
};

// The commands of one frame, in drawing order, and a signature that tells frames apart cheaply.
struct DrawList {
    int outputWidth = 0, outputHeight = 0;
    std::vector<DrawCommand> commands;
    // Filled only when the builder was asked to (DrawListBuilder::SetRecordLabels).
    std::vector<LabelBox> labels;

    uint64_t Signature() const;
};

}  // namespace engine
