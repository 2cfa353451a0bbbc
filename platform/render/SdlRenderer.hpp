#pragma once
// The Renderer over an SDL_Renderer: a window's renderer, or a software renderer drawing into an off-screen
// surface for the headless back end. Made through CreateWindowRenderer / CreateHeadlessRenderer
// (RendererFactory.hpp); the window renderer must be destroyed before its SdlHost.
#include "platform/render/FontLibrary.hpp"
#include "platform/render/Renderer.hpp"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace plat {

class SdlRenderer final : public Renderer {
public:
    // Takes ownership of `renderer` and of `target` (the off-screen surface, headless only; may be null).
    SdlRenderer(SDL_Renderer* renderer, SDL_Surface* target, bool headless, std::string fontPath);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    bool IsHeadless() const override { return headless_; }
    int Width() const override;
    int Height() const override;
    void SetDrawingEnabled(bool enabled) override { drawing_ = enabled; }
    bool DrawingEnabled() const override { return drawing_; }

    void BeginFrame(Color clear) override;
    void EndFrame() override;

    void FillRect(const RectF& rect, Color color) override;
    void FillTriangles(std::span<const glm::vec2> points, Color color) override;
    void DrawTexture(TextureId texture, const RectF& source, const RectF& dest, Color tint,
                     float rotationDegrees) override;
    void DrawTexturedTriangles(TextureId texture, std::span<const TexVertex> vertices, Color tint) override;
    void DrawText(std::string_view text, const RectF& box, const TextStyle& style) override;
    glm::vec2 MeasureText(std::string_view text, const TextStyle& style, float wrapWidth) override;
    FontMetrics GetFontMetrics(float size) override { return fonts_.Metrics(size); }

    void PushClip(const RectF& rect) override;
    void PopClip() override;

    TextureId LoadTexture(const std::string& path) override;
    TextureId LoadTextureFromMemory(const void* data, size_t size, std::string_view nameForLog) override;
    TextureId CreateTextureRgba(int width, int height, const uint8_t* rgba) override;
    TextureInfo GetTextureInfo(TextureId texture) const override;
    void FreeTexture(TextureId texture) override;

    TextureId CreateRenderTarget(int width, int height) override;
    bool SetRenderTarget(TextureId target) override;
    TextureId RenderTarget() const override { return target_id_; }
    void Clear(Color color) override;
    bool ReadTargetPixels(TextureId target, std::vector<uint8_t>& rgba) override;

    bool SaveScreenshot(const std::string& pngPath) override;

    FontLibrary& Fonts() { return fonts_; }

private:
    struct Tex {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        bool target = false;
        SDL_Surface* pixels = nullptr;  // software back end: the image, kept for pre-scaled copies
    };
    // A software back end scales with a slow per-pixel blitter: a scaled copy of a texture's part is made
    // once per (texture, part, size) and then copied unscaled (bounded; dropped with its texture).
    struct ScaledKey {
        TextureId texture;
        int sx, sy, sw, sh, w, h;
        bool operator<(const ScaledKey& o) const {
            return std::tie(texture, sx, sy, sw, sh, w, h) <
                   std::tie(o.texture, o.sx, o.sy, o.sw, o.sh, o.w, o.h);
        }
    };
    SDL_Texture* Scaled(TextureId id, const Tex& tex, const SDL_Rect& src, int w, int h);
    void DropScaled(TextureId id);

    bool Skip() const { return !drawing_ || clipEmpty_; }
    TextureId Adopt(SDL_Surface* surface, std::string_view nameForLog);  // frees the surface
    const Tex* TextTexture(const std::string& line, float size, bool bold);
    void ApplyClip();
    void ClearTextCache();

    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* target_ = nullptr;
    bool headless_ = false;
    bool drawing_ = true;
    FontLibrary fonts_;
    std::map<TextureId, Tex> textures_;
    TextureId lastId_ = 0;
    std::unordered_map<std::string, Tex> textCache_;
    std::vector<RectF> clips_;
    bool clipEmpty_ = false;
    bool software_ = false;
    std::map<ScaledKey, SDL_Texture*> scaled_;
    std::set<SDL_Texture*> opaqueScaled_;
    TextureId target_id_ = 0;  // the render target drawn into; 0: the output
    int targetWidth_ = 0;
    int targetHeight_ = 0;
};

}  // namespace plat
