/*
 * Draws rectangles, triangles, images and text through an SDL_Renderer, turning bottom-left
 * coordinates into SDL's top-left ones. Images enter through Adopt or CreateRenderTarget and live
 * in textures_ under ids, which the drawing calls look up, ignoring unknown ones. Two caches sit
 * beside that table: rendered lines of text and, on a software renderer, pre-scaled image copies.
 * BeginFrame resets the target and the clip, and EndFrame presents or flushes. Switching the
 * render target drops the clip stack, so clips must be pushed after the switch.
 */
#include "platform/render/SdlRenderer.hpp"

#include "platform/core/Log.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cmath>

namespace plat {
namespace {

// Counts lines, not bytes. When 2048 are held, the next new line empties the whole cache, so text
// that keeps changing cannot grow it without end.
constexpr size_t kTextCacheLimit = 2048;

SDL_Color ToSdl(Color c) {
    return {ColorByte(c.r), ColorByte(c.g), ColorByte(c.b), ColorByte(c.a)};
}

}  // namespace

// A headless renderer starts with drawing off, so its frame and drawing calls do nothing until
// SetDrawingEnabled(true).
SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Surface* target, bool headless, std::string fontPath)
    : renderer_(renderer),
      target_(target),
      headless_(headless),
      drawing_(!headless),
      fonts_(std::move(fontPath)) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info;
    // If the query fails the renderer counts as not software, which only means that no pre-scaled
    // copies are made.
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// Textures go before the renderer, because SDL_DestroyRenderer frees the textures it still has and
// the pointers held here would dangle. The off-screen surface goes last, as the renderer draws
// into it.
SdlRenderer::~SdlRenderer() {
    ClearTextCache();
    for (auto& [key, t] : scaled_) SDL_DestroyTexture(t);
    for (auto& [id, t] : textures_) {
        SDL_DestroyTexture(t.texture);
        if (t.pixels) SDL_FreeSurface(t.pixels);
    }
    SDL_DestroyRenderer(renderer_);
    if (target_) SDL_FreeSurface(target_);
}

