// Random seeded scenes: every query of the physics scene against a brute-force search written from the
// shapes' definitions alone (double precision, no shared code). Scenes mix spheres, boxes and capsules of all
// three axes, turned, scaled and parented, on several layers, with triggers, disabled colliders, inactive
// objects and objects destroyed this frame, and change between rounds of queries. Cases within a hair of a
// boundary are not judged (the two sides may round differently).
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/CapsuleCollider.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/physics/SphereCollider.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Transform.hpp"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>

using namespace plat;

namespace {

using V2 = glm::dvec2;
constexpr double kBand = 2e-3;  // nearer than this to a boundary: not judged

double Cross(V2 a, V2 b) {
    return a.x * b.y - a.y * b.x;
}

// A convex core (1 point, 2 points or a polygon) grown by a radius, in double precision.
struct Shape {
    // Points in order around the outline, in either winding. They lie on the ground plane, so a
    // point's y holds world z.
    std::vector<V2> core;
    double radius = 0;
    // The height band. Rays and closest points use it; the overlap checks ignore it, so their
    // probe shapes leave it at 0.
    double yMin = 0, yMax = 0;
};

// Projects p onto the line and clamps the parameter to the segment. For p (3, 4), a (0, 0) and b
// (2, 0), t is 6 / 4 = 1.5, clamped to 1, which gives b.
V2 ClosestOnSegment(V2 p, V2 a, V2 b) {
    V2 d = b - a;
    double len2 = glm::dot(d, d);
    // A zero-length segment, as Edges makes for a one-point core, would divide 0 by 0 here; t = 0
    // returns its single point instead.
    double t = len2 > 0 ? std::clamp(glm::dot(p - a, d) / len2, 0.0, 1.0) : 0.0;
    return a + d * t;
}

// Convex polygons only: p is inside when it lies on the same side of each edge. Comparing signs
// with each other, not with a fixed one, makes the winding irrelevant.
bool InsidePolygon(const std::vector<V2>& poly, V2 p) {
    if (poly.size() < 3) return false;
    double sign = 0;
    for (size_t i = 0; i < poly.size(); ++i) {
        double c = Cross(poly[(i + 1) % poly.size()] - poly[i], p - poly[i]);
        // A point exactly on an edge's line has no side and casts no vote, so the boundary counts
        // as inside.
        if (c != 0) {
            if (sign != 0 && (c > 0) != (sign > 0)) return false;
            sign = c;
        }
    }
    return true;
}

// Each segment's ends must lie on different sides of the other's line. Parallel and zero-length
// segments give equal signs and return false; SegmentDistance then settles them by their end
// points.
bool SegmentsCross(V2 a, V2 b, V2 c, V2 d) {
    double d1 = Cross(b - a, c - a), d2 = Cross(b - a, d - a), d3 = Cross(d - c, a - c),
           d4 = Cross(d - c, b - c);
    return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0));
}

double SegmentDistance(V2 a, V2 b, V2 c, V2 d) {
    if (SegmentsCross(a, b, c, d)) return 0;
    // Two segments that do not cross are nearest at an end point of one of them, so these four
    // distances cover the remaining cases.
    return std::min({glm::length(a - ClosestOnSegment(a, c, d)), glm::length(b - ClosestOnSegment(b, c, d)),
                     glm::length(c - ClosestOnSegment(c, a, b)), glm::length(d - ClosestOnSegment(d, a, b))});
}

// A single point becomes one zero-length edge and a pair becomes one edge, so the distance loops
// need no special case for small cores.
std::vector<std::pair<V2, V2>> Edges(const std::vector<V2>& core) {
    std::vector<std::pair<V2, V2>> e;
    if (core.size() == 1)
        e.push_back({core[0], core[0]});
    else if (core.size() == 2)
        e.push_back({core[0], core[1]});
    else
        for (size_t i = 0; i < core.size(); ++i) e.push_back({core[i], core[(i + 1) % core.size()]});
    return e;
}

double CoreDistance(const Shape& a, const Shape& b) {
    // One vertex of each is enough to test. If the cores overlap without either vertex being
    // inside the other, their edges meet and SegmentDistance returns 0. The result is a distance
    // without the radii, which callers subtract.
    if (InsidePolygon(a.core, b.core[0]) || InsidePolygon(b.core, a.core[0])) return 0;
    double best = 1e300;
    for (auto [p, q] : Edges(a.core))
        for (auto [r, s] : Edges(b.core)) best = std::min(best, SegmentDistance(p, q, r, s));
    return best;
}

