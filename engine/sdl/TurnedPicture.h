#pragma once
#include <cstdint>
#include <vector>

namespace engine {

// A picture turned and scaled onto whole output pixels, ready to be copied pixel for pixel: what a
// software renderer would otherwise work out afresh each time it draws a turned quad. Pixels are
// ARGB (0xAARRGGBB), straight alpha; each output pixel samples the source bilinearly at its centre,
// so the edges come out smooth.
class TurnedPicture {
  public:
    struct Source {
        const uint32_t* pixels = nullptr;
        int pitch = 0;                   // pixels per row
        int x = 0, y = 0, w = 0, h = 0;  // the part of the picture to show
    };
    // The quad: centre offset (fraction of a pixel, 0..1, from a whole pixel), size and clockwise turn.
    struct Quad {
        float fx = 0, fy = 0, w = 0, h = 0;
        float angle = 0;
        bool flipX = false;
        // A draft for a picture in motion: each pixel takes the nearest source pixel, and the
        // result is cut to the pixels it paints. Several times cheaper; not as smooth.
        bool draft = false;
        // For a draft, when above 0: no pixel of the source further than this from its centre
        // (in source pixels) is painted, so that only the square round that circle is worked on.
        float reach = 0;
    };

    // Where the result goes, relative to the whole pixel the quad's centre lies on.
    int left = 0, top = 0, width = 0, height = 0;
    std::vector<uint32_t> pixels;

    static TurnedPicture Paint(const Source& source, const Quad& quad);
    // Where Paint's result of this quad goes (left, top, width, height), without painting it.
    static TurnedPicture Bounds(const Quad& quad);
    // Paints a draft of the quad into `pixels`, laid out as Bounds(quad) with rows `pitch` pixels
    // apart, and gives the part it painted (left, top, width, height; no pixels): every pixel of
    // that part is written, clear ones as 0. Nothing painted: an empty result.
    static TurnedPicture PaintDraft(const Source& source, const Quad& quad, uint32_t* pixels, int pitch);

    // A part of Bounds(quad): x, y from its corner.
    struct Area {
        int x = 0, y = 0, w = 0, h = 0;
    };
    // The part of Bounds(quad) a draft of a source w x h pixels may paint: the square round the
    // circle of its reach, or the whole.
    static Area DraftArea(const Quad& quad, int w, int h);
    // Paints a draft of the quad over what lies under it: `pixels` hold the picture under `area`
    // (opaque, 0x??RRGGBB), rows `pitch` pixels apart. An opaque pixel of the draft replaces the
    // one under it, a partly clear one is blended over it and a clear one leaves it; every pixel
    // written is opaque (0xffRRGGBB). Then the area can be copied out without blending.
    static void ComposeDraft(const Source& source, const Quad& quad, const Area& area, uint32_t* pixels,
                             int pitch);
};

}  // namespace engine
