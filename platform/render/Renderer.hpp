#pragma once
// The one drawing interface of the program. Two back ends: a window (CreateWindowRenderer) and headless
// (CreateHeadlessRenderer), which draws nothing unless drawing is switched on, and then draws into an
// off-screen surface that SaveScreenshot writes as a PNG.
//
// Coordinates are output pixels with the origin at the bottom-left corner and y growing upwards, the same
// space as UI positions and pointer events. Draw calls are only valid between BeginFrame and EndFrame and
// are painted in call order (later on top). Everything runs on the main thread.
//
// Textures are owned by the renderer and named by TextureId (0 = none); loading never throws: a failure logs
// an error and gives 0, and drawing texture 0 draws nothing (callers show DrawPlaceholder instead).
#include "platform/render/Color.hpp"
#include "platform/render/RectF.hpp"
#include "platform/render/TextStyle.hpp"

#include <glm/vec2.hpp>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

using TextureId = uint32_t;

struct TextureInfo {
    int width = 0;  // pixels; 0 for an unknown texture
    int height = 0;
};

// A vertex of a textured triangle: position in output pixels (bottom-left origin), uv over the whole texture
// with (0, 0) at the image's top-left corner and (1, 1) at its bottom-right.
struct TexVertex {
    glm::vec2 position;
    glm::vec2 uv;
};

class Renderer {
public:
    virtual ~Renderer() = default;

    virtual bool IsHeadless() const = 0;
    // Output size in pixels.
    virtual int Width() const = 0;
    virtual int Height() const = 0;

    // Headless renderers start with drawing off (every draw call returns at once); window renderers with it
    // on. Text measuring and texture loading work either way.
    virtual void SetDrawingEnabled(bool enabled) = 0;
    virtual bool DrawingEnabled() const = 0;

    // Starts a frame cleared to the colour; EndFrame shows it (window) or keeps it for SaveScreenshot.
    virtual void BeginFrame(Color clear) = 0;
    virtual void EndFrame() = 0;

    // --- primitives (the back end's part) ---
    virtual void FillRect(const RectF& rect, Color color) = 0;
    // Every three points make one filled triangle.
    virtual void FillTriangles(std::span<const glm::vec2> points, Color color) = 0;
    // Draws `source` (texture pixels, origin at the image's top-left; an empty rect means the whole texture)
    // stretched over `dest`, multiplied by `tint` (alpha included), rotated by `rotationDegrees`
    // counter-clockwise about the centre of `dest`.
    virtual void DrawTexture(TextureId texture, const RectF& source, const RectF& dest,
                             Color tint = Color::White(), float rotationDegrees = 0) = 0;
    // Every three vertices make one textured triangle (for fills, slices and shaped sprites).
    virtual void DrawTexturedTriangles(TextureId texture, std::span<const TexVertex> vertices,
                                       Color tint = Color::White()) = 0;
    // Draws UTF-8 text laid out in `box` by the style's alignment (wrapping at the box width when the style
    // wraps). Text may overflow the box; push a clip to cut it.
    virtual void DrawText(std::string_view text, const RectF& box, const TextStyle& style) = 0;
    // The size the text takes: widest line by the height of all lines. With wrapWidth > 0 and style.wrap,
    // lines wrap at that width.
    virtual glm::vec2 MeasureText(std::string_view text, const TextStyle& style, float wrapWidth = 0) = 0;
    virtual FontMetrics GetFontMetrics(float size) = 0;

    // Clips: drawing is limited to the intersection of every pushed rectangle until it is popped.
    virtual void PushClip(const RectF& rect) = 0;
    virtual void PopClip() = 0;

    // --- textures ---
    virtual TextureId LoadTexture(const std::string& path) = 0;
    virtual TextureId LoadTextureFromMemory(const void* data, size_t size, std::string_view nameForLog) = 0;
    // Straight (not premultiplied) RGBA bytes, rows from the top.
    virtual TextureId CreateTextureRgba(int width, int height, const uint8_t* rgba) = 0;
    virtual TextureInfo GetTextureInfo(TextureId texture) const = 0;
    virtual void FreeTexture(TextureId texture) = 0;

    // --- render targets ---
    // A texture that can be drawn into (cleared to transparent); 0 (logged) when the back end cannot make
    // one. It is drawn like any other texture and freed with FreeTexture.
    virtual TextureId CreateRenderTarget(int width, int height) = 0;
    // Sends the following draw calls into `target` (0: the output again). While a target is set, Width and
    // Height are its size and coordinates are its pixels (bottom-left origin); clips are dropped on a switch.
    // False (logged) for a texture that is not a render target; the current target stays then.
    virtual bool SetRenderTarget(TextureId target) = 0;
    virtual TextureId RenderTarget() const = 0;
    // Fills the current target (or the output) with the colour, alpha included.
    virtual void Clear(Color color) = 0;
    // Reads a render target's pixels as straight RGBA rows from the top; false for anything else.
    virtual bool ReadTargetPixels(TextureId target, std::vector<uint8_t>& rgba) = 0;

    // Writes the frame as a PNG; false (logged) on failure. Headless: the last frame drawn, at any time. A
    // window shows its frame at EndFrame and keeps no copy, so call it before EndFrame there.
    virtual bool SaveScreenshot(const std::string& pngPath) = 0;

    // --- shapes built on the primitives ---
    void DrawRect(const RectF& rect, Color color, float thickness = 1);
    void FillRoundedRect(const RectF& rect, float radius, Color color);
    void DrawRoundedRect(const RectF& rect, float radius, Color color, float thickness = 1);
    void DrawLine(glm::vec2 from, glm::vec2 to, Color color, float thickness = 1);
    void FillCircle(glm::vec2 centre, float radius, Color color);
    void DrawCircle(glm::vec2 centre, float radius, Color color, float thickness = 1);
    void FillConvexPolygon(std::span<const glm::vec2> points, Color color);
    // What missing art looks like: a grey rounded box with a dark outline and the sprite's name in it,
    // shrunk to fit.
    void DrawPlaceholder(const RectF& rect, std::string_view name);
};

}  // namespace plat
