#pragma once
// Drawing of the world through cameras, before the UI (UIDraw draws the world-space canvases and then the
// screen canvases over it). Each drawn frame:
// 1. every enabled camera with a target texture draws into that texture (cleared to its background colour);
// 2. the main camera (Camera::main()), unless it has a target texture, draws onto the output.
// A camera's picture holds the flat quads first (lying on the ground: segment grounds, cell tiles, flat
// sprites), by sortingOrder and then far to near, then the upright quads (billboards) far to near, so that
// nearer units cover farther ones. The quads come from every active SpriteRenderer and from the sources the
// game adds (AddSource), which append quads for the camera being drawn. Quads wholly off the picture or
// behind the camera are skipped; consecutive quads of one atlas texture and tint go out as one batch.
// Main thread only.
#include "platform/assets/AssetObject.hpp"
#include "platform/render/CameraSetup.hpp"
#include "platform/render/Color.hpp"
#include "platform/render/Renderer.hpp"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <functional>
#include <string_view>
#include <vector>

namespace plat {

class Camera;
class SpriteRenderer;

struct WorldQuad {
    const Sprite* sprite = nullptr;  // nullptr: the placeholder named `name`
    std::string_view name;
    glm::vec3 corners[4];  // bottom-left, bottom-right, top-right, top-left of the picture
    glm::vec3 anchor{0};   // the point it sorts by: a flat quad's centre, a billboard's foot
    Color color = Color::White();
    bool flat = false;
    int order = 0;
    float depth = 0;  // distance in front of the camera (set by the draw)
};

// The quads of one camera's picture. Sprites and names must outlive the frame's draw.
class WorldDrawList {
public:
    explicit WorldDrawList(const CameraSetup& camera) : camera_(camera) {}
    const CameraSetup& camera() const { return camera_; }
    // A quad lying on the plane y = centre.y: width along x, depth along z.
    void AddFlat(const Sprite* sprite, std::string_view name, glm::vec3 centre, glm::vec2 size, Color color,
                 int order = 0);
    // An upright quad facing the camera with `pivot` (0..1 of the picture) at `anchor`.
    void AddBillboard(const Sprite* sprite, std::string_view name, glm::vec3 anchor, glm::vec2 size,
                      glm::vec2 pivot, Color color, int order = 0, bool flipX = false);
    void Add(const WorldQuad& quad) { quads_.push_back(quad); }
    std::vector<WorldQuad>& quads() { return quads_; }

private:
    CameraSetup camera_;
    std::vector<WorldQuad> quads_;
};

class WorldDraw {
public:
    static constexpr int kDrawOrder = 0;
    using Source = std::function<void(WorldDrawList&)>;

    // Adds the world to the render loop's drawers (idempotent).
    static void Install();
    static int AddSource(Source source);
    static void RemoveSource(int id);

    // Draws every camera as described above.
    static void DrawWorld(Renderer& renderer);
    // Draws one camera's picture onto the renderer's current target, `size` pixels large.
    static void DrawCamera(Renderer& renderer, const CameraSetup& camera, glm::vec2 size);
    // Quads drawn in the last camera picture (after culling), for tests and benchmarks.
    static int LastDrawnQuads();

    // SpriteRenderers announce themselves while active.
    static void Track(SpriteRenderer* sprite);
    static void Untrack(SpriteRenderer* sprite);

    static void ResetForTests();
};

}  // namespace plat