// Distance on the ground plane from p to the grown outline; zero or less means p is on or inside
// it. Height plays no part, so RayReference limits the ray to the height band first.
double PointDistance(const Shape& s, V2 p) {
    if (InsidePolygon(s.core, p)) return -s.radius;
    double best = 1e300;
    for (auto [a, b] : Edges(s.core)) best = std::min(best, glm::length(p - ClosestOnSegment(p, a, b)));
    return best - s.radius;
}

V2 ClosestPointOf(const Shape& s, V2 p) {
    // A point on or inside the shape is its own closest point. Past this line p is farther from
    // the core than the radius, so the division by bestD below cannot be by zero.
    if (PointDistance(s, p) <= 0) return p;
    V2 best{};
    double bestD = 1e300;
    for (auto [a, b] : Edges(s.core)) {
        V2 q = ClosestOnSegment(p, a, b);
        if (glm::length(p - q) < bestD) bestD = glm::length(p - q), best = q;
    }
    // Steps from the nearest core point towards p by the radius. A core at (0, 0) with radius 1
    // and p at (3, 4) has bestD 5 and gives (0.6, 0.8).
    return best + (p - best) / bestD * s.radius;
}

V2 G(glm::dvec3 v) {
    return {v.x, v.z};
}

// The shape of a collider from its definition: the object's matrix applied to the local shape.
Shape Reference(const Collider& c) {
    glm::dmat4 m(c.transform()->localToWorldMatrix());
    auto point = [&](glm::dvec3 local) { return glm::dvec3(m * glm::dvec4(local, 1)); };
    // A matrix column is the local axis in world space, and its length is the scale along that
    // axis, parents included.
    auto axis = [&](int i) { return glm::dvec3(m[i]); };
    glm::dvec3 center = point(glm::dvec3(c.center()));
    Shape s;
    if (auto* sphere = dynamic_cast<const SphereCollider*>(&c)) {
        // A sphere stays a sphere under uneven scale and takes the largest axis: radius 0.4 with
        // scales 0.5, 1.5 and 1 becomes 0.6.
        s.radius =
            sphere->radius() * std::max({glm::length(axis(0)), glm::length(axis(1)), glm::length(axis(2))});
        s.core = {G(center)};
        s.yMin = center.y - s.radius, s.yMax = center.y + s.radius;
    } else if (auto* box = dynamic_cast<const BoxCollider*>(&c)) {
        glm::dvec3 h = glm::dvec3(box->size()) * 0.5;
        glm::dvec3 ex = axis(0) * h.x, ey = axis(1) * h.y, ez = axis(2) * h.z;
        // Scenes turn objects about y only, so the footprint is the parallelogram of x and z.
        s.core = {G(center - ex - ez), G(center + ex - ez), G(center + ex + ez), G(center - ex + ez)};
        double dy = std::abs(ex.y) + std::abs(ey.y) + std::abs(ez.y);
        s.yMin = center.y - dy, s.yMax = center.y + dy;
    } else {
        auto* cap = dynamic_cast<const CapsuleCollider*>(&c);
        int d = cap->direction();
        double across = 0;
        // The capsule's radius grows with the larger of the two scales across its axis; the scale
        // along the axis affects only its height.
        for (int i = 0; i < 3; ++i)
            if (i != d) across = std::max(across, glm::length(axis(i)));
        s.radius = cap->radius() * across;
        // The height includes both round ends, so the core's half length is half the height less
        // the radius: height 2 and radius 0.5 give 0.5. A height below twice the radius would turn
        // negative; clamping to 0 leaves a sphere.
        double half = std::max(0.0, cap->height() * glm::length(axis(d)) / 2 - s.radius);
        glm::dvec3 a = glm::normalize(axis(d)) * half;
        s.core = {G(center - a), G(center + a)};
        // An upright capsule, or one clamped to a sphere, has both core ends over the same ground
        // point, so its footprint is reduced to a one-point core.
        if (glm::length(s.core[1] - s.core[0]) < 1e-9) s.core.pop_back();
        s.yMin = center.y - std::abs(a.y) - s.radius, s.yMax = center.y + std::abs(a.y) + s.radius;
    }
    return s;
}