int SdlRenderer::Width() const {
    if (target_id_) return targetWidth_;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

// Follows the current target, because the drawing calls use it to flip y: inside a 256-pixel-high
// target the flip must use 256, not the window's height.
int SdlRenderer::Height() const {
    if (target_id_) return targetHeight_;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

// The target and clip state are reset even with drawing off, so a clip or target left over from an
// earlier frame does not carry into this one.
void SdlRenderer::BeginFrame(Color clear) {
    if (target_id_) SetRenderTarget(0);
    clips_.clear();
    clipEmpty_ = false;
    if (!drawing_) return;
    SDL_RenderSetClipRect(renderer_, nullptr);
    const SDL_Color c = ToSdl(clear);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
}

void SdlRenderer::EndFrame() {
    if (!drawing_) return;
    if (headless_)
        SDL_RenderFlush(renderer_);
    else
        SDL_RenderPresent(renderer_);
}

void SdlRenderer::FillRect(const RectF& r, Color color) {
    if (Skip() || r.Empty()) return;
    const SDL_Color c = ToSdl(color);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    // SDL wants the upper edge measured from the top. With a height of 960, a rectangle at y 100
    // and 50 high has its top at 150, so SDL gets y 810.
    const SDL_FRect rect{r.x, static_cast<float>(Height()) - r.Top(), r.w, r.h};
    SDL_RenderFillRectF(renderer_, &rect);
}

void SdlRenderer::FillTriangles(std::span<const glm::vec2> points, Color color) {
    if (Skip() || points.size() < 3) return;
    const SDL_Color c = ToSdl(color);
    const float h = static_cast<float>(Height());
    // Leftover points that do not complete a triangle are dropped: 7 points give 7 - 1 = 6
    // vertices.
    std::vector<SDL_Vertex> v(points.size() - points.size() % 3);
    for (size_t i = 0; i < v.size(); ++i) v[i] = {{points[i].x, h - points[i].y}, c, {0, 0}};
    SDL_RenderGeometry(renderer_, nullptr, v.data(), static_cast<int>(v.size()), nullptr, 0);
}

void SdlRenderer::DrawTexture(TextureId id, const RectF& src, const RectF& dst, Color tint,
                              float rotationDegrees) {
    if (Skip() || dst.Empty()) return;
    auto it = textures_.find(id);
    if (it == textures_.end()) return;
    SDL_Texture* t = it->second.texture;
    const SDL_Color c = ToSdl(tint);
    // The tint is state kept on the texture, so it is set for each draw; otherwise the previous
    // caller's tint would show.
    SDL_SetTextureColorMod(t, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(t, c.a);
    const SDL_Rect s{static_cast<int>(std::lround(src.x)), static_cast<int>(std::lround(src.y)),
                     static_cast<int>(std::lround(src.w)), static_cast<int>(std::lround(src.h))};
    const SDL_FRect d{dst.x, static_cast<float>(Height()) - dst.Top(), dst.w, dst.h};
    // Rotated draws, and textures without kept pixels such as render targets, skip this path and
    // use the general copy below.
    if (software_ && rotationDegrees == 0 && it->second.pixels) {
        const SDL_Rect whole{0, 0, it->second.width, it->second.height};
        const SDL_Rect part = src.Empty() ? whole : s;
        const int w = static_cast<int>(std::lround(dst.w)), h = static_cast<int>(std::lround(dst.h));
        // A part already at its drawn size needs no copy: 64x64 drawn at 64x64 falls through,
        // while 64x64 drawn at 99.6x50 gets a 100x50 copy. The 4096 limit bounds memory, as one
        // copy of that size already takes 64 MiB.
        if ((w != part.w || h != part.h) && w > 0 && h > 0 && w <= 4096 && h <= 4096) {
            if (SDL_Texture* scaled = Scaled(id, it->second, part, w, h)) {
                SDL_SetTextureColorMod(scaled, c.r, c.g, c.b);
                SDL_SetTextureAlphaMod(scaled, c.a);
                // An opaque copy drawn at full alpha needs no blending; anything else blends.
                if (c.a < 255)
                    SDL_SetTextureBlendMode(scaled, SDL_BLENDMODE_BLEND);
                else if (opaqueScaled_.count(scaled))
                    SDL_SetTextureBlendMode(scaled, SDL_BLENDMODE_NONE);
                // Whole-pixel positions with the copy's own size keep this a plain 1:1 blit.
                const SDL_Rect at{static_cast<int>(std::lround(d.x)), static_cast<int>(std::lround(d.y)), w,
                                  h};
                SDL_RenderCopy(renderer_, scaled, nullptr, &at);
                return;
            }
        }
    }
    // SDL turns clockwise on a y-down screen: the same as counter-clockwise here, with the sign flipped.
    SDL_RenderCopyExF(renderer_, t, src.Empty() ? nullptr : &s, &d, -rotationDegrees, nullptr, SDL_FLIP_NONE);
}

// Returns the cached copy, or stretches the kept pixels into a new surface and uploads it. The
// cache owns the texture, so the caller must not destroy it or hold it past the draw, since a
// later call may flush the cache. Null means failure; nothing is cached then, and DrawTexture
// falls back to the general copy.
SDL_Texture* SdlRenderer::Scaled(TextureId id, const Tex& tex, const SDL_Rect& src, int w, int h) {
    const ScaledKey key{id, src.x, src.y, src.w, src.h, w, h};
    if (auto found = scaled_.find(key); found != scaled_.end()) return found->second;
    constexpr size_t kScaledLimit = 1024;
    if (scaled_.size() >= kScaledLimit) {
        for (auto& [k, t] : scaled_) SDL_DestroyTexture(t);
        scaled_.clear();
        // The set holds bare pointers into scaled_. Left behind, one could match a new texture
        // that reuses the address and turn off blending for an image with transparency.
        opaqueScaled_.clear();
    }
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, tex.pixels->format->format);
    if (!out) return nullptr;
    SDL_Rect part = src;
    SDL_Texture* made = nullptr;
    if (SDL_SoftStretchLinear(tex.pixels, &part, out, nullptr) == 0) {
        made = SDL_CreateTextureFromSurface(renderer_, out);
        // Wholly opaque copies skip blending, the costliest part of a software copy.
        bool opaque = SDL_ISPIXELFORMAT_ALPHA(out->format->format) == SDL_FALSE;
        if (!opaque && SDL_LockSurface(out) == 0) {
            opaque = true;
            for (int y = 0; y < h && opaque; ++y) {
                // Pitch is in bytes and may exceed w * 4, so the row start is found with byte
                // arithmetic before reading 32-bit pixels.
                const auto* row = static_cast<const uint32_t*>(
                    static_cast<const void*>(static_cast<const uint8_t*>(out->pixels) + y * out->pitch));
                for (int x = 0; x < w; ++x) {
                    uint8_t r, g, b, a;
                    SDL_GetRGBA(row[x], out->format, &r, &g, &b, &a);
                    if (a != 255) {
                        opaque = false;
                        break;
                    }
                }
            }
            SDL_UnlockSurface(out);
        }
        if (made) {
            SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
            if (opaque) opaqueScaled_.insert(made);
        }
    }
    SDL_FreeSurface(out);
    if (made) scaled_.emplace(key, made);
    return made;
}

void SdlRenderer::DropScaled(TextureId id) {
    for (auto it = scaled_.begin(); it != scaled_.end();) {
        if (it->first.texture == id) {
            // Erased before the texture is destroyed, to keep opaqueScaled_ a subset of the live
            // copies.
            opaqueScaled_.erase(it->second);
            SDL_DestroyTexture(it->second);
            it = scaled_.erase(it);
        } else {
            ++it;
        }
    }
}

void SdlRenderer::DrawTexturedTriangles(TextureId id, std::span<const TexVertex> vertices, Color tint) {
    if (Skip() || vertices.size() < 3) return;
    auto it = textures_.find(id);
    if (it == textures_.end()) return;
    SDL_Texture* t = it->second.texture;
    // The tint travels in the vertices here. SDL multiplies it by the texture's own modulation, so
    // what an earlier DrawTexture left there is reset to neutral.
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, 255);
    const SDL_Color c = ToSdl(tint);
    const float h = static_cast<float>(Height());
    std::vector<SDL_Vertex> v(vertices.size() - vertices.size() % 3);
    for (size_t i = 0; i < v.size(); ++i)
        v[i] = {
            {vertices[i].position.x, h - vertices[i].position.y}, c, {vertices[i].uv.x, vertices[i].uv.y}};
    SDL_RenderGeometry(renderer_, t, v.data(), static_cast<int>(v.size()), nullptr, 0);
}

// Uses the same layout call as DrawText, so both break lines alike for equal widths. It ignores
// the drawing switch, so layout code gets sizes in headless runs too. wrapWidth counts only when
// style.wrap is set.
glm::vec2 SdlRenderer::MeasureText(std::string_view text, const TextStyle& style, float wrapWidth) {
    const TextLayout l = fonts_.LayOut(text, style.size, style.bold, style.wrap ? wrapWidth : 0);
    return {l.width, l.height};
}

// Gives the texture of one laid-out line, rendering it on first use. The pointer belongs to
// textCache_ and holds until the cache is cleared, which a later call may do, so use it before
// asking for the next line. Null when the font or the rendering fails.
const SdlRenderer::Tex* SdlRenderer::TextTexture(const std::string& line, float size, bool bold) {
    const int px = FontLibrary::PixelSize(size);
    // The pixel size and weight come before the text, so "24|Hi" and "24b|Hi" are separate
    // entries. Colour is not part of the key.
    std::string key = std::to_string(px) + (bold ? "b|" : "|") + line;
    auto it = textCache_.find(key);
    if (it != textCache_.end()) return &it->second;
    TTF_Font* font = fonts_.Font(size, bold);
    if (!font) return nullptr;
    // Rendered in white so that colour modulation can turn one cached texture into whatever colour
    // a draw asks for.
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) return nullptr;
    Tex tex{SDL_CreateTextureFromSurface(renderer_, s), s->w, s->h};
    SDL_FreeSurface(s);
    if (!tex.texture) return nullptr;
    SDL_SetTextureBlendMode(tex.texture, SDL_BLENDMODE_BLEND);
    // Clearing must come before the insert, or it would destroy the texture about to be returned.
    if (textCache_.size() >= kTextCacheLimit) ClearTextCache();
    return &textCache_.emplace(std::move(key), tex).first->second;
}

