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

// The commands of one frame, in drawing order, and a signature that tells frames apart cheaply.
struct DrawList {
    int outputWidth = 0, outputHeight = 0;
    std::vector<DrawCommand> commands;

    uint64_t Signature() const;
};

}  // namespace engine