struct Verdict {
    // A collider in neither set must not be returned; CheckOverlaps reports it as wrongly found.
    std::set<const Collider*> must, may;  // may: too close to call
};

// Reads the collider's state and the global trigger setting at the moment of the call, so it must
// run with the same settings as the query it is compared with.
bool Eligible(const Collider& c, int mask, TriggerPolicy policy) {
    if (c.IsDestroyed() || !c.enabled() || !c.gameObject()->activeInHierarchy()) return false;
    // Bit n of the mask admits layer n: mask 5 admits layers 0 and 2.
    if (!((unsigned(mask) >> c.gameObject()->layer()) & 1u)) return false;
    bool triggers = policy == TriggerPolicy::Include ||
                    (policy == TriggerPolicy::UseDefault && Physics::queriesHitTriggers());
    return !c.isTrigger() || triggers;
}

// The first distance along the ray at which it is inside the prism, or < 0; `margin` tells how clearly.
double RayReference(const Shape& s, glm::dvec3 o, glm::dvec3 d, double maxDistance, double& margin) {
    // The stretch of the ray still in question. It is first cut to the height band, then searched
    // for the footprint.
    double t0 = 0, t1 = maxDistance;
    margin = 1e300;
    // A level ray is within the height band along its whole length or not at all, and dividing by
    // d.y would blow up.
    if (std::abs(d.y) < 1e-9) {
        if (o.y < s.yMin || o.y > s.yMax) return -1;
        margin = std::min(o.y - s.yMin, s.yMax - o.y);
    } else {
        double a = (s.yMin - o.y) / d.y, b = (s.yMax - o.y) / d.y;
        // The ray may climb or fall, so either band limit can come first. From height 10 straight
        // down, a band of 1 to 2 gives a = 9 and b = 8, so the stretch is 8 to 9.
        t0 = std::max(t0, std::min(a, b));
        t1 = std::min(t1, std::max(a, b));
        // The ray ends before it reaches the band, or the band lies behind its origin. The margin
        // is the length by which it fails.
        if (t0 > t1) {
            margin = t0 - t1;
            return -1;
        }
    }
    // Distance to the shape along the ray is convex: find its minimum, then the first entry before it.
    auto g = [&](double t) { return PointDistance(s, G(o + d * t)); };
    double lo = t0, hi = t1;
    for (int i = 0; i < 200; ++i) {
        double m1 = lo + (hi - lo) / 3, m2 = hi - (hi - lo) / 3;
        // The smaller value shows which outer third cannot hold the only minimum. On a tie the
        // left part still holds one. 200 rounds shrink the stretch by (2/3)^200, beyond what a
        // double can resolve.
        if (g(m1) <= g(m2))
            hi = m2;
        else
            lo = m1;
    }
    double tmin = (lo + hi) / 2;
    // A near graze lowers the margin: passing a sphere of radius 0.5 at 0.501 leaves 0.001, which
    // is below kBand, so the caller does not judge it.
    margin = std::min(margin, std::abs(g(tmin)));
    if (g(tmin) > 0) return -1;
    // The ray is already over the footprint when it enters the height band, so it goes in through
    // the top or bottom, or it started inside and t0 is 0.
    if (g(t0) <= 0) return t0;
    lo = t0, hi = tmin;
    // Bisection that keeps lo outside and hi on or inside the outline. Convexity allows only one
    // crossing between t0 and tmin, so hi closes in on the entry.
    for (int i = 0; i < 200; ++i) {
        double mid = (lo + hi) / 2;
        (g(mid) <= 0 ? hi : lo) = mid;
    }
    return hi;
}

class PhysicsPropertyTest : public ::testing::TestWithParam<unsigned> {
protected:
    void SetUp() override { Physics::ResetForTests(); }
    void TearDown() override { Physics::ResetForTests(); }

