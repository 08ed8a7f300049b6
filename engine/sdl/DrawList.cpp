/*
 * Hashes a frame's size and commands into one 64-bit number. Signature feeds the fields to a
 * Hasher whose state carries on from one to the next, so the order of the commands counts as well
 * as their content. The recorded labels are left out.
 */
#include "engine/sdl/DrawList.h"

#include <cstring>

namespace engine {

namespace {

// Mixes the fields eight bytes at a time (a multiply-rotate step): cheap, and any change in a
// field changes the result with overwhelming likelihood.
struct Hasher {
    uint64_t h = 0xcbf29ce484222325ull;
    void Word(uint64_t w) {
        h = (h ^ w) * 0x9E3779B97F4A7C15ull;
        h ^= h >> 29;
    }
    void Bytes(const void* data, size_t n) {
        auto* p = static_cast<const unsigned char*>(data);
        size_t i = 0;
        for (; i + 8 <= n; i += 8) {
            uint64_t w;
            std::memcpy(&w, p + i, 8);
            Word(w);
        }
        // The last 0 to 7 bytes are padded with zeros; the length mixed into the top byte tells
        // them from a run that really ends in zeros.
        uint64_t tail = 0;
        std::memcpy(&tail, p + i, n - i);
        Word(tail ^ (static_cast<uint64_t>(n) << 56));
    }
    template <class T>
    void Value(const T& v) {
        Bytes(&v, sizeof v);
    }
    void String(const std::string& s) {
        // Hashing the length first keeps the end of the text distinct from what follows.
        Value(s.size());
        Bytes(s.data(), s.size());
    }
};

}  // namespace

uint64_t DrawList::Signature() const {
    Hasher hs;
    hs.Value(outputWidth);
    hs.Value(outputHeight);
    for (const DrawCommand& c : commands) {
        hs.Value(c.type);
        float geometry[] = {c.cx, c.cy, c.w, c.h, c.angle, c.u0, c.v0, c.u1, c.v1, c.radialAmount};
        hs.Bytes(geometry, sizeof geometry);
        hs.Value(c.flipX);
        hs.Value(c.radial);
        hs.Value(c.additive);
        hs.Value(c.color);
        // Fields the type does not use are skipped, so leftovers in them do not make like frames
        // differ.
        if (c.type == DrawCommand::Type::Sprite) {
            hs.String(c.kind);
            int ids[] = {c.index, c.pixelWidth, c.pixelHeight};
            hs.Bytes(ids, sizeof ids);
        } else if (c.type == DrawCommand::Type::Text) {
            hs.Value(c.face);
            hs.Value(c.bold);
            hs.Value(c.pixelSize);
            hs.String(c.text);
        }
    }
    return hs.h;
}

}  // namespace engine
