/*
 * Turns sprites and the output of source callbacks into world-space quads, then projects, sorts
 * and paints them for one camera at a time. Install hooks DrawWorld into the render loop;
 * DrawWorld chooses the target and clears it, and DrawCamera fills a fresh WorldDrawList from the
 * tracked sprites and then the sources before it culls and draws. Registrations, scratch buffers
 * and the last quad count live in one static DrawState that all cameras share, so the count
 * describes only the latest picture.
 */
#include "platform/ui/WorldDraw.hpp"

#include "platform/render/RenderLoop.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/Camera.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/SpriteRenderer.hpp"

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace plat {
namespace {

struct SourceEntry {
    int id;
    WorldDraw::Source fn;
};

struct DrawState {
    int drawer = -1;
    std::vector<SourceEntry> sources;
    // Ids start at 1 and go on rising through ResetForTests, so a stale id cannot remove a newer
    // source.
    int lastId = 0;
    std::vector<SpriteRenderer*> sprites;
    int lastDrawn = 0;
    // Reused between frames so a frame allocates nothing once warm.
    std::vector<TexVertex> batch;
    // Indices into the list's quads that survived culling; sorting these avoids moving whole
    // quads.
    std::vector<int> orderIndex;
};

DrawState& State() {
    static DrawState s;
    return s;
}

}  // namespace

void WorldDrawList::AddFlat(const Sprite* sprite, std::string_view name, glm::vec3 c, glm::vec2 size,
                            Color color, int order) {
    // Size.y is the extent along z here, since the quad has no height.
    const float hx = size.x * 0.5f, hz = size.y * 0.5f;
    WorldQuad q;
    q.sprite = sprite;
    q.name = name;
    // Seen from the camera (looking along +z), the picture's bottom is its near edge.
    q.corners[0] = {c.x - hx, c.y, c.z - hz};
    q.corners[1] = {c.x + hx, c.y, c.z - hz};
    q.corners[2] = {c.x + hx, c.y, c.z + hz};
    q.corners[3] = {c.x - hx, c.y, c.z + hz};
    q.anchor = c;
    q.color = color;
    q.flat = true;
    q.order = order;
    quads_.push_back(q);
}

void WorldDrawList::AddBillboard(const Sprite* sprite, std::string_view name, glm::vec3 anchor,
                                 glm::vec2 size, glm::vec2 pivot, Color color, int order, bool flipX) {
    // The camera's own right and up axes keep the quad parallel to the picture plane however the
    // camera is turned.
    glm::vec3 right = camera_.rotation * glm::vec3(1, 0, 0);
    const glm::vec3 up = camera_.rotation * glm::vec3(0, 1, 0);
    // Steps back from the anchor to the bottom-left corner: a pivot of (0.5, 0) with size (2, 3)
    // starts one unit to the left, so the anchor is the middle of the bottom edge.
    const glm::vec3 origin = anchor - right * (pivot.x * size.x) - up * (pivot.y * size.y);
    WorldQuad q;
    q.sprite = sprite;
    q.name = name;
    q.corners[0] = origin;
    q.corners[1] = origin + right * size.x;
    q.corners[2] = origin + right * size.x + up * size.y;
    q.corners[3] = origin + up * size.y;
    // Swapping left and right corners mirrors the picture in place. It also makes the upright test
    // in DrawCamera fail, so such a quad is drawn as triangles.
    if (flipX) {
        std::swap(q.corners[0], q.corners[1]);
        std::swap(q.corners[2], q.corners[3]);
    }
    q.anchor = anchor;
    q.color = color;
    q.order = order;
    quads_.push_back(q);
}

void WorldDraw::Install() {
    DrawState& s = State();
    if (s.drawer >= 0) return;
    s.drawer = RenderLoop::AddDrawer(kDrawOrder, [](Renderer& r) { DrawWorld(r); });
}

int WorldDraw::AddSource(Source source) {
    DrawState& s = State();
    s.sources.push_back({++s.lastId, std::move(source)});
    return s.lastId;
}

void WorldDraw::RemoveSource(int id) {
    std::erase_if(State().sources, [id](const SourceEntry& e) { return e.id == id; });
}

void WorldDraw::Track(SpriteRenderer* sprite) {
    auto& v = State().sprites;
    // The search makes repeated tracking harmless: a sprite listed twice would be drawn twice.
    if (std::find(v.begin(), v.end(), sprite) == v.end()) v.push_back(sprite);
}

void WorldDraw::Untrack(SpriteRenderer* sprite) {
    std::erase(State().sprites, sprite);
}

int WorldDraw::LastDrawnQuads() {
    return State().lastDrawn;
}

// Tracked sprites stay in the list, as they are removed only through Untrack. Install can add the
// drawer again afterwards.
void WorldDraw::ResetForTests() {
    DrawState& s = State();
    if (s.drawer >= 0) RenderLoop::RemoveDrawer(s.drawer);
    s.drawer = -1;
    s.sources.clear();
    s.lastDrawn = 0;
}

void WorldDraw::DrawWorld(Renderer& renderer) {
    // Remembered so that each texture camera can hand the output back, which the main camera then
    // draws on.
    const TextureId output = renderer.RenderTarget();
    for (Camera* c : GameObject::FindObjectsOfType<Camera>()) {
        if (!c->isActiveAndEnabled() || !c->targetTexture) continue;
        // Tested before Clear; otherwise a failed switch would wipe whatever target is current.
        if (!renderer.SetRenderTarget(c->targetTexture)) continue;
        renderer.Clear(c->backgroundColor);
        DrawCamera(renderer, c->Setup(), {float(renderer.Width()), float(renderer.Height())});
        renderer.SetRenderTarget(output);
    }
    Camera* main = Camera::main();
    if (!main || main->targetTexture) return;
    renderer.Clear(main->backgroundColor);
    DrawCamera(renderer, main->Setup(), {float(renderer.Width()), float(renderer.Height())});
}

void WorldDraw::DrawCamera(Renderer& renderer, const CameraSetup& camera, glm::vec2 size) {
    DrawState& s = State();
    WorldDrawList list(camera);
    list.quads().reserve(s.sprites.size() + 512);
    // Loops over a copy, so a Track or Untrack during the loop cannot invalidate the iterators.
    for (SpriteRenderer* sr : std::vector<SpriteRenderer*>(s.sprites)) {
        if (!sr->isActiveAndEnabled()) continue;
        Transform* t = sr->transform();
        const glm::vec3 scale = t->lossyScale();
        const bool flat = sr->mode == SpriteMode::Flat;
        // Absolute values make a negative scale change the size but not mirror the picture. A flat
        // sprite takes its second extent from the z scale because it lies along z.
        const glm::vec2 sz(sr->size.x * std::abs(scale.x), sr->size.y * std::abs(flat ? scale.z : scale.y));
        const std::optional<Sprite>& sp = sr->sprite();
        const Sprite* sprite = sp ? &*sp : nullptr;
        const glm::vec3 p = t->position();
        if (flat) {
            // AddFlat wants the centre, so the pivot becomes a shift: pivot.x = 0 with width 2
            // moves the centre by +1 and leaves the left edge at the object's position.
            list.AddFlat(sprite, sr->spriteName,
                         p + glm::vec3((0.5f - sr->pivot.x) * sz.x, 0, (0.5f - sr->pivot.y) * sz.y), sz,
                         sr->color, sr->sortingOrder);
        } else {
            list.AddBillboard(sprite, sr->spriteName, p, sz, sr->pivot, sr->color, sr->sortingOrder,
                              sr->flipX);
        }
    }
    // A copy again, since a source may add or remove sources while it runs. An added one first
    // runs for the next picture, and one removed meanwhile still runs in this one.
    for (const SourceEntry& src : std::vector<SourceEntry>(s.sources))
        if (src.fn) src.fn(list);

    const float aspect = size.y > 0 ? size.x / size.y : 1;
    const glm::mat4 view = CameraView(camera);
    const glm::mat4 viewProj = CameraProjection(camera, aspect) * view;
    std::vector<WorldQuad>& quads = list.quads();
    std::vector<int>& order = s.orderIndex;
    order.clear();
    // Project: screen corners are written back into corners[i].x/y (z keeps the clip w) for the draw below.
    struct Screen {
        glm::vec2 p[4];
    };
    // Parallel to quads and using the same indices, so the corners themselves stay in world space.
    std::vector<Screen> screen(quads.size());
    for (size_t i = 0; i < quads.size(); ++i) {
        WorldQuad& q = quads[i];
        bool behind = false;
        float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
        for (int k = 0; k < 4; ++k) {
            const glm::vec4 clip = viewProj * glm::vec4(q.corners[k], 1);
            // View space looks along -z, so the negated z is the distance in front of the camera.
            const float depth = -(view * glm::vec4(q.corners[k], 1)).z;
            // One corner outside the near and far limits drops the whole quad; nothing is cut at
            // the planes. The test on w also guards the division below.
            if (depth < camera.nearClip || depth > camera.farClip || clip.w <= 1e-6f) {
                behind = true;
                break;
            }
            // Maps -1..1 to pixels: 0.5 on a picture 800 wide becomes 600.
            const glm::vec2 sp((clip.x / clip.w + 1) * 0.5f * size.x, (clip.y / clip.w + 1) * 0.5f * size.y);
            screen[i].p[k] = sp;
            minX = std::min(minX, sp.x);
            maxX = std::max(maxX, sp.x);
            minY = std::min(minY, sp.y);
            maxY = std::max(maxY, sp.y);
        }
        // Compares the bounding box with the picture, so a quad that is partly visible is kept
        // whole.
        if (behind || maxX < 0 || maxY < 0 || minX > size.x || minY > size.y) continue;
        q.depth = -(view * glm::vec4(q.anchor, 1)).z;
        order.push_back(static_cast<int>(i));
    }
    // Among billboards, depth 10 is painted before depth 4 whatever their order values, which only
    // settle equal depths. Full ties keep insertion order, so sprites come before quads from
    // sources.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const WorldQuad& x = quads[a];
        const WorldQuad& y = quads[b];
        if (x.flat != y.flat) return x.flat;  // the ground first
        if (x.flat && x.order != y.order) return x.order < y.order;
        if (x.depth != y.depth) return x.depth > y.depth;  // far to near
        return x.order < y.order;
    });
    s.lastDrawn = static_cast<int>(order.size());

    std::vector<TexVertex>& batch = s.batch;
    batch.clear();
    TextureId batchTexture = 0;
    Color batchTint = Color::White();
    auto flush = [&] {
        if (!batch.empty() && batchTexture) renderer.DrawTexturedTriangles(batchTexture, batch, batchTint);
        batch.clear();
    };
    for (int i : order) {
        const WorldQuad& q = quads[i];
        const Screen& sc = screen[i];
        const TextureId tex = q.sprite ? AtlasTexture(renderer, q.sprite->atlas) : 0;
        if (!tex) {
            // Pending triangles must go out before anything drawn directly, or they would cover
            // quads that sort after them.
            flush();
            float minX = sc.p[0].x, maxX = sc.p[0].x, minY = sc.p[0].y, maxY = sc.p[0].y;
            for (const glm::vec2& p : sc.p) {
                minX = std::min(minX, p.x);
                maxX = std::max(maxX, p.x);
                minY = std::min(minY, p.y);
                maxY = std::max(maxY, p.y);
            }
            renderer.DrawPlaceholder({minX, minY, maxX - minX, maxY - minY}, q.name);
            continue;
        }
        // One draw call takes a single texture and tint, so a change of either closes the batch.
        if (tex != batchTexture || !(q.color == batchTint)) {
            flush();
            batchTexture = tex;
            batchTint = q.color;
        }
        const SpriteRect& r = q.sprite->rect;
        // A quad that lands as an upright, unmirrored rectangle (billboards, and ground quads under a camera
        // that only pitches) is a plain scaled copy: cheaper than triangles for the software back end, and
        // exact.
        const bool upright =
            std::abs(sc.p[0].y - sc.p[1].y) < 0.5f && std::abs(sc.p[2].y - sc.p[3].y) < 0.5f &&
            std::abs(sc.p[0].x - sc.p[3].x) < 0.5f && std::abs(sc.p[1].x - sc.p[2].x) < 0.5f &&
            sc.p[1].x > sc.p[0].x && sc.p[3].y > sc.p[0].y;
        if (upright) {
            flush();
            const RectF source{float(r.x), float(r.y), float(r.w), float(r.h)};
            renderer.DrawTexture(
                tex, source, {sc.p[0].x, sc.p[0].y, sc.p[1].x - sc.p[0].x, sc.p[3].y - sc.p[0].y}, q.color);
            continue;
        }
        const TextureInfo info = renderer.GetTextureInfo(tex);
        // The minimum of 1 avoids a division by zero when the texture reports no size.
        const float tw = static_cast<float>(std::max(1, info.width)),
                    th = static_cast<float>(std::max(1, info.height));
        // Pixels to texture fractions: x = 64 and w = 32 in a texture 256 wide give 0.25 to 0.375.
        // The bottom corners take v1, as v grows downwards in the atlas.
        const float u0 = r.x / tw, u1 = (r.x + r.w) / tw, v0 = r.y / th, v1 = (r.y + r.h) / th;
        const TexVertex bl{sc.p[0], {u0, v1}}, br{sc.p[1], {u1, v1}}, tr{sc.p[2], {u1, v0}},
            tl{sc.p[3], {u0, v0}};
        // Two triangles that share the diagonal from bottom-left to top-right.
        batch.insert(batch.end(), {bl, br, tr, bl, tr, tl});
    }
    flush();
}

}  // namespace plat
