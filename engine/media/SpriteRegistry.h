#pragma once
#include <functional>
#include <future>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/media/Color.h"
#include "engine/media/Picture.h"
#include "engine/media/Sprite.h"

namespace engine {

// One step of drawing a composite sprite: a part picture or a text span, placed in the sprite's own
// box (x, y, w, h in fractions of the sprite's size, y down from the top edge).
struct DrawOp {
    enum class Kind { Part, Text };
    Kind kind = Kind::Part;
    Sprite part;  // Part: the part sprite to draw (its own kind must be a raster kind)
    float x = 0, y = 0, w = 1, h = 1;
    Color tint = Color::White();
    std::string text;  // Text: UTF-8 text, centred in the box, height of the box as font size
    bool bold = false;
    float rotation = 0;  // degrees, about the box centre
};

// Knows how to paint every sprite kind. Raster kinds paint a Picture at a requested pixel size;
// composite kinds are a list of parts and texts, so families that share parts (card faces) cost
// only their parts' memory. The art library registers its kinds at start.
class SpriteRegistry {
  public:
    using Painter = std::function<Picture(int index, int pixelWidth, int pixelHeight)>;
    using Composer = std::function<std::vector<DrawOp>(int index)>;

    static SpriteRegistry& Get();
    ~SpriteRegistry();

    // A raster sprite wanted at a pixel size.
    struct Request {
        Sprite sprite;
        int pixelWidth = 0, pixelHeight = 0;
    };

    // sameEveryRun: the painter gives the same picture for the same arguments in every run of the
    // same build (a pure function of its arguments), so its pictures may be kept between runs
    // (PictureCache).
    void RegisterRaster(const std::string& kind, Painter painter, bool sameEveryRun = false);
    void RegisterComposite(const std::string& kind, Composer composer);
    // Whether the kind's pictures may be kept between runs (registered as the same every run).
    bool KeepsPictures(const std::string& kind) const { return sameEveryRun_.count(kind) != 0; }
    bool IsComposite(const std::string& kind) const { return composers_.count(kind) != 0; }
    bool Has(const std::string& kind) const { return painters_.count(kind) || composers_.count(kind); }
    // Paints a raster sprite; an unknown kind gives an empty picture.
    Picture Paint(const Sprite& sprite, int pixelWidth, int pixelHeight) const;
    // The parts of a composite sprite; an unknown kind gives no parts.
    std::vector<DrawOp> Compose(const Sprite& sprite) const;
    // Starts painting the raster requests on threads of their own, largest first, so that a frame
    // that needs many new pictures at once (the first one, a new scene) waits for the longest of
    // them rather than for all of them in turn: Paint of the same sprite and size then takes its
    // picture, waiting for it if need be. The painters are pure functions of their arguments, so
    // the pictures are the same as painted in turn. Pictures asked ahead and never taken are
    // dropped at the next call, unless every picture it asks for is still on its way: then the
    // call leaves the painting as it is.
    void PaintAhead(const std::vector<Request>& requests) const;

  private:
    static std::string AheadKey(const Sprite& sprite, int pixelWidth, int pixelHeight);
    // The painter's picture, from the picture cache when it keeps the kind's pictures.
    static Picture PaintOrLoad(const Painter& painter, bool kept, const Sprite& sprite, int pixelWidth,
                               int pixelHeight);

    std::map<std::string, Painter> painters_;
    std::map<std::string, Composer> composers_;
    std::set<std::string> sameEveryRun_;
    mutable std::map<std::string, std::future<Picture>> ahead_;
    mutable std::vector<std::thread> painting_;
};

}  // namespace engine
