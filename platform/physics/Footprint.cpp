#include "platform/physics/Footprint.hpp"

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_distance.h>
#include <box2d/b2_polygon_shape.h>

#include <algorithm>
#include <cmath>

namespace plat {
namespace {

b2Vec2 B2(glm::vec2 v) {
    return {v.x, v.y};
}
glm::vec2 G(b2Vec2 v) {
    return {v.x, v.y};
}
glm::vec2 Ground(glm::vec3 v) {
    return {v.x, v.z};
}
float Cross(glm::vec2 a, glm::vec2 b) {
    return a.x * b.y - a.y * b.x;
}

const b2Transform& Identity() {
    static const b2Transform xf = [] {
        b2Transform t;
        t.SetIdentity();
        return t;
    }();
    return xf;
}

b2DistanceProxy Proxy(const Footprint& f, b2Vec2* buffer) {
    for (int i = 0; i < f.count; ++i) buffer[i] = B2(f.points[size_t(i)]);
    b2DistanceProxy p;
    p.m_vertices = buffer;
    p.m_count = f.count;
    p.m_radius = f.radius;
    return p;
}

// Distance between the cores (radii not subtracted), with the witness points.
b2DistanceOutput CoreDistance(const Footprint& a, const Footprint& b) {
    b2Vec2 bufA[Footprint::kMaxPoints], bufB[Footprint::kMaxPoints];
    b2DistanceInput in;
    in.proxyA = Proxy(a, bufA);
    in.proxyB = Proxy(b, bufB);
    in.transformA = Identity();
    in.transformB = Identity();
    in.useRadii = false;
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput out;
    b2Distance(&out, &cache, &in);
    return out;
}

// A convex counter-clockwise polygon as a Box2D shape (vertices and edge normals filled directly: Box2D's own
// set-up welds close points and adds a skin radius, neither of which a query wants).
void FillPolygon(b2PolygonShape& s, const glm::vec2* pts, int count) {
    s.m_count = count;
    s.m_radius = 0;
    glm::vec2 c(0);
    for (int i = 0; i < count; ++i) {
        glm::vec2 e = pts[(i + 1) % count] - pts[i];
        float len = glm::length(e);
        glm::vec2 n = len > 0 ? glm::vec2(e.y, -e.x) / len : glm::vec2(0);
        s.m_vertices[i] = B2(pts[i]);
        s.m_normals[i] = B2(n);
        c += pts[i];
    }
    s.m_centroid = B2(c / float(count));
}

// The four corners of the straight part of a capsule.
std::array<glm::vec2, 4> CapsuleBody(const Footprint& f) {
    glm::vec2 a = f.points[0], b = f.points[1];
    glm::vec2 d = glm::normalize(b - a);
    glm::vec2 n(-d.y, d.x);
    n *= f.radius;
    return {a - n, b - n, b + n, a + n};
}

bool CircleRay(glm::vec2 c, float r, const b2RayCastInput& in, float& best, glm::vec2& normal) {
    b2CircleShape s;
    s.m_p = B2(c);
    s.m_radius = r;
    b2RayCastOutput out;
    if (!s.RayCast(&out, in, Identity(), 0) || out.fraction >= best) return false;
    best = out.fraction;
    normal = G(out.normal);
    return true;
}

bool PolygonRay(const glm::vec2* pts, int count, const b2RayCastInput& in, float& best, glm::vec2& normal) {
    b2PolygonShape s;
    FillPolygon(s, pts, count);
    b2RayCastOutput out;
    if (!s.RayCast(&out, in, Identity(), 0) || out.fraction >= best) return false;
    best = out.fraction;
    normal = G(out.normal);
    return true;
}

}  // namespace

Footprint Footprint::Circle(glm::vec3 center, float r) {
    Footprint f;
    f.points[0] = Ground(center);
    f.count = 1;
    f.radius = std::abs(r);
    f.yMin = center.y - f.radius;
    f.yMax = center.y + f.radius;
    return f;
}

Footprint Footprint::Box(glm::vec3 center, glm::vec3 hx, glm::vec3 hy, glm::vec3 hz) {
    Footprint f;
    float h = std::abs(hx.y) + std::abs(hy.y) + std::abs(hz.y);
    f.yMin = center.y - h;
    f.yMax = center.y + h;
    glm::vec2 c = Ground(center), ex = Ground(hx), ey = Ground(hy), ez = Ground(hz);
    float scale = glm::length(ex) + glm::length(ez) + glm::length(ey);
    if (glm::length(ey) <= 1e-6f * scale) {
        // Upright (turned about y only): a parallelogram, usually a rectangle.
        float area = Cross(ex, ez);
        if (std::abs(area) <= 1e-9f * scale * scale || scale == 0) {
            // Flat as a line (or a point): a thin capsule keeps every query well defined.
            glm::vec2 half = glm::length(ex) >= glm::length(ez) ? ex : ez;
            f.points = {c - half, c + half};
            f.count = glm::length(half) > 0 ? 2 : 1;
            f.radius = 1e-5f;
            return f;
        }
        if (area < 0) ez = -ez;
        f.points = {c - ex - ez, c + ex - ez, c + ex + ez, c - ex + ez};
        f.count = 4;
        return f;
    }
    // Tilted: the convex hull of the eight corners seen from above (monotone chain, counter-clockwise).
    std::array<glm::vec2, 8> corners;
    int n = 0;
    for (int sx : {-1, 1})
        for (int sy : {-1, 1})
            for (int sz : {-1, 1})
                corners[size_t(n++)] = c + float(sx) * ex + float(sy) * ey + float(sz) * ez;
    std::sort(corners.begin(), corners.end(),
              [](glm::vec2 a, glm::vec2 b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    std::array<glm::vec2, 16> hull;
    int k = 0;
    for (int pass = 0; pass < 2; ++pass) {
        int start = k;
        for (int i = 0; i < 8; ++i) {
            glm::vec2 p = corners[size_t(pass == 0 ? i : 7 - i)];
            while (k >= start + 2 &&
                   Cross(hull[size_t(k - 1)] - hull[size_t(k - 2)], p - hull[size_t(k - 2)]) <= 0)
                --k;
            hull[size_t(k++)] = p;
        }
        --k;  // the last point starts the other half
    }
    if (k >= 3) {
        f.count = std::min(k, kMaxPoints);
        for (int i = 0; i < f.count; ++i) f.points[size_t(i)] = hull[size_t(i)];
    } else {
        f.points = {hull[0], hull[size_t(std::max(k - 1, 0))]};
        f.count = 2;
        f.radius = 1e-5f;
    }
    return f;
}

Footprint Footprint::Box(glm::vec3 center, glm::vec3 halfExtents, const glm::quat& q) {
    return Box(center, q * glm::vec3(halfExtents.x, 0, 0), q * glm::vec3(0, halfExtents.y, 0),
               q * glm::vec3(0, 0, halfExtents.z));
}

Footprint Footprint::Capsule(glm::vec3 center, glm::vec3 halfSegment, float r) {
    Footprint f = Circle(center, r);
    float h = std::abs(halfSegment.y);
    f.yMin -= h;
    f.yMax += h;
    glm::vec2 a = Ground(center - halfSegment), b = Ground(center + halfSegment);
    if (glm::length(b - a) > 1e-6f) {
        f.points[0] = a;
        f.points[1] = b;
        f.count = 2;
    }
    return f;
}

glm::vec2 Footprint::Min() const {
    glm::vec2 m = points[0];
    for (int i = 1; i < count; ++i) m = glm::min(m, points[size_t(i)]);
    return m - glm::vec2(radius);
}

glm::vec2 Footprint::Max() const {
    glm::vec2 m = points[0];
    for (int i = 1; i < count; ++i) m = glm::max(m, points[size_t(i)]);
    return m + glm::vec2(radius);
}

bool Footprint::Overlaps(const Footprint& other) const {
    // As Box2D's overlap test: touching within a rounding error counts.
    return CoreDistance(*this, other).distance - radius - other.radius < 10.0f * b2_epsilon;
}

bool Footprint::Contains(glm::vec2 p) const {
    if (count >= 3 && radius == 0) {
        for (int i = 0; i < count; ++i) {
            glm::vec2 e = points[size_t((i + 1) % count)] - points[size_t(i)];
            if (Cross(e, p - points[size_t(i)]) < 0) return false;
        }
        return true;
    }
    Footprint point;
    point.points[0] = p;
    point.count = 1;
    return CoreDistance(point, *this).distance <= radius;
}

glm::vec2 Footprint::ClosestPoint(glm::vec2 p) const {
    Footprint point;
    point.points[0] = p;
    point.count = 1;
    b2DistanceOutput out = CoreDistance(point, *this);
    if (out.distance <= radius) return p;
    glm::vec2 onCore = G(out.pointB);
    return onCore + (p - onCore) * (radius / out.distance);
}

bool Footprint::RayCast(glm::vec2 p1, glm::vec2 p2, float& fraction, glm::vec2& normal) const {
    if (Contains(p1)) return false;
    b2RayCastInput in;
    in.p1 = B2(p1);
    in.p2 = B2(p2);
    in.maxFraction = 1;
    float best = 2;
    bool hit = false;
    if (count == 1) {
        hit = CircleRay(points[0], radius, in, best, normal);
    } else if (count == 2) {
        auto body = CapsuleBody(*this);
        hit |= PolygonRay(body.data(), 4, in, best, normal);
        hit |= CircleRay(points[0], radius, in, best, normal);
        hit |= CircleRay(points[1], radius, in, best, normal);
    } else {
        hit = PolygonRay(points.data(), count, in, best, normal);
    }
    if (hit) fraction = best;
    return hit;
}

}  // namespace plat
