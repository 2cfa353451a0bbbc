// The shapes every back end shares, made of triangles.
#include "platform/render/Renderer.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace plat {
namespace {

// Limits the radius to half the shorter side, so opposite corner arcs cannot overlap. std::clamp
// needs its upper bound to be at least 0, so callers turn away empty rectangles first.
float ClampRadius(const RectF& r, float radius) {
    return std::clamp(radius, 0.0f, std::min(r.w, r.h) * 0.5f);
}

// Segments per quarter arc, growing with the radius: 4 gives 2, raised to 3; 20 gives 10; 40 gives
// 20, cut to 16. A practically square corner takes one segment.
int ArcSteps(float radius) {
    return radius <= 0.5f ? 1 : std::clamp(static_cast<int>(radius / 2), 3, 16);
}

// Points around a rounded rectangle, counter-clockwise from the top-right corner's arc; always
// 4 * (steps + 1) points, so two outlines with the same steps pair up point by point.
std::vector<glm::vec2> RoundedOutline(const RectF& r, float radius, int steps) {
    radius = ClampRadius(r, radius);
    std::vector<glm::vec2> pts;
    const glm::vec2 centres[4] = {{r.Right() - radius, r.Top() - radius},
                                  {r.x + radius, r.Top() - radius},
                                  {r.x + radius, r.y + radius},
                                  {r.Right() - radius, r.y + radius}};
    for (int c = 0; c < 4; ++c) {
        for (int i = 0; i <= steps; ++i) {
            // Corner c covers the angles from c * 90 to c * 90 + 90 degrees, so corner 1 with 3
            // steps gives 90, 120, 150 and 180. Both ends are included, and at radius 0 a corner's
            // points coincide, which keeps the count the same for pairing.
            const float a = (c * 90.0f + 90.0f * i / steps) * std::numbers::pi_v<float> / 180.0f;
            pts.push_back(centres[c] + radius * glm::vec2(std::cos(a), std::sin(a)));
        }
    }
    return pts;
}

std::vector<glm::vec2> CirclePoints(glm::vec2 c, float radius) {
    // About one segment per pixel of radius, within limits: radius 5 uses 12, 50 uses 50 and 200
    // uses 96.
    const int steps = std::clamp(static_cast<int>(radius), 12, 96);
    std::vector<glm::vec2> pts;
    for (int i = 0; i < steps; ++i) {
        const float a = 2 * std::numbers::pi_v<float> * i / steps;
        pts.push_back(c + radius * glm::vec2(std::cos(a), std::sin(a)));
    }
    return pts;
}

// Triangles of a closed band of the given thickness inside the outline (a convex shape).
void FillBand(Renderer& r, const std::vector<glm::vec2>& outer, glm::vec2 centre, float thickness,
              Color color) {
    std::vector<glm::vec2> tris;
    const size_t n = outer.size();
    std::vector<glm::vec2> inner(n);
    for (size_t i = 0; i < n; ++i) {
        const glm::vec2 d = centre - outer[i];
        const float len = std::sqrt(d.x * d.x + d.y * d.y);
        // Moves each point towards the centre by the thickness. Where the thickness reaches the
        // centre, the point stops there instead of crossing to the far side, so the band becomes a
        // full disc; this also avoids dividing by a zero length.
        inner[i] = len > thickness ? outer[i] + d * (thickness / len) : centre;
    }
    for (size_t i = 0; i < n; ++i) {
        // The modulo joins the last point to the first and closes the ring.
        const size_t j = (i + 1) % n;
        tris.insert(tris.end(), {outer[i], outer[j], inner[j], outer[i], inner[j], inner[i]});
    }
    r.FillTriangles(tris, color);
}

}  // namespace

void Renderer::FillConvexPolygon(std::span<const glm::vec2> points, Color color) {
    if (points.size() < 3) return;
    std::vector<glm::vec2> tris;
    // A fan from the first point: n points give n - 2 triangles, so a square becomes (0, 1, 2) and
    // (0, 2, 3). A concave outline would be filled wrongly.
    for (size_t i = 1; i + 1 < points.size(); ++i)
        tris.insert(tris.end(), {points[0], points[i], points[i + 1]});
    FillTriangles(tris, color);
}

void Renderer::DrawRect(const RectF& r, Color color, float t) {
    // Opposite edges may meet but not cross: on a 10 by 4 rectangle a thickness of 3 becomes 2,
    // and the top and bottom strips then cover everything.
    t = std::min({t, r.w * 0.5f, r.h * 0.5f});
    if (t <= 0) return;
    FillRect({r.x, r.Top() - t, r.w, t}, color);
    FillRect({r.x, r.y, r.w, t}, color);
    // The side strips leave out the corners that the top and bottom strips already cover, so a
    // translucent colour is not blended twice there.
    FillRect({r.x, r.y + t, t, r.h - 2 * t}, color);
    FillRect({r.Right() - t, r.y + t, t, r.h - 2 * t}, color);
}