    // The seed fixes the run: scene, changes, filters and probes all draw from this one generator.
    // Adding, removing or reordering a draw changes everything after it.
    std::mt19937 rng_{GetParam()};
    double U(double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng_); }
    int I(int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng_); }
    bool P(double p) { return U(0, 1) < p; }

    void Build() {
        for (int i = 0; i < 4; ++i) {
            GameObject* p = GameObject::Create("Parent");
            p->transform()->SetPosition({float(U(-5, 5)), float(U(-0.5, 0.5)), float(U(-5, 5))});
            p->transform()->SetEulerAngles({0, float(U(0, 360)), 0});
            // One factor for all three axes. Uneven scale on a parent would shear its turned
            // children, and Reference relies on their axes staying perpendicular.
            float k = float(U(0.5, 2));
            p->transform()->SetLocalScale({k, k, k});
            parents_.push_back(p);
        }
        for (int i = 0; i < 70; ++i) {
            GameObject* g = GameObject::Create("Unit");
            if (P(0.3)) g->transform()->SetParent(parents_[size_t(I(0, 3))]->transform(), false);
            // Layers 0 to 3 match the four mask bits that RandomFilter draws.
            g->SetLayer(I(0, 3));
            Place(*g);
            g->transform()->SetLocalScale({float(U(0.5, 1.5)), float(U(0.5, 1.5)), float(U(0.5, 1.5))});
            Collider* c;
            switch (I(0, 2)) {
                case 0: {
                    auto* s = g->AddComponent<SphereCollider>();
                    s->SetRadius(float(U(0.1, 1)));
                    c = s;
                    break;
                }
                case 1: {
                    auto* b = g->AddComponent<BoxCollider>();
                    // Nearly a third of the boxes are flat, so their height band is a single
                    // value.
                    b->SetSize({float(U(0.2, 2)), P(0.3) ? 0.0f : float(U(0, 2)), float(U(0.2, 2))});
                    c = b;
                    break;
                }
                default: {
                    auto* k = g->AddComponent<CapsuleCollider>();
                    k->SetRadius(float(U(0.1, 0.6)));
                    // May be less than twice the radius, which exercises the clamp to a sphere in
                    // Reference.
                    k->SetHeight(float(U(0.1, 3)));
                    k->SetDirection(I(0, 2));
                    c = k;
                }
            }
            if (P(0.3)) c->SetCenter({float(U(-0.5, 0.5)), float(U(-0.5, 0.5)), float(U(-0.5, 0.5))});
            c->SetIsTrigger(P(0.3));
            colliders_.push_back(c);
        }
    }

    void Place(GameObject& g) {
        g.transform()->SetLocalPosition({float(U(-12, 12)), float(U(-1, 1)), float(U(-12, 12))});
        // Turning about y only is a precondition of the box footprint in Reference; a tilt here
        // would make that reference wrong.
        g.transform()->SetLocalEulerAngles({0, float(U(0, 360)), 0});
    }

    // Toggles, moves, reshapes and destroys a few colliders.
    void Shake() {
        for (Ref<Collider>& r : Live()) {
            Collider* c = r.Get();
            // One roll picks at most one change per collider: 8% toggle enabled, 8% toggle active,
            // 14% move, 5% are destroyed, 5% shift their centre, 5% change layer and 55% stay as
            // they are.
            double roll = U(0, 1);
            if (roll < 0.08)
                c->SetEnabled(!c->enabled());
            else if (roll < 0.16)
                c->gameObject()->SetActive(!c->gameObject()->activeSelf());
            else if (roll < 0.3)
                Place(*c->gameObject());
            else if (roll < 0.35)
                Object::Destroy(c->gameObject());
            else if (roll < 0.4)
                c->SetCenter({float(U(-0.5, 0.5)), 0, float(U(-0.5, 0.5))});
            else if (roll < 0.45)
                c->gameObject()->SetLayer(I(0, 3));
        }
        // Changes to a parent reach its children's colliders without any call on the colliders
        // themselves, so the queries must notice inherited changes too.
        if (P(0.5)) parents_[size_t(I(0, 3))]->transform()->SetEulerAngles({0, float(U(0, 360)), 0});
        if (P(0.3)) parents_[size_t(I(0, 3))]->SetActive(P(0.5));
    }

    // Drops references that no longer hold an object. What remains may still be disabled, inactive
    // or marked destroyed, which Eligible sorts out.
    std::vector<Ref<Collider>> Live() {
        std::vector<Ref<Collider>> out;
        for (auto& r : colliders_) {
            if (r) out.push_back(r);
        }
        return out;
    }

    void RandomFilter(int& mask, TriggerPolicy& policy) {
        // A draw of 0 selects no layer, so nothing may be found.
        mask = P(0.3) ? Physics::kAllLayers : I(0, 15);
        policy = TriggerPolicy(I(0, 2));
        // Set for each policy, though only UseDefault should depend on it; a query that consults
        // it under Ignore or Include then shows up as a mismatch.
        Physics::SetQueriesHitTriggers(P(0.5));
    }

    void CheckOverlaps(const std::vector<Collider*>& got, const Verdict& v, const char* what) {
        // The strict comparison also catches a collider returned twice.
        for (size_t i = 1; i < got.size(); ++i) {
            EXPECT_LT(got[i - 1]->GetInstanceID(), got[i]->GetInstanceID())
                << what << ": not in creation order";
        }
        std::set<const Collider*> gotSet(got.begin(), got.end());
        for (const Collider* c : v.must)
            EXPECT_TRUE(gotSet.count(c)) << what << ": missed " << c->GetInstanceID();
        for (const Collider* c : gotSet)
            EXPECT_TRUE(v.must.count(c) || v.may.count(c))
                << what << ": wrongly found " << c->GetInstanceID();
    }

    void QueryRound() {
        for (int q = 0; q < 40; ++q) {
            int mask;
            TriggerPolicy policy;
            // Must come before the expected sets are built, because it also sets the global
            // trigger flag that Eligible reads. The sphere, box and ray of this pass share the
            // filter.
            RandomFilter(mask, policy);
            glm::dvec3 center(U(-14, 14), U(-2, 2), U(-14, 14));

            // Sphere.
            double r = U(0.05, 3);
            Shape probe{{G(center)}, r, 0, 0};
            Verdict v;
            for (Ref<Collider>& ref : Live()) {
                if (!Eligible(*ref, mask, policy)) continue;
                Shape s = Reference(*ref);
                // Centres 3 apart with radii 1 and 1.5 leave a gap of 0.5: the collider goes into
                // neither set, and finding it is an error.
                double gap = CoreDistance(s, probe) - s.radius - probe.radius;
                if (std::abs(gap) < kBand)
                    v.may.insert(ref.Get());
                else if (gap < 0)
                    v.must.insert(ref.Get());
            }
            CheckOverlaps(Physics::OverlapSphere(glm::vec3(center), float(r), mask, policy), v, "sphere");

            // Box, turned about y.
            glm::dvec3 h(U(0.05, 2), U(0, 1), U(0.05, 2));
            double yaw = U(0, 6.283);
            // The half axes turned by yaw: a quarter turn takes +x to -z. The signs must agree
            // with the quaternion built from the same yaw below, or the two sides test different
            // boxes.
            glm::dvec3 ax(std::cos(yaw) * h.x, 0, -std::sin(yaw) * h.x),
                az(std::sin(yaw) * h.z, 0, std::cos(yaw) * h.z);
            Shape box{{G(center - ax - az), G(center + ax - az), G(center + ax + az), G(center - ax + az)},
                      0,
                      0,
                      0};
            Verdict vb;
            for (Ref<Collider>& ref : Live()) {
                if (!Eligible(*ref, mask, policy)) continue;
                Shape s = Reference(*ref);
                double gap = CoreDistance(s, box) - s.radius;
                if (std::abs(gap) < kBand)
                    vb.may.insert(ref.Get());
                else if (gap < 0)
                    vb.must.insert(ref.Get());
            }
            glm::quat q1 = glm::angleAxis(float(yaw), glm::vec3(0, 1, 0));
            CheckOverlaps(Physics::OverlapBox(glm::vec3(center), glm::vec3(h), q1, mask, policy), vb, "box");

            // Ray: from above like a camera, or level through the scene.
            glm::dvec3 o, d;
            double maxDistance;
            if (P(0.7)) {
                o = {U(-14, 14), U(4, 15), U(-14, 14)};
                // The y part is at most -0.3 before normalizing, so these rays go down and take
                // the sloped branch of RayReference; the level rays below take the other.
                d = glm::normalize(glm::dvec3(U(-1, 1), -U(0.3, 1), U(-1, 1)));
                maxDistance = P(0.5) ? 1000 : U(2, 20);
            } else {
                o = {U(-16, 16), U(-1.5, 1.5), U(-16, 16)};
                d = glm::normalize(glm::dvec3(U(-1, 1), 0, U(-1, 1)));
                maxDistance = U(5, 40);
            }
            std::vector<std::pair<double, const Collider*>> expected;
            std::set<const Collider*> mayRay;
            for (Ref<Collider>& ref : Live()) {
                if (!Eligible(*ref, mask, policy)) continue;
                double margin;
                double t = RayReference(Reference(*ref), o, d, maxDistance, margin);
                // A hit within kBand of the ray's end is also too close to call: with maxDistance
                // 10, an entry at 9.999 may round to either side of the limit.
                if (margin < kBand || (t >= 0 && maxDistance - t < kBand))
                    mayRay.insert(ref.Get());
                else if (t >= 0)
                    expected.push_back({t, ref.Get()});
            }
            auto all = Physics::RaycastAll(glm::vec3(o), glm::vec3(d), float(maxDistance), mask, policy);
            std::vector<Collider*> allColliders;
            for (auto& hit : all) allColliders.push_back(hit.collider);
            Verdict vr;
            for (auto& [t, c] : expected) vr.must.insert(c);
            vr.may = mayRay;
            CheckOverlaps(allColliders, vr, "ray");
            for (auto& hit : all) {
                // Hits that were too close to call are not in expected, so their distance is not
                // checked.
                auto it = std::find_if(expected.begin(), expected.end(),
                                       [&](auto& e) { return e.second == hit.collider; });
                if (it != expected.end()) {
                    EXPECT_NEAR(hit.distance, it->first, 1e-3) << "ray distance";
                }
            }
            RaycastHit nearest;
            bool any =
                Physics::Raycast(glm::vec3(o), glm::vec3(d), nearest, float(maxDistance), mask, policy);
            // Pairs sort by distance first, so expected[0] is the nearest hit.
            std::sort(expected.begin(), expected.end());
            // A collider that is too close to call might or might not be the nearest, so the
            // single-hit query is judged only when there is none.
            if (mayRay.empty() && !expected.empty()) {
                ASSERT_TRUE(any);
                EXPECT_NEAR(nearest.distance, expected[0].first, 1e-3);
                // When the first two entries are within 1e-3 of each other, rounding may order
                // them either way, so only the distance is checked.
                if (expected.size() < 2 || expected[1].first - expected[0].first > 1e-3) {
                    EXPECT_EQ(nearest.collider, expected[0].second);
                }
            } else if (mayRay.empty()) {
                EXPECT_FALSE(any);
            }
        }
        // Closest points of every collider, live or not.
        for (Ref<Collider>& ref : Live()) {
            glm::dvec3 p(U(-15, 15), U(-3, 3), U(-15, 15));
            Shape s = Reference(*ref);
            // Computed on the ground plane, so e.y is compared with the result's z below.
            V2 e = ClosestPointOf(s, G(p));
            glm::vec3 got = Physics::ClosestPoint(glm::vec3(p), *ref);
            EXPECT_NEAR(got.x, e.x, 2e-3);
            EXPECT_NEAR(got.z, e.y, 2e-3);
            // Height is clamped on its own, apart from the footprint: p.y = 3 over a band ending
            // at 0.5 gives 0.5.
            EXPECT_NEAR(got.y, std::clamp(p.y, s.yMin, s.yMax), 2e-3);
        }
    }

    Engine engine_;
    // Raw pointers suffice because Shake destroys only units, which carry the colliders; parents
    // are turned or switched but not destroyed.
    std::vector<GameObject*> parents_;
    // In creation order. These are references because Shake destroys some of the units during the
    // run.
    std::vector<Ref<Collider>> colliders_;
};

TEST_P(PhysicsPropertyTest, QueriesMatchABruteForceSearch) {
    Build();
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // Queries run both before and after the changes with no Step between them, so a change
        // must show in the next query, not in the next frame.
        QueryRound();
        Shake();  // destroyed objects stay in the scene graph until the frame ends, and must not be found
        QueryRound();
        engine_.Step();
        // Stops at the first round with a failure, as later rounds on the same scene would mostly
        // add noise.
        if (HasFailure()) return;
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, PhysicsPropertyTest, ::testing::Values(1u, 2u, 3u, 17u, 4242u, 90210u),
                         [](const ::testing::TestParamInfo<unsigned>& seed) {
                             // Puts the seed into the test's name, such as seed_4242, so a failing
                             // scene can be run again by filter.
                             return "seed_" + std::to_string(seed.param);
                         });

}  // namespace
