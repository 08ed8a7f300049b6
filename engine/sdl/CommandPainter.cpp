/*
 * Turns draw commands into SDL render calls. Draw picks a route by command type, and CopyPlan then
 * decides whether a texture is copied whole, in part, flipped or turned. On a software renderer a
 * turned copy tries the draft first if the command is moving, then a texture turned beforehand,
 * and last SDL's own rotation. The moving and cover flags hold until they are set again, so the
 * caller sets them ahead of the command they describe; the draft flag likewise stays up until the
 * caller clears it.
 */
#include "engine/sdl/CommandPainter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/sdl/CopyPlan.h"
#include "engine/sdl/SlicedCopy.h"

namespace engine {

namespace {

// Red sits in the top byte and alpha in the lowest, so 0xFF800040 gives r 255, g 128, b 0, a 64;
// each cast keeps only the low eight bits of its shift.
SDL_Color Channels(uint32_t rgba) {
    return {static_cast<Uint8>(rgba >> 24), static_cast<Uint8>(rgba >> 16), static_cast<Uint8>(rgba >> 8),
            static_cast<Uint8>(rgba)};
}

// The screen point of an offset (x right, y down, in pixels) from a command's centre.
SDL_FPoint Place(const DrawCommand& c, float x, float y) {
    float rad = c.angle * std::numbers::pi_v<float> / 180.0f;
    float cs = std::cos(rad), sn = std::sin(rad);
    // The mirror comes before the turn, so it works along the picture's own x axis and not the
    // screen's. With y down a positive angle turns clockwise: at 90 degrees the offset (10, 0)
    // lands 10 pixels below the centre, or 10 above it with flipX.
    if (c.flipX)
        x = -x;
    return {c.cx + x * cs - y * sn, c.cy + x * sn + y * cs};
}

}  // namespace

// The textures and the draft turner are held by reference and the renderer by plain pointer, so
// all three must outlive the painter, which frees none of them.
CommandPainter::CommandPainter(SDL_Renderer* renderer, SpriteTextures& textures, DraftTurner& draft,
                               bool software)
    : renderer_(renderer), textures_(textures), draft_(draft), software_(software) {}

// The remainder is taken to the nearest full turn, so 720 gives 0 and 359.995 gives about -0.005,
// both upright, while 180 does not count.
bool CommandPainter::Upright(float angle) {
    return std::fabs(std::remainder(angle, 360.0f)) < 0.01f;
}

void CommandPainter::Draw(const DrawCommand& c) {
    switch (c.type) {
        case DrawCommand::Type::Clip:
            break;
        case DrawCommand::Type::Fill:
            DrawFill(c);
            break;
        case DrawCommand::Type::Sprite: {
            SliceGeometry slices;
            SDL_Texture* t = textures_.SpriteTexture(c, &slices);
            if (t && slices.sliced()) {
                // DrawSliced refuses before it draws anything, so falling through to the whole
                // picture never paints the command twice.
                if (DrawSliced(c, t, slices))
                    break;
                t = textures_.WholeTexture(c, t, slices);
            }
            if (t)
                c.radial ? DrawRadial(c, t) : DrawTextured(c, t);
            break;
        }
        case DrawCommand::Type::Text:
            if (SDL_Texture* t = textures_.TextTexture(c))
                DrawTextured(c, t);
            break;
    }
}

bool CommandPainter::DrawDraftOver(const DrawCommand& c, const DrawCommand& cover) {
    // The cheap tests come first, before any texture is asked for; a fill passes them but leaves
    // the texture null and is turned away below.
    if (!software_ || !moving_ || c.radial || cover.type != DrawCommand::Type::Sprite || cover.radial)
        return false;
    SDL_Texture* texture = nullptr;
    float reach = 0;
    if (c.type == DrawCommand::Type::Sprite) {
        SliceGeometry slices;
        texture = textures_.SpriteTexture(c, &slices);
        if (texture && slices.sliced())
            texture = textures_.WholeTexture(c, texture, slices);
        // A whole sprite's painted pixels lie within its reach.
        if (c.u0 == 0 && c.v0 == 0 && c.u1 == 1 && c.v1 == 1)
            if (const SpriteShape* shape = textures_.Shape(c))
                reach = shape->reach;
    } else if (c.type == DrawCommand::Type::Text) {
        texture = textures_.TextTexture(c);
    }
    if (!texture)
        return false;
    const CopyPlan plan = CopyPlan::Of(c, texture);
    // The cover is asked for after the draft's picture, which painting it may have let go: it is
    // kept, drawn in this frame.
    SliceGeometry slices;
    SDL_Texture* under = textures_.SpriteTexture(cover, &slices);
    int pw = 0, ph = 0;
    // A cut picture is measured by its slice geometry, because the size that counts is that of the
    // picture put together, not that of the texture holding its pieces.
    if (slices.sliced())
        pw = slices.width(), ph = slices.height();
    else if (under)
        SDL_QueryTexture(under, nullptr, nullptr, &pw, &ph);
    const CopyPlan at = CopyPlan::Of(cover, pw, ph);
    // Only a turned copy is worth a draft, and the cover must land pixel for pixel, since the
    // draft reads it by plain offset from at.dst.
    if (plan.mode != CopyPlan::Mode::Turned || !under || !at.AllAtOwnSize(pw, ph))
        return false;
    // The slices pointer refers to a local, so it is good only for the length of the Draw call
    // below.
    const DraftTurner::Under below{under, at.dst.x, at.dst.y, slices.sliced() ? &slices : nullptr};
    if (!draft_.Draw(renderer_, c, texture, plan.src, reach, &below))
        return false;
    drewDraft_ = true;
    return true;
}

void CommandPainter::DrawFill(const DrawCommand& c) {
    if (c.radial) {
        DrawRadial(c, nullptr);
        return;
    }
    SDL_Color col = Channels(c.color);
    SDL_SetRenderDrawBlendMode(renderer_, c.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, col.r, col.g, col.b, col.a);
    if (Upright(c.angle)) {
        // The command gives its centre while SDL wants the top left corner, so a 40 by 20 fill
        // centred on (100, 50) starts at (80, 40).
        SDL_FRect r{c.cx - c.w / 2, c.cy - c.h / 2, c.w, c.h};
        SDL_RenderFillRectF(renderer_, &r);
        return;
    }
    SDL_Vertex v[4];
    float hw = c.w / 2, hh = c.h / 2;
    const float corners[4][2] = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
    for (int i = 0; i < 4; ++i)
        v[i] = {Place(c, corners[i][0], corners[i][1]), col, {0, 0}};
    // The corners run round the rect from the top left, so these two triangles share the diagonal
    // from corner 0 to corner 2 and cover the quad without overlap, which a translucent fill would
    // show as a darker patch.
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, nullptr, v, 4, indices, 6);
}