void Renderer::FillRoundedRect(const RectF& r, float radius, Color color) {
    if (r.Empty()) return;
    const auto pts = RoundedOutline(r, radius, ArcSteps(ClampRadius(r, radius)));
    FillConvexPolygon(pts, color);
}

void Renderer::DrawRoundedRect(const RectF& r, float radius, Color color, float thickness) {
    if (r.Empty() || thickness <= 0) return;
    radius = ClampRadius(r, radius);
    const int steps = ArcSteps(radius);
    const auto outer = RoundedOutline(r, radius, steps);
    const float t = std::min({thickness, r.w * 0.5f, r.h * 0.5f});
    const RectF in{r.x + t, r.y + t, r.w - 2 * t, r.h - 2 * t};
    // The border has used up the whole width or height, leaving no hole, so the outer shape is
    // filled instead.
    if (in.Empty()) {
        FillConvexPolygon(outer, color);
        return;
    }
    // The inner outline has the radius reduced by the thickness, so the band is even all round.
    const auto inner = RoundedOutline(in, std::max(0.0f, radius - t), steps);
    std::vector<glm::vec2> tris;
    const size_t n = outer.size();
    for (size_t i = 0; i < n; ++i) {
        const size_t j = (i + 1) % n;
        // Two triangles fill the quad between matching outer and inner edges. Indexing inner by
        // outer's positions relies on both outlines having been built with the same steps.
        tris.insert(tris.end(), {outer[i], outer[j], inner[j], outer[i], inner[j], inner[i]});
    }
    FillTriangles(tris, color);
}

void Renderer::DrawLine(glm::vec2 a, glm::vec2 b, Color color, float thickness) {
    const glm::vec2 d = b - a;
    const float len = std::sqrt(d.x * d.x + d.y * d.y);
    if (len <= 0 || thickness <= 0) return;
    // Half the thickness along the line's perpendicular. From (0, 0) to (10, 0) with thickness 2,
    // n is (0, 1), so the quad runs from y = -1 to y = 1. The ends are flat and stop exactly at a
    // and b.
    const glm::vec2 n = glm::vec2(-d.y, d.x) * (thickness * 0.5f / len);
    const glm::vec2 tris[6] = {a + n, b + n, b - n, a + n, b - n, a - n};
    FillTriangles(tris, color);
}

void Renderer::FillCircle(glm::vec2 c, float radius, Color color) {
    if (radius <= 0) return;
    const auto pts = CirclePoints(c, radius);
    FillConvexPolygon(pts, color);
}

void Renderer::DrawCircle(glm::vec2 c, float radius, Color color, float thickness) {
    if (radius <= 0 || thickness <= 0) return;
    // The band grows inwards, so the radius is the ring's outer edge.
    FillBand(*this, CirclePoints(c, radius), c, thickness, color);
}

void Renderer::DrawPlaceholder(const RectF& rect, std::string_view name) {
    if (rect.Empty()) return;
    const float radius = std::min(rect.w, rect.h) * 0.15f;
    FillRoundedRect(rect, radius, Color::Bytes(200, 200, 205, 230));
    DrawRoundedRect(rect, radius, Color::Bytes(60, 60, 70, 255),
                    std::max(1.0f, std::min(rect.w, rect.h) * 0.04f));
    if (name.empty()) return;
    const float pad = std::max(2.0f, std::min(rect.w, rect.h) * 0.08f);
    const RectF inner{rect.x + pad, rect.y + pad, rect.w - 2 * pad, rect.h - 2 * pad};
    if (inner.Empty()) return;
    TextStyle style;
    style.color = Color::Bytes(40, 40, 50);
    style.hAlign = HAlign::Center;
    style.vAlign = VAlign::Middle;
    // For a 100 by 50 box the padding is 4, the inner height 42 and the starting size 16.8.
    style.size = std::clamp(inner.h * 0.4f, 6.0f, 28.0f);
    // Shrink until the name fits on one line; a name too long for that even at a small size wraps instead.
    auto fits = [&] {
        // While style.wrap is off the width passed here has no effect, so the full single-line
        // width is compared.
        const glm::vec2 s = MeasureText(name, style, inner.w);
        return s.x <= inner.w && s.y <= inner.h;
    };
    while (style.size > 9.0f && !fits()) style.size = std::max(9.0f, style.size * 0.9f);
    // Wrapping continues from the size already reached and may go down to 6, below the single-line
    // limit of 9.
    if (!fits()) {
        style.wrap = true;
        while (style.size > 6.0f && !fits()) style.size = std::max(6.0f, style.size * 0.9f);
    }
    // Even at the smallest size the name may overflow, and the clip cuts it at the box.
    PushClip(rect);
    DrawText(name, inner, style);
    PopClip();
}

}  // namespace plat
