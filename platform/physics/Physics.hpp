#pragma once
// Physics: the queries of the physics scene (the colliders enabled on active objects, see Collider.hpp).
//
// The scene lives on the ground plane (world x, z). Overlap queries compare footprints and ignore heights.
// Ray casts see every collider as an upright prism over its footprint, from its lowest to its highest world
// point, so a camera ray from above hits a flat cell collider where it crosses the collider's height.
//
// Every query takes a layer mask (bit n set = layer n is searched; kAllLayers by default) and a trigger
// policy (UseDefault follows queriesHitTriggers(), which is true until changed). Results are in creation
// order of the colliders; Raycast reports the nearest hit (the earlier created of two at the same distance).
// Colliders marked destroyed, disabled, or on inactive objects are never reported. Placement and shape
// changes, new colliders and removed ones are seen by the next query; queries never change the scene. A ray
// that starts inside a collider hits it at distance 0 (normal: against the ray). Main thread only.
#include "platform/physics/Collider.hpp"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <limits>
#include <vector>

namespace plat {

enum class TriggerPolicy { UseDefault, Ignore, Include };

struct RaycastHit {
    Collider* collider = nullptr;
    glm::vec3 point{0};
    glm::vec3 normal{0};
    float distance = 0;
};

class Physics {
public:
    static constexpr int kAllLayers = -1;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // Colliders whose footprint overlaps the circle of `radius` around the ground point of `center`.
    static std::vector<Collider*> OverlapSphere(glm::vec3 center, float radius, int layerMask = kAllLayers,
                                                TriggerPolicy triggers = TriggerPolicy::UseDefault);
    // The same into `results` (cleared first; no allocation once it has grown); returns the count.
    static int OverlapSphere(glm::vec3 center, float radius, std::vector<Collider*>& results,
                             int layerMask = kAllLayers, TriggerPolicy triggers = TriggerPolicy::UseDefault);

    // Colliders whose footprint overlaps that of the box (half extents, turned by `orientation`).
    static std::vector<Collider*> OverlapBox(glm::vec3 center, glm::vec3 halfExtents,
                                             const glm::quat& orientation = glm::quat(1, 0, 0, 0),
                                             int layerMask = kAllLayers,
                                             TriggerPolicy triggers = TriggerPolicy::UseDefault);
    static int OverlapBox(glm::vec3 center, glm::vec3 halfExtents, const glm::quat& orientation,
                          std::vector<Collider*>& results, int layerMask = kAllLayers,
                          TriggerPolicy triggers = TriggerPolicy::UseDefault);

    // The nearest collider the ray hits within `maxDistance`; false (and `hit` reset) when none. A zero
    // direction hits nothing.
    static bool Raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit, float maxDistance = kInfinity,
                        int layerMask = kAllLayers, TriggerPolicy triggers = TriggerPolicy::UseDefault);
    // Every collider the ray hits within `maxDistance` (each once, at its first hit), in creation order.
    static std::vector<RaycastHit> RaycastAll(glm::vec3 origin, glm::vec3 direction,
                                              float maxDistance = kInfinity, int layerMask = kAllLayers,
                                              TriggerPolicy triggers = TriggerPolicy::UseDefault);

    // The point of `collider` nearest to `point` (see Collider::ClosestPoint).
    static glm::vec3 ClosestPoint(glm::vec3 point, const Collider& collider) {
        return collider.ClosestPoint(point);
    }

    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);
    // The number of colliders in the physics scene.
    static size_t ColliderCount();
    // Drops every collider from the scene and restores the defaults (tests).
    static void ResetForTests();
};

}  // namespace plat