void SdlRenderer::DrawText(std::string_view text, const RectF& box, const TextStyle& style) {
    if (Skip() || text.empty()) return;
    const TextLayout layout = fonts_.LayOut(text, style.size, style.bold, style.wrap ? box.w : 0);
    float top = box.Top();
    // `top` is the upper edge of the whole text block. For a box at y 100, 50 high, and a layout
    // 30 high, it is 100 + (50 + 30) / 2 = 140, so the text spans 110 to 140 with 10 spare on each
    // side.
    if (style.vAlign == VAlign::Middle) top = box.y + (box.h + layout.height) * 0.5f;
    if (style.vAlign == VAlign::Bottom) top = box.y + layout.height;
    const SDL_Color c = ToSdl(style.color);
    const float screenH = static_cast<float>(Height());
    for (const TextLine& line : layout.lines) {
        if (!line.text.empty()) {
            if (const Tex* t = TextTexture(line.text, style.size, style.bold)) {
                float x = box.x;
                if (style.hAlign == HAlign::Center) x = box.x + (box.w - static_cast<float>(t->width)) * 0.5f;
                if (style.hAlign == HAlign::Right) x = box.Right() - static_cast<float>(t->width);
                SDL_SetTextureColorMod(t->texture, c.r, c.g, c.b);
                SDL_SetTextureAlphaMod(t->texture, c.a);
                // Rounded to whole pixels because centring can give halves, which would blur or
                // shift the glyphs.
                const SDL_FRect d{std::round(x), std::round(screenH - top), static_cast<float>(t->width),
                                  static_cast<float>(t->height)};
                SDL_RenderCopyF(renderer_, t->texture, nullptr, &d);
            }
        }
        // Also runs for empty lines and lines that failed to render, so the lines below keep their
        // places.
        top -= layout.metrics.lineHeight;
    }
}