// Colour, alpha and blend mode are state kept on the texture itself, and one texture may serve
// many commands, so they are set afresh before a copy and nothing left by an earlier command shows
// through. Additive wins over the opaque case, and an alpha below 255 rules out the plain copy
// even for a cover.
void CommandPainter::Tint(const DrawCommand& c, SDL_Texture* texture) {
    SDL_Color col = Channels(c.color);
    SDL_SetTextureColorMod(texture, col.r, col.g, col.b);
    SDL_SetTextureAlphaMod(texture, col.a);
    // The picture a rect is drawn from (DrawBoxes) is opaque wherever it is drawn: it is copied.
    bool opaque = col.a == 255 && (SDL_GetTextureUserData(texture) != nullptr || cover_);
    SDL_SetTextureBlendMode(texture, c.additive ? SDL_BLENDMODE_ADD
                                     : opaque   ? SDL_BLENDMODE_NONE
                                                : SDL_BLENDMODE_BLEND);
}

void CommandPainter::DrawTextured(const DrawCommand& c, SDL_Texture* texture) {
    Tint(c, texture);
    const SDL_Color col = Channels(c.color);  // for the turned copy below
    CopyPlan plan = CopyPlan::Of(c, texture);
    switch (plan.mode) {
        case CopyPlan::Mode::Whole:
            SDL_RenderCopy(renderer_, texture, nullptr, &plan.dst);
            break;
        case CopyPlan::Mode::Part:
            SDL_RenderCopy(renderer_, texture, &plan.src, &plan.dst);
            break;
        case CopyPlan::Mode::Flipped:
            SDL_RenderCopyEx(renderer_, texture, &plan.src, &plan.dst, 0, nullptr,
                             static_cast<SDL_RendererFlip>(plan.flip));
            break;
        case CopyPlan::Mode::Turned:
            if (software_ && moving_) {
                // A whole sprite's painted pixels lie within its reach.
                float reach = 0;
                if (c.type == DrawCommand::Type::Sprite && c.u0 == 0 && c.v0 == 0 && c.u1 == 1 && c.v1 == 1)
                    if (const SpriteShape* shape = textures_.Shape(c))
                        reach = shape->reach;
                if (draft_.Draw(renderer_, c, texture, plan.src, reach)) {
                    drewDraft_ = true;
                    break;
                }
            }
            // Reached when the command is still, or when the draft declined. The turned copy is a
            // texture of its own, so the tint set above does not carry over and is applied to it
            // again.
            if (software_) {
                SDL_Rect dst{};
                if (SDL_Texture* t = textures_.TurnedTexture(c, texture, plan.src.x, plan.src.y, plan.src.w,
                                                             plan.src.h, &dst.x, &dst.y)) {
                    SDL_QueryTexture(t, nullptr, nullptr, &dst.w, &dst.h);
                    SDL_SetTextureColorMod(t, col.r, col.g, col.b);
                    SDL_SetTextureAlphaMod(t, col.a);
                    SDL_SetTextureBlendMode(t, c.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
                    SDL_RenderCopy(renderer_, t, nullptr, &dst);
                    // Blending is put back before DoneWith gives the texture up, so an additive
                    // command leaves no additive mode behind on it.
                    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
                    textures_.DoneWith(t);
                    break;
                }
            }
            // A null centre makes SDL turn the copy about the middle of its destination, which
            // matches how Place turns points about the command's centre.
            SDL_RenderCopyExF(renderer_, texture, &plan.src, &plan.turned, c.angle, nullptr,
                              static_cast<SDL_RendererFlip>(plan.flip));
            break;
    }
}

void CommandPainter::DrawRadial(const DrawCommand& c, SDL_Texture* texture) {
    // A fan from the centre, clockwise from the top, over the share shown; points lie on the rect.
    SDL_Color col = texture ? SDL_Color{255, 255, 255, 255} : Channels(c.color);
    if (texture) {
        SDL_Color tint = Channels(c.color);
        SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(texture, tint.a);
        SDL_SetTextureBlendMode(texture, c.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    }
    float amount = std::clamp(c.radialAmount, 0.0f, 1.0f);
    // A full turn takes 72 steps of 5 degrees; a share of 0.25 takes 18, again 5 degrees each. At
    // least two steps are kept, so a share of 0 yields triangles of no area instead of an empty
    // list.
    int steps = std::max(2, static_cast<int>(std::ceil(amount * 72)));
    float hw = c.w / 2, hh = c.h / 2;
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
    auto vertex = [&](float x, float y) {
        // The offset, from -w/2 to w/2, maps onto u0 to u1 before Place mirrors it, so flipX
        // mirrors the picture and the direction of the sweep together. The lower bound on the size
        // avoids dividing by zero.
        float u = c.u0 + (c.u1 - c.u0) * (0.5f + x / std::max(c.w, 1e-3f));
        float t = c.v0 + (c.v1 - c.v0) * (0.5f + y / std::max(c.h, 1e-3f));
        v.push_back({Place(c, x, y), col, {u, t}});
    };
    vertex(0, 0);
    for (int i = 0; i <= steps; ++i) {
        float phi = amount * 2 * std::numbers::pi_v<float> * i / steps;
        float dx = std::sin(phi), dy = -std::cos(phi);
        // The distance along the ray to the nearer edge line. For a 100 by 40 rect at 45 degrees
        // the choices are 70.7 and 28.3, so the point is (20, -20) on the top edge. A ray almost
        // parallel to an edge pair gets a huge distance, so the other pair decides.
        float t = std::min(std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e30f,
                           std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e30f);
        vertex(dx * t, dy * t);
        // Vertex 0 is the centre and rim point i is vertex i + 1, so each triangle joins the
        // centre to the previous rim point and this one; the first rim point has none before it.
        if (i > 0) {
            idx.push_back(0);
            idx.push_back(i);
            idx.push_back(i + 1);
        }
    }
    SDL_SetRenderDrawBlendMode(renderer_, c.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, texture, v.data(), static_cast<int>(v.size()), idx.data(),
                       static_cast<int>(idx.size()));
}

bool CommandPainter::DrawSliced(const DrawCommand& c, SDL_Texture* texture, const SliceGeometry& slices) {
    // Only a copy at the picture's own size, upright and whole, is drawn piece by piece; anything
    // else (scaled, mirrored, turned, a share of it) draws from the whole picture.
    CopyPlan plan = CopyPlan::Of(c, slices.width(), slices.height());
    if (c.radial || !plan.AllAtOwnSize(slices.width(), slices.height()))
        return false;
    // The tint goes on only once the copy is certain, so a refusal leaves the texture as it was.
    Tint(c, texture);
    SlicedCopy::Draw(renderer_, texture, slices, plan.dst.x, plan.dst.y);
    return true;
}

}  // namespace engine
