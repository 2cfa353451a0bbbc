/*
 * Paints a colour over a rectangle while leaving a round-cornered hole with a soft edge, and
 * answers whether a point lies under that colour. Draw and Covers both get the hole from Hole,
 * which reads the material on each call, so neither keeps a copy that could go stale. The hole is
 * not cut out of a finished fill: FillAround lays strips and corner pieces around it, once for
 * each band of the soft edge and once more for the rest.
 */
#include "guide/GuideMaskImage.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace ore::Lintor {

namespace {

constexpr float kPi = 3.14159265358979f;

// The quarter arc of a corner as a fan from the rectangle's corner point, filling what lies outside the arc.
void CornerFan(plat::Renderer& r, glm::vec2 corner, glm::vec2 centre, float radius, float from,
               plat::Color c) {
    constexpr int kSegments = 10;
    std::vector<glm::vec2> tris;
    for (int k = 0; k < kSegments; ++k) {
        // Ten steps of 9 degrees make up the quarter. The product is formed in float before the
        // division, so the integer k and kSegments never truncate to 0.
        const float a0 = from + kPi / 2 * k / kSegments, a1 = from + kPi / 2 * (k + 1) / kSegments;
        tris.push_back(corner);
        tris.push_back(centre + radius * glm::vec2(std::cos(a0), std::sin(a0)));
        tris.push_back(centre + radius * glm::vec2(std::cos(a1), std::sin(a1)));
    }
    r.FillTriangles(tris, c);
}

// Fills `area` except the rounded rectangle `hole`.
void FillAround(plat::Renderer& r, const plat::RectF& area, const plat::RectF& hole, float radius,
                plat::Color c) {
    const float l = hole.Left(), b = hole.Bottom(), rt = hole.Right(), t = hole.Top();
    // The strips below and above take the full width and the side strips only the hole's height,
    // so they don't overlap and a translucent colour isn't laid twice.
    r.FillRect({area.x, area.y, area.w, std::max(0.0f, b - area.y)}, c);
    r.FillRect({area.x, t, area.w, std::max(0.0f, area.Top() - t)}, c);
    r.FillRect({area.x, b, std::max(0.0f, l - area.x), hole.h}, c);
    r.FillRect({rt, b, std::max(0.0f, area.Right() - rt), hole.h}, c);
    // At half the shorter side the four arcs meet, which turns a square hole into a circle; a
    // larger radius would make them cross.
    radius = std::clamp(radius, 0.0f, std::min(hole.w, hole.h) / 2);
    if (radius <= 0) return;
    CornerFan(r, {l, b}, {l + radius, b + radius}, radius, kPi, c);
    CornerFan(r, {rt, b}, {rt - radius, b + radius}, radius, 1.5f * kPi, c);
    CornerFan(r, {rt, t}, {rt - radius, t - radius}, radius, 0, c);
    CornerFan(r, {l, t}, {l + radius, t - radius}, radius, 0.5f * kPi, c);
}

int Id(const char* name) {
    return plat::Material::PropertyToID(name);
}

}  // namespace

plat::RectF GuideMaskImage::Hole(const plat::Material& m, float& cornerRadius, float screenHeight) {
    const glm::vec4 centre = m.GetVector(Id("_GuideCenter"));
    const bool circle = m.GetFloat(Id("_GuideShape")) >= 0.5f;
    const float radius = m.GetFloat(Id("_GuideRadius"));
    const float y = m.GetFloat(Id("_YFlip"), 1) >= 0.5f ? centre.y : screenHeight - centre.y;
    // A circle is described as a square of side 2 * radius whose corner radius is that same
    // radius, so the callers need no separate circle case.
    glm::vec2 size = circle ? glm::vec2(2 * radius) : glm::vec2(m.GetVector(Id("_GuideSize")));
    cornerRadius = radius;
    if (size.x <= 0 || size.y <= 0) return {};
    return {centre.x - size.x / 2, y - size.y / 2, size.x, size.y};
}

bool GuideMaskImage::Covers(float x, float y) const {
    if (!material) return true;
    float radius = 0;
    const plat::RectF hole = Hole(*material, radius, ScreenRect().h);
    if (hole.Empty() || !hole.Contains(x, y)) return true;
    radius = std::clamp(radius, 0.0f, std::min(hole.w, hole.h) / 2);
    // Clamping gives the nearest point of the hole shrunk by the radius. With a hole from 0 to 100
    // and radius 20, (2, 2) clamps to (20, 20), about 25.5 away, and is covered; (2, 50) clamps to
    // (20, 50), 18 away, and is open.
    const float cx = std::clamp(x, hole.Left() + radius, hole.Right() - radius);
    const float cy = std::clamp(y, hole.Bottom() + radius, hole.Top() - radius);
    return std::hypot(x - cx, y - cy) > radius;
}

void GuideMaskImage::Draw(plat::Renderer& renderer, const plat::RectF& rect, plat::Color tint) {
    float radius = 0;
    const plat::RectF hole = material ? Hole(*material, radius, rect.h) : plat::RectF{};
    if (hole.Empty()) {
        renderer.FillRect(rect, tint);
        return;
    }
    // A soft edge: a few bands of rising strength outside the hole, then the full colour.
    const float feather = std::max(0.0f, material->GetFloat(Id("_Feather")));
    // A feather of 8 gives bands 2 wide, starting 0, 2, 4 and 6 outside the hole, with 1/5 to 4/5
    // of the tint's alpha; the full tint begins at 8.
    const int bands = feather > 0 ? 4 : 0;
    const float step = bands ? feather / bands : 0;
    for (int k = 0; k < bands; ++k) {
        const float grow = step * k;
        const plat::RectF inner{hole.x - grow, hole.y - grow, hole.w + 2 * grow, hole.h + 2 * grow};
        const plat::RectF outer{inner.x - step, inner.y - step, inner.w + 2 * step, inner.h + 2 * step};
        plat::Color c = tint.WithAlpha(tint.a * (k + 1) / (bands + 1));
        // The band between inner and outer: fill outer-minus-inner with the band's alpha.
        renderer.PushClip(outer);
        FillAround(renderer, outer, inner, radius + grow, c);
        renderer.PopClip();
    }
    const float grown = step * bands;
    FillAround(renderer, rect, {hole.x - grown, hole.y - grown, hole.w + 2 * grown, hole.h + 2 * grown},
               radius + grown, tint);
}

}  // namespace ore::Lintor