// Stores the intersection with the current clip, so a nested clip can only shrink the area: x 50
// to 150 inside 0 to 100 leaves 50 to 100.
void SdlRenderer::PushClip(const RectF& rect) {
    clips_.push_back(clips_.empty() ? rect : clips_.back().Intersect(rect));
    ApplyClip();
}

// Popping an empty stack is harmless, which matters because SetRenderTarget and BeginFrame may
// have cleared it since the push.
void SdlRenderer::PopClip() {
    if (!clips_.empty()) clips_.pop_back();
    ApplyClip();
}

void SdlRenderer::ApplyClip() {
    clipEmpty_ = false;
    if (clips_.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const RectF& r = clips_.back();
    // Edges round outwards so that partly covered pixels stay visible: x from 10.4 to 30.4 becomes
    // 10 to 31, a width of 21.
    const int left = static_cast<int>(std::floor(r.x));
    const int right = static_cast<int>(std::ceil(r.Right()));
    const int top = Height() - static_cast<int>(std::ceil(r.Top()));
    const int bottom = Height() - static_cast<int>(std::floor(r.y));
    const SDL_Rect sr{left, top, right - left, bottom - top};
    // SDL reads an empty clip rectangle as "no clipping"; here it means "draw nothing".
    clipEmpty_ = r.Empty() || sr.w <= 0 || sr.h <= 0;
    if (!clipEmpty_) SDL_RenderSetClipRect(renderer_, &sr);
}

// The common end of the image loaders. It takes over the surface, frees it on success and failure
// alike, and returns 0 when there is no surface or no texture can be made.
TextureId SdlRenderer::Adopt(SDL_Surface* surface, std::string_view nameForLog) {
    if (!surface) {
        Log::Error("[Render] cannot load image {}: {}", nameForLog, IMG_GetError());
        return 0;
    }
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, surface);
    const int w = surface->w, h = surface->h;
    SDL_Surface* kept = nullptr;
    if (software_ && t) {
        // Scaled needs 32-bit pixels to stretch and scan, whatever the image's format was. If the
        // conversion fails, the texture still works without pre-scaled copies.
        kept = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        if (kept) SDL_SetSurfaceBlendMode(kept, SDL_BLENDMODE_NONE);
    }
    SDL_FreeSurface(surface);
    if (!t) {
        Log::Error("[Render] cannot make a texture of {}: {}", nameForLog, SDL_GetError());
        return 0;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    // Incremented first, so ids start at 1 and 0 stays free to mean failure or, for targets, the
    // output.
    const TextureId id = ++lastId_;
    textures_[id] = {t, w, h, false, kept};
    return id;
}

TextureId SdlRenderer::LoadTexture(const std::string& path) {
    return Adopt(IMG_Load(path.c_str()), path);
}

TextureId SdlRenderer::LoadTextureFromMemory(const void* data, size_t size, std::string_view nameForLog) {
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    // The 1 makes IMG_Load_RW close the stream, even when decoding fails. The image is decoded
    // during the call, so `data` need not outlive it.
    return Adopt(rw ? IMG_Load_RW(rw, 1) : nullptr, nameForLog);
}

// Expects tightly packed rows of width * 4 bytes, in R, G, B, A byte order. The surface only
// borrows `rgba`; Adopt copies the pixels into the texture, and the buffer stays the caller's.
TextureId SdlRenderer::CreateTextureRgba(int width, int height, const uint8_t* rgba) {
    if (width <= 0 || height <= 0 || !rgba) return 0;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba), width, height, 32,
                                                        width * 4, SDL_PIXELFORMAT_RGBA32);
    return Adopt(s, "pixels");
}

TextureInfo SdlRenderer::GetTextureInfo(TextureId id) const {
    auto it = textures_.find(id);
    return it == textures_.end() ? TextureInfo{} : TextureInfo{it->second.width, it->second.height};
}

