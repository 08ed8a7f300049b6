#include "engine/sdl/SdlRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/media/SpriteRegistry.h"
#include "engine/sdl/LetterboxMapping.h"

namespace engine {

namespace {

constexpr size_t kSpriteBudget = 40u << 20;
constexpr size_t kTextBudget = 8u << 20;

SDL_Color Channels(uint32_t rgba) {
    return {static_cast<Uint8>(rgba >> 24), static_cast<Uint8>(rgba >> 16), static_cast<Uint8>(rgba >> 8),
            static_cast<Uint8>(rgba)};
}

// The screen point of an offset (x right, y down, in pixels) from a command's centre.
SDL_FPoint Place(const DrawCommand& c, float x, float y) {
    float rad = c.angle * std::numbers::pi_v<float> / 180.0f;
    float cs = std::cos(rad), sn = std::sin(rad);
    if (c.flipX)
        x = -x;
    return {c.cx + x * cs - y * sn, c.cy + x * sn + y * cs};
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, FontSystem& fonts)
    : renderer_(renderer),
      fonts_(fonts),
      layout_(fonts),
      builder_(layout_),
      sprites_(kSpriteBudget),
      texts_(kTextBudget) {}

SdlRenderer::~SdlRenderer() = default;

void SdlRenderer::ClearCaches() {
    sprites_.Clear();
    texts_.Clear();
    layout_.Clear();
    drewOnce_ = false;
}

DrawList SdlRenderer::BuildScene() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return builder_.Build(LetterboxMapping(w, h));
}

bool SdlRenderer::DrawScene(bool force) {
    DrawList list = BuildScene();
    uint64_t signature = list.Signature();
    if (!force && drewOnce_ && signature == lastSignature_) {
        ++framesSkipped_;
        return false;
    }
    Draw(list);
    lastSignature_ = signature;
    drewOnce_ = true;
    return true;
}

void SdlRenderer::Draw(const DrawList& list) {
    ++framesDrawn_;
    lastCommandCount_ = list.commands.size();
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    for (const DrawCommand& c : list.commands) {
        switch (c.type) {
            case DrawCommand::Type::Clip: {
                SDL_Rect r{static_cast<int>(std::floor(c.cx)), static_cast<int>(std::floor(c.cy)),
                           static_cast<int>(std::ceil(c.w)), static_cast<int>(std::ceil(c.h))};
                SDL_RenderSetClipRect(renderer_, &r);
                break;
            }
            case DrawCommand::Type::Fill:
                DrawFill(c);
                break;
            case DrawCommand::Type::Sprite:
                if (SDL_Texture* t = SpriteTexture(c))
                    c.radial ? DrawRadial(c, t) : DrawTextured(c, t);
                break;
            case DrawCommand::Type::Text:
                if (SDL_Texture* t = TextTexture(c))
                    DrawTextured(c, t);
                break;
        }
    }
}

void SdlRenderer::DrawFill(const DrawCommand& c) {
    if (c.radial) {
        DrawRadial(c, nullptr);
        return;
    }
    SDL_Color col = Channels(c.color);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, col.r, col.g, col.b, col.a);
    if (std::fabs(std::remainder(c.angle, 360.0f)) < 0.01f) {
        SDL_FRect r{c.cx - c.w / 2, c.cy - c.h / 2, c.w, c.h};
        SDL_RenderFillRectF(renderer_, &r);
        return;
    }
    SDL_Vertex v[4];
    float hw = c.w / 2, hh = c.h / 2;
    const float corners[4][2] = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
    for (int i = 0; i < 4; ++i)
        v[i] = {Place(c, corners[i][0], corners[i][1]), col, {0, 0}};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, nullptr, v, 4, indices, 6);
}

