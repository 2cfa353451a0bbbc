/*
 * Resolves an image's sprite by name and draws it as a simple, filled, sliced or tiled picture.
 * Draw gets the sprite from a per-image cache and its texture from a cache shared by all images,
 * then picks the path for the image type. Fill shapes are built as triangles in a unit square with
 * the origin at the bottom left and mapped to the screen afterwards. A sprite that can't be found
 * or loaded shows as a placeholder, while an image with no sprite name is filled with plain tint.
 */
#include "platform/ui/Image.hpp"

#include "platform/core/Log.hpp"
#include "platform/ui/Canvas.hpp"

#include <algorithm>
#include <cmath>
#include <map>

namespace plat {

namespace {

// A function-local static exists from its first use, whatever order other statics are initialised
// in.
Image::SpriteResolver& Resolver() {
    static Image::SpriteResolver r;
    return r;
}
// Bumped by every new resolver, so images look their sprite up again (also one that failed before).
int gResolverGeneration = 0;

// The weak pointer keeps the cache from holding an atlas alive, and tells a dead atlas from a new
// one allocated at the same address.
struct AtlasEntry {
    std::weak_ptr<const AssetObject> atlas;
    TextureId texture = 0;
};
// The renderer is part of the key because a texture id is only used with the renderer that loaded
// it.
std::map<std::pair<Renderer*, const AssetObject*>, AtlasEntry>& AtlasTextures() {
    static auto* m = new std::map<std::pair<Renderer*, const AssetObject*>, AtlasEntry>();
    return *m;
}

constexpr float kPi = 3.14159265358979f;

// Where the ray from `c` at `angle` leaves the unit square.
glm::vec2 SquareExit(glm::vec2 c, float angle) {
    const glm::vec2 d(std::cos(angle), std::sin(angle));
    // t ends as the nearest edge the ray heads for: from (0.5, 0.5) at angle 0 it is 0.5, giving
    // (1, 0.5). The 1e-6 cuts matter for pivots on an edge: from (0, 0) straight up, the cosine is
    // a tiny negative number, and without the cut t would become 0 and the exit would collapse
    // onto the pivot.
    float t = 1e30f;
    if (d.x > 1e-6f) t = std::min(t, (1 - c.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, -c.x / d.x);
    if (d.y > 1e-6f) t = std::min(t, (1 - c.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, -c.y / d.y);
    return c + d * t;
}

// A fan from `c` sweeping from `start` by `sweep` radians (negative: clockwise), exact at the square's
// corners.
std::vector<glm::vec2> RadialFan(glm::vec2 c, float start, float sweep) {
    std::vector<float> angles{start};
    const glm::vec2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    std::vector<float> inner;
    for (glm::vec2 k : corners) {
        glm::vec2 v = k - c;
        // A pivot lying on a corner has no direction towards it.
        if (glm::length(v) < 1e-6f) continue;
        float a = std::atan2(v.y, v.x);
        // The corner's angle measured along the sweep from `start`, in [0, 2pi).
        float rel = sweep >= 0 ? a - start : start - a;
        // fmod keeps the sign of its argument, so a full turn is added and reduced again: -pi/2
        // becomes 3pi/2.
        rel = std::fmod(std::fmod(rel, 2 * kPi) + 2 * kPi, 2 * kPi);
        // Corners at the very ends of the sweep are left out, as they would only add empty
        // triangles.
        if (rel > 1e-6f && rel < std::abs(sweep) - 1e-6f) inner.push_back(rel);
    }
    // The corners were visited in a fixed order, but the fan needs them in sweep order.
    std::sort(inner.begin(), inner.end());
    for (float r : inner) angles.push_back(sweep >= 0 ? start + r : start - r);
    angles.push_back(start + sweep);
    std::vector<glm::vec2> tris;
    // Sweeping from the bottom by -pi/2 around the centre passes the corner (0, 0), so the quarter
    // comes out as two triangles: centre, (0.5, 0), (0, 0) and centre, (0, 0), (0, 0.5).
    for (size_t i = 0; i + 1 < angles.size(); ++i) {
        tris.push_back(c);
        tris.push_back(SquareExit(c, angles[i]));
        tris.push_back(SquareExit(c, angles[i + 1]));
    }
    return tris;
}

void Quad(std::vector<glm::vec2>& out, glm::vec2 lo, glm::vec2 hi) {
    out.insert(out.end(),
               {{lo.x, lo.y}, {hi.x, lo.y}, {hi.x, hi.y}, {lo.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}});
}

}  // namespace

std::optional<Sprite> Image::ResolveSprite(const std::string& key) {
    if (key.empty() || !Resolver()) return std::nullopt;
    return Resolver()(key);
}

int Image::ResolverGeneration() {
    return gResolverGeneration;
}

void Image::SetSpriteResolver(SpriteResolver resolver) {
    Resolver() = std::move(resolver);
    ++gResolverGeneration;
}

const std::optional<Sprite>& Image::sprite() {
    // A failed lookup is cached too and retried only after the name or the resolver changes. A
    // sprite that was found stays when the resolver is replaced.
    if (!resolved_ || resolvedName_ != spriteName || (!sprite_ && generation_ != gResolverGeneration)) {
        resolved_ = true;
        generation_ = gResolverGeneration;
        resolvedName_ = spriteName;
        sprite_.reset();
        if (!spriteName.empty() && Resolver()) sprite_ = Resolver()(spriteName);
    }
    return sprite_;
}

void Image::SetSprite(std::optional<Sprite> sprite) {
    sprite_ = std::move(sprite);
    // Name and resolved name are kept equal, so the next sprite() call returns this sprite instead
    // of looking it up. Changing spriteName later drops it.
    spriteName = sprite_ ? sprite_->name : std::string();
    resolvedName_ = spriteName;
    resolved_ = true;
}

void Image::SetFillAmount(float amount) {
    // std::clamp would pass NaN through, hence the separate test.
    fillAmount = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

std::vector<glm::vec2> Image::FillGeometry(FillMethod method, int origin, float amount, bool clockwise) {
    std::vector<glm::vec2> out;
    if (!(amount > 0)) return out;  // also NaN
    amount = std::min(amount, 1.0f);
    switch (method) {
        case FillMethod::Horizontal:
            if (origin == 1)
                Quad(out, {1 - amount, 0}, {1, 1});
            else
                Quad(out, {0, 0}, {amount, 1});
            return out;
        case FillMethod::Vertical:
            if (origin == 1)
                Quad(out, {0, 1 - amount}, {1, 1});
            else
                Quad(out, {0, 0}, {1, amount});
            return out;
        default:
            break;
    }
    // Radial fills: the pivot, and the span of directions it sweeps (counter-clockwise from `lo` to `hi`).
    glm::vec2 c(0.5f, 0.5f);
    float lo = 0, span = 2 * kPi;
    // Wraps any origin into 0 to 3, negative ones included: -1 becomes 3.
    const int o = ((origin % 4) + 4) % 4;
    if (method == FillMethod::Radial90) {
        const glm::vec2 pivots[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        // Each start angle is chosen so that the quarter turn from it points into the square: from
        // pivot (0, 1) it runs from straight down to right.
        const float los[4] = {0, -kPi / 2, kPi, kPi / 2};
        c = pivots[o], lo = los[o], span = kPi / 2;
    } else if (method == FillMethod::Radial180) {
        const glm::vec2 pivots[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
        const float los[4] = {0, -kPi / 2, kPi, kPi / 2};
        c = pivots[o], lo = los[o], span = kPi;
    } else {
        const float starts[4] = {-kPi / 2, 0, kPi / 2, kPi};  // bottom, right, top, left
        lo = starts[o];
        return RadialFan(c, lo, (clockwise ? -1.0f : 1.0f) * span * amount);
    }
    // Clockwise starts at the counter-clockwise end of the span.
    if (clockwise) return RadialFan(c, lo + span, -span * amount);
    return RadialFan(c, lo, span * amount);
}

TextureId AtlasTexture(Renderer& renderer, const AssetPtr& atlas) {
    if (!atlas || atlas->TextureBytes().empty()) return 0;
    auto key = std::make_pair(&renderer, atlas.get());
    auto& cache = AtlasTextures();
    auto it = cache.find(key);
    // The load result is cached whatever it is, so an id of 0 is not retried for this renderer
    // while the atlas lives.
    if (it != cache.end() && !it->second.atlas.expired()) return it->second.texture;
    const std::string& bytes = atlas->TextureBytes();
    TextureId id = renderer.LoadTextureFromMemory(bytes.data(), bytes.size(), atlas->Location());
    cache[key] = AtlasEntry{atlas, id};
    return id;
}

void Image::Draw(Renderer& renderer, const RectF& rect, Color tint) {
    const std::optional<Sprite>& s = sprite();
    if (!spriteName.empty() && !s) {
        renderer.DrawPlaceholder(rect, spriteName);
        return;
    }
    TextureId tex = s ? AtlasTexture(renderer, s->atlas) : 0;
    if (s && !tex) {
        renderer.DrawPlaceholder(rect, s->name);
        return;
    }
    // A simple image turned about z (a wheel, a spinner) is drawn turned: `rect` is then the bounding box of
    // the turned rectangle, so the image's own rectangle is taken about the same centre.
    float degrees = 0;
    RectF box = rect;
    if (type == ImageType::Simple && s) {
        const auto w = rectTransform()->GetWorldCorners();  // bottom-left, top-left, top-right, bottom-right
        const Canvas* c = canvas();
        auto screen = [c](const glm::vec3& p) { return c ? c->WorldToScreen(p) : glm::vec2(p.x, p.y); };
        const glm::vec2 across = screen(w[3]) - screen(w[0]), up = screen(w[1]) - screen(w[0]);
        degrees = std::atan2(across.y, across.x) * 57.29578f;
        if (std::abs(degrees) > 0.01f) {
            // Edge lengths recover the true size: a 100x100 image turned 45 degrees arrives with a
            // rect of about 141x141, and box goes back to 100x100 about the same centre.
            const float bw = std::hypot(across.x, across.y), bh = std::hypot(up.x, up.y);
            box = {rect.x + (rect.w - bw) / 2, rect.y + (rect.h - bh) / 2, bw, bh};
        } else {
            degrees = 0;
        }
    }
    RectF dest = box;
    if (type == ImageType::Simple && preserveAspect && s && s->rect.w > 0 && s->rect.h > 0) {
        // The smaller ratio keeps the whole sprite inside: a 50x50 sprite in a 200x100 box gets k
        // = 2 and is drawn 100x100, centred with 50 pixels free on each side.
        const float k = std::min(box.w / s->rect.w, box.h / s->rect.h);
        dest = {box.x + (box.w - s->rect.w * k) / 2, box.y + (box.h - s->rect.h * k) / 2, s->rect.w * k,
                s->rect.h * k};
    }
    const RectF source =
        s ? RectF{float(s->rect.x), float(s->rect.y), float(s->rect.w), float(s->rect.h)} : RectF{};
    auto toScreen = [&](glm::vec2 u) { return glm::vec2(dest.x + u.x * dest.w, dest.y + u.y * dest.h); };

    if (type == ImageType::Filled) {
        std::vector<glm::vec2> unit = FillGeometry(fillMethod, fillOrigin, fillAmount, fillClockwise);
        if (unit.empty()) return;
        if (!tex) {
            std::vector<glm::vec2> pts;
            for (glm::vec2 u : unit) pts.push_back(toScreen(u));
            renderer.FillTriangles(pts, tint);
            return;
        }
        const TextureInfo info = renderer.GetTextureInfo(tex);
        std::vector<TexVertex> verts;
        for (glm::vec2 u : unit) {
            // The sprite's rows count down from the top while unit y goes up, so v is flipped. The
            // max avoids dividing by a zero texture size.
            glm::vec2 uv((source.x + u.x * source.w) / std::max(1, info.width),
                         (source.y + (1 - u.y) * source.h) / std::max(1, info.height));
            verts.push_back({toScreen(u), uv});
        }
        renderer.DrawTexturedTriangles(tex, verts, tint);
        return;
    }
    if (!tex) {
        renderer.FillRect(dest, tint);
        return;
    }
    // Borders are left, bottom, right, top in x, y, z, w. With all of them zero the image falls
    // through to the plain stretched draw.
    if (type == ImageType::Sliced && (border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0)) {
        // Columns and rows of the nine patches, in sprite pixels (source, top-left origin) and on screen.
        const float sx[4] = {source.x, source.x + border.x, source.x + source.w - border.z,
                             source.x + source.w};
        const float sy[4] = {source.y + source.h, source.y + source.h - border.y, source.y + border.w,
                             source.y};
        // Borders are held to half the rect so opposite ones can't overlap: at width 30, borders
        // of 20 shrink to 15 each and the empty middle column is skipped below.
        const float bl = std::min(border.x, rect.w / 2), br = std::min(border.z, rect.w / 2);
        const float bb = std::min(border.y, rect.h / 2), bt = std::min(border.w, rect.h / 2);
        const float dx[4] = {rect.x, rect.x + bl, rect.x + rect.w - br, rect.x + rect.w};
        const float dy[4] = {rect.y, rect.y + bb, rect.y + rect.h - bt, rect.y + rect.h};
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) {
                RectF src{sx[i], sy[j + 1], sx[i + 1] - sx[i], sy[j] - sy[j + 1]};
                RectF dst{dx[i], dy[j], dx[i + 1] - dx[i], dy[j + 1] - dy[j]};
                if (src.w > 0 && src.h > 0 && dst.w > 0 && dst.h > 0)
                    renderer.DrawTexture(tex, src, dst, tint);
            }
        }
        return;
    }
    // The size check also guards the loops, which would never advance with a zero step. Tiles are
    // drawn whole from the bottom left, and the clip cuts those that overhang.
    if (type == ImageType::Tiled && source.w > 0 && source.h > 0) {
        renderer.PushClip(rect);
        for (float y = rect.y; y < rect.y + rect.h; y += source.h) {
            for (float x = rect.x; x < rect.x + rect.w; x += source.w) {
                renderer.DrawTexture(tex, source, RectF{x, y, source.w, source.h}, tint);
            }
        }
        renderer.PopClip();
        return;
    }
    renderer.DrawTexture(tex, source, dest, tint, degrees);
}

}  // namespace plat
