#include "platform/physics/Physics.hpp"

#include "platform/physics/PhysicsScene.hpp"

#include <algorithm>
#include <cmath>
#include "platform/core/TestResets.hpp"

namespace plat {
namespace {

bool g_hitTriggers = true;

bool Accepts(const Collider& c, int mask, TriggerPolicy triggers) {
    if (c.IsDestroyed()) return false;
    if (!((uint32_t(mask) >> (uint32_t(c.layer()) & 31u)) & 1u)) return false;
    if (c.isTrigger()) {
        bool hit =
            triggers == TriggerPolicy::Include || (triggers == TriggerPolicy::UseDefault && g_hitTriggers);
        if (!hit) return false;
    }
    return true;
}

bool CreatedBefore(const Collider* a, const Collider* b) {
    return a->GetInstanceID() < b->GetInstanceID();
}

int Overlap(const Footprint& query, std::vector<Collider*>& results, int mask, TriggerPolicy triggers) {
    results.clear();
    PhysicsScene& scene = PhysicsScene::Get();
    scene.Sync();
    struct Callback {
        const b2DynamicTree& tree;
        const Footprint& query;
        glm::vec2 lo, hi;
        std::vector<Collider*>& results;
        int mask;
        TriggerPolicy triggers;
        bool QueryCallback(int proxy) {
            Collider* c = PhysicsScene::At(tree, proxy);
            // The tree holds fattened bounds: the tight ones rule most neighbours out before the exact test.
            if (PhysicsScene::MayOverlap(*c, lo, hi) && Accepts(*c, mask, triggers) &&
                PhysicsScene::FootprintOf(*c).Overlaps(query)) {
                results.push_back(c);
            }
            return true;
        }
    };
    glm::vec2 lo = query.Min(), hi = query.Max();
    Callback cb{scene.Tree(), query, lo, hi, results, mask, triggers};
    b2AABB box;
    box.lowerBound.Set(lo.x, lo.y);
    box.upperBound.Set(hi.x, hi.y);
    scene.Tree().Query(&cb, box);
    std::sort(results.begin(), results.end(), CreatedBefore);
    return int(results.size());
}

// The first hit of the ray on one collider's prism, if any.
bool RayPrism(const Collider& c, glm::vec3 o, glm::vec3 d, float maxDistance, RaycastHit& hit) {
    const Footprint& f = PhysicsScene::FootprintOf(c);
    float t0, t1;
    if (std::abs(d.y) < 1e-9f) {
        if (o.y < f.yMin || o.y > f.yMax) return false;
        t0 = 0, t1 = maxDistance;
    } else {
        t0 = (f.yMin - o.y) / d.y;
        t1 = (f.yMax - o.y) / d.y;
        if (t0 > t1) std::swap(t0, t1);
    }
    float ta = std::max(t0, 0.0f), tb = std::min(t1, maxDistance);
    if (ta > tb) return false;
    glm::vec3 a = o + d * ta, b = o + d * tb;
    glm::vec2 pa(a.x, a.z), pb(b.x, b.z);
    if (f.Contains(pa)) {
        hit.collider = const_cast<Collider*>(&c);
        hit.distance = ta;
        hit.point = a;
        hit.normal = ta > 0 ? glm::vec3(0, d.y > 0 ? -1 : 1, 0) : -d;
        return true;
    }
    float fraction;
    glm::vec2 n;
    if (glm::length(pb - pa) <= 1e-7f || !f.RayCast(pa, pb, fraction, n)) return false;
    hit.collider = const_cast<Collider*>(&c);
    hit.distance = ta + fraction * (tb - ta);
    hit.point = o + d * hit.distance;
    hit.normal = glm::normalize(glm::vec3(n.x, 0, n.y));
    return true;
}

// Every accepted collider the ray hits, in no particular order.
void RayHits(glm::vec3 origin, glm::vec3 direction, float maxDistance, int mask, TriggerPolicy triggers,
             std::vector<RaycastHit>& hits) {
    hits.clear();
    float len = glm::length(direction);
    if (!(len > 0) || !(maxDistance >= 0)) return;
    glm::vec3 d = direction / len;
    PhysicsScene& scene = PhysicsScene::Get();
    scene.Sync();
    if (scene.Empty()) return;
    // Clip the ray to the box around every collider, then walk the tree along its ground track.
    float ta = 0, tb = maxDistance;
    glm::vec3 lo = scene.BoundsMin(), hi = scene.BoundsMax();
    for (int axis = 0; axis < 3; ++axis) {
        if (std::abs(d[axis]) < 1e-9f) {
            if (origin[axis] < lo[axis] || origin[axis] > hi[axis]) return;
            continue;
        }
        float s0 = (lo[axis] - origin[axis]) / d[axis], s1 = (hi[axis] - origin[axis]) / d[axis];
        if (s0 > s1) std::swap(s0, s1);
        ta = std::max(ta, s0);
        tb = std::min(tb, s1);
    }
    if (ta > tb) return;
    glm::vec3 a = origin + d * ta, b = origin + d * tb;
    struct Callback {
        const b2DynamicTree& tree;
        glm::vec3 o, d;
        float maxDistance;
        int mask;
        TriggerPolicy triggers;
        std::vector<RaycastHit>& hits;
        void Visit(int proxy) {
            Collider* c = PhysicsScene::At(tree, proxy);
            RaycastHit h;
            if (Accepts(*c, mask, triggers) && RayPrism(*c, o, d, maxDistance, h)) hits.push_back(h);
        }
        bool QueryCallback(int proxy) {
            Visit(proxy);
            return true;
        }
        float RayCastCallback(const b2RayCastInput& input, int proxy) {
            Visit(proxy);
            return input.maxFraction;
        }
    } cb{scene.Tree(), origin, d, tb, mask, triggers, hits};
    if (glm::length(glm::vec2(b.x - a.x, b.z - a.z)) > 1e-6f) {
        b2RayCastInput in;
        in.p1.Set(a.x, a.z);
        in.p2.Set(b.x, b.z);
        in.maxFraction = 1;
        scene.Tree().RayCast(&cb, in);
    } else {
        b2AABB box;
        box.lowerBound.Set(std::min(a.x, b.x) - 1e-6f, std::min(a.z, b.z) - 1e-6f);
        box.upperBound.Set(std::max(a.x, b.x) + 1e-6f, std::max(a.z, b.z) + 1e-6f);
        scene.Tree().Query(&cb, box);
    }
}

}  // namespace

std::vector<Collider*> Physics::OverlapSphere(glm::vec3 center, float radius, int layerMask,
                                              TriggerPolicy triggers) {
    std::vector<Collider*> out;
    OverlapSphere(center, radius, out, layerMask, triggers);
    return out;
}

int Physics::OverlapSphere(glm::vec3 center, float radius, std::vector<Collider*>& results, int layerMask,
                           TriggerPolicy triggers) {
    return Overlap(Footprint::Circle(center, radius), results, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapBox(glm::vec3 center, glm::vec3 halfExtents,
                                           const glm::quat& orientation, int layerMask,
                                           TriggerPolicy triggers) {
    std::vector<Collider*> out;
    OverlapBox(center, halfExtents, orientation, out, layerMask, triggers);
    return out;
}

int Physics::OverlapBox(glm::vec3 center, glm::vec3 halfExtents, const glm::quat& orientation,
                        std::vector<Collider*>& results, int layerMask, TriggerPolicy triggers) {
    return Overlap(Footprint::Box(center, glm::abs(halfExtents), orientation), results, layerMask, triggers);
}

bool Physics::Raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit, float maxDistance,
                      int layerMask, TriggerPolicy triggers) {
    static std::vector<RaycastHit> hits;  // reused: one thread, never re-entered
    RayHits(origin, direction, maxDistance, layerMask, triggers, hits);
    hit = {};
    if (hits.empty()) return false;
    hit = *std::min_element(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        return a.distance != b.distance ? a.distance < b.distance : CreatedBefore(a.collider, b.collider);
    });
    return true;
}

std::vector<RaycastHit> Physics::RaycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                            int layerMask, TriggerPolicy triggers) {
    std::vector<RaycastHit> hits;
    RayHits(origin, direction, maxDistance, layerMask, triggers, hits);
    std::sort(hits.begin(), hits.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return CreatedBefore(a.collider, b.collider); });
    return hits;
}

bool Physics::queriesHitTriggers() {
    return g_hitTriggers;
}
void Physics::SetQueriesHitTriggers(bool hit) {
    g_hitTriggers = hit;
}
size_t Physics::ColliderCount() {
    return PhysicsScene::Get().Count();
}

void Physics::ResetForTests() {
    PhysicsScene::Get().Clear();
    g_hitTriggers = true;
}

}  // namespace plat

namespace {
[[maybe_unused]] const bool kTestReset = plat::TestResets::Add(&plat::Physics::ResetForTests);
}  // namespace