void SdlRenderer::DrawTextured(const DrawCommand& c, SDL_Texture* texture) {
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    SDL_Color col = Channels(c.color);
    SDL_SetTextureColorMod(texture, col.r, col.g, col.b);
    SDL_SetTextureAlphaMod(texture, col.a);
    bool opaque = col.a == 255 && SDL_GetTextureUserData(texture) != nullptr;
    SDL_SetTextureBlendMode(texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_Rect src{static_cast<int>(std::lround(c.u0 * tw)), static_cast<int>(std::lround(c.v0 * th)), 0, 0};
    src.w = std::max(1, static_cast<int>(std::lround(c.u1 * tw)) - src.x);
    src.h = std::max(1, static_cast<int>(std::lround(c.v1 * th)) - src.y);
    // Half turns are drawn as mirror images: exact, where a rotated copy may land a pixel off.
    float turn = std::remainder(c.angle, 360.0f);
    bool halfTurn = std::fabs(std::fabs(turn) - 180.0f) < 0.01f;
    bool upright = std::fabs(turn) < 0.01f || halfTurn;
    int flip = (c.flipX != halfTurn ? SDL_FLIP_HORIZONTAL : 0) | (halfTurn ? SDL_FLIP_VERTICAL : 0);
    if (upright && c.type == DrawCommand::Type::Text && flip == 0) {
        // Text is drawn pixel for pixel on whole pixels: scaling it would blur it.
        SDL_Rect dst{static_cast<int>(std::lround(c.cx - tw / 2.0f)),
                     static_cast<int>(std::lround(c.cy - th / 2.0f)), tw, th};
        SDL_RenderCopy(renderer_, texture, nullptr, &dst);
        return;
    }
    if (upright) {
        int x0 = static_cast<int>(std::lround(c.cx - c.w / 2)),
            y0 = static_cast<int>(std::lround(c.cy - c.h / 2));
        SDL_Rect dst{x0, y0, static_cast<int>(std::lround(c.cx + c.w / 2)) - x0,
                     static_cast<int>(std::lround(c.cy + c.h / 2)) - y0};
        if (flip == 0)
            SDL_RenderCopy(renderer_, texture, &src, &dst);
        else
            SDL_RenderCopyEx(renderer_, texture, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
        return;
    }
    SDL_FRect dst{c.cx - c.w / 2, c.cy - c.h / 2, c.w, c.h};
    SDL_RenderCopyExF(renderer_, texture, &src, &dst, c.angle, nullptr,
                      c.flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

void SdlRenderer::DrawRadial(const DrawCommand& c, SDL_Texture* texture) {
    // A fan from the centre, clockwise from the top, over the share shown; points lie on the rect.
    SDL_Color col = texture ? SDL_Color{255, 255, 255, 255} : Channels(c.color);
    if (texture) {
        SDL_Color tint = Channels(c.color);
        SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(texture, tint.a);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    float amount = std::clamp(c.radialAmount, 0.0f, 1.0f);
    int steps = std::max(2, static_cast<int>(std::ceil(amount * 72)));
    float hw = c.w / 2, hh = c.h / 2;
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
    auto vertex = [&](float x, float y) {
        float u = c.u0 + (c.u1 - c.u0) * (0.5f + x / std::max(c.w, 1e-3f));
        float t = c.v0 + (c.v1 - c.v0) * (0.5f + y / std::max(c.h, 1e-3f));
        v.push_back({Place(c, x, y), col, {u, t}});
    };
    vertex(0, 0);
    for (int i = 0; i <= steps; ++i) {
        float phi = amount * 2 * std::numbers::pi_v<float> * i / steps;
        float dx = std::sin(phi), dy = -std::cos(phi);
        float t = std::min(std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e30f,
                           std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e30f);
        vertex(dx * t, dy * t);
        if (i > 0) {
            idx.push_back(0);
            idx.push_back(i);
            idx.push_back(i + 1);
        }
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, texture, v.data(), static_cast<int>(v.size()), idx.data(),
                       static_cast<int>(idx.size()));
}

SDL_Texture* SdlRenderer::SpriteTexture(const DrawCommand& c) {
    std::string key = c.kind + "#" + std::to_string(c.index) + "@" + std::to_string(c.pixelWidth) + "x" +
                      std::to_string(c.pixelHeight);
    bool found = false;
    SDL_Texture* texture = sprites_.Find(key, &found);
    if (found)
        return texture;
    Sprite sprite{c.kind, c.index, 0, 0};
    Picture picture = SpriteRegistry::Get().Paint(sprite, c.pixelWidth, c.pixelHeight);
    if (!picture.empty()) {
        // ARGB is what both the software and the GL renderers blit without converting each pixel;
        // a fully opaque picture is copied without blending, which is several times faster.
        std::vector<uint32_t>& px = picture.pixels();
        bool opaque = true;
        for (uint32_t& p : px) {
            opaque = opaque && (p & 0xff) == 0xff;
            p = (p >> 8) | (p << 24);
        }
        texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                    picture.width(), picture.height());
        if (texture) {
            SDL_UpdateTexture(texture, nullptr, px.data(), picture.width() * 4);
            // The mark of an opaque picture (any non-null pointer); see DrawTextured.
            SDL_SetTextureUserData(texture, opaque ? texture : nullptr);
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        }
    }
    sprites_.Put(key, texture, texture ? static_cast<size_t>(picture.width()) * picture.height() * 4 : 64);
    return texture;
}

SDL_Texture* SdlRenderer::TextTexture(const DrawCommand& c) {
    std::string key = std::to_string(static_cast<int>(c.face)) + (c.bold ? "b" : "r") +
                      std::to_string(c.pixelSize) + ":" + c.text;
    bool found = false;
    SDL_Texture* texture = texts_.Find(key, &found);
    if (found)
        return texture;
    size_t bytes = 64;
    TTF_Font* font = fonts_.available(c.face) ? fonts_.Font(c.face, c.bold, c.pixelSize) : nullptr;
    if (font) {
        if (SDL_Surface* s = TTF_RenderUTF8_Blended(font, c.text.c_str(), SDL_Color{255, 255, 255, 255})) {
            texture = SDL_CreateTextureFromSurface(renderer_, s);
            if (texture) {
                SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
            }
            bytes = static_cast<size_t>(s->w) * s->h * 4;
            SDL_FreeSurface(s);
        }
    }
    texts_.Put(key, texture, bytes);
    return texture;
}

}  // namespace engine