void SdlRenderer::FreeTexture(TextureId id) {
    auto it = textures_.find(id);
    if (it == textures_.end()) return;
    // The current target is unbound first, so drawing never continues into a destroyed texture;
    // this also drops the clip stack.
    if (id == target_id_) SetRenderTarget(0);
    DropScaled(id);
    if (it->second.pixels) SDL_FreeSurface(it->second.pixels);
    SDL_DestroyTexture(it->second.texture);
    textures_.erase(it);
}

void SdlRenderer::ClearTextCache() {
    for (auto& [key, t] : textCache_) SDL_DestroyTexture(t.texture);
    textCache_.clear();
}

// Makes a cleared texture that can be drawn into and later drawn like an image. The current target
// and clip stack stay in force, so it can be called in the middle of drawing.
TextureId SdlRenderer::CreateRenderTarget(int width, int height) {
    if (width <= 0 || height <= 0) return 0;
    SDL_Texture* t =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!t) {
        Log::Error("[Render] cannot make a {}x{} render target: {}", width, height, SDL_GetError());
        return 0;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    const TextureId id = ++lastId_;
    textures_[id] = {t, width, height, true};
    // Starts transparent: some back ends hand out uninitialised memory.
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, t);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderClear(renderer_);
    // The constructor sets blending just once and the fills rely on it, so it has to be put back.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderTarget(renderer_, previous);
    ApplyClip();
    return id;
}

// Switches drawing to a target, or to the output for 0. An id that is unknown or not a target, or
// a refusal by SDL, returns false and leaves the recorded target and clips as they were.
bool SdlRenderer::SetRenderTarget(TextureId target) {
    SDL_Texture* t = nullptr;
    int w = 0, h = 0;
    if (target) {
        auto it = textures_.find(target);
        if (it == textures_.end() || !it->second.target) {
            Log::Error("[Render] texture {} is not a render target", target);
            return false;
        }
        t = it->second.texture;
        w = it->second.width;
        h = it->second.height;
    }
    if (SDL_SetRenderTarget(renderer_, t) != 0) {
        Log::Error("[Render] cannot switch the render target: {}", SDL_GetError());
        return false;
    }
    target_id_ = target;
    targetWidth_ = w;
    targetHeight_ = h;
    // The clips were given in the old target's coordinates and mean nothing in the new one.
    clips_.clear();
    ApplyClip();
    return true;
}

// Fills the whole current target whatever the clip, then restores SDL's clip rectangle. Unlike the
// drawing calls it still works when the clip is empty.
void SdlRenderer::Clear(Color color) {
    if (!drawing_) return;
    const SDL_Color c = ToSdl(color);
    SDL_Rect clip;
    const bool clipped = SDL_RenderIsClipEnabled(renderer_);
    if (clipped) SDL_RenderGetClipRect(renderer_, &clip);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
    if (clipped) SDL_RenderSetClipRect(renderer_, &clip);
}

// Binds the target for the read and then goes back to the previous one. Both switches clear the
// clip stack, so callers must push their clips again.
bool SdlRenderer::ReadTargetPixels(TextureId target, std::vector<uint8_t>& rgba) {
    auto it = textures_.find(target);
    if (it == textures_.end() || !it->second.target) return false;
    const TextureId previous = target_id_;
    if (!SetRenderTarget(target)) return false;
    const Tex& t = it->second;
    // Four bytes per pixel: a 64x32 target gives 8192 bytes. If the read fails, the buffer keeps
    // this size.
    rgba.assign(static_cast<size_t>(t.width) * static_cast<size_t>(t.height) * 4, 0);
    const bool ok =
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), t.width * 4) == 0;
    SetRenderTarget(previous);
    return ok;
}

// Leaves the output as the current target, so a caller that was drawing into a texture must select
// it again.
bool SdlRenderer::SaveScreenshot(const std::string& pngPath) {
    if (target_id_) SetRenderTarget(0);  // the picture is of the output
    SDL_RenderFlush(renderer_);
    bool ok = false;
    // A headless renderer draws straight into this surface, so after the flush it already holds
    // the picture; a window's pixels have to be read back first.
    if (target_) {
        ok = IMG_SavePNG(target_, pngPath.c_str()) == 0;
    } else {
        const int w = Width(), h = Height();
        if (SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32)) {
            if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) == 0)
                ok = IMG_SavePNG(s, pngPath.c_str()) == 0;
            SDL_FreeSurface(s);
        }
    }
    if (!ok) Log::Error("[Render] cannot write screenshot {}: {}", pngPath, SDL_GetError());
    return ok;
}

}  // namespace plat
