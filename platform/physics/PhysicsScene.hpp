#pragma once
// Internal to platform/physics: the one physics scene. It keeps the colliders that are enabled on active
// objects in a Box2D dynamic tree (the broad phase) over their footprints, refreshed lazily: a query first
// rebuilds the footprints of colliders added or reshaped since the last query, and, when any transform has
// changed since then (Transform::PlacementEpoch), of every collider whose chain of parents changed.
#include "platform/physics/Collider.hpp"

#include <box2d/b2_dynamic_tree.h>

#include <vector>

namespace plat {

class PhysicsScene {
public:
    static PhysicsScene& Get();

    void Add(Collider& c);
    void Remove(Collider& c);
    void MarkDirty(Collider& c);
    // Brings the tree up to date with every placement and shape change.
    void Sync();

    const b2DynamicTree& Tree() const { return tree_; }
    static Collider* At(const b2DynamicTree& tree, int proxy) {
        return static_cast<Collider*>(tree.GetUserData(proxy));
    }
    static const Footprint& FootprintOf(const Collider& c) { return c.footprint_; }
    // The footprint's bounding rectangle overlaps [lo, hi].
    static bool MayOverlap(const Collider& c, glm::vec2 lo, glm::vec2 hi) {
        return c.groundMin_.x <= hi.x && c.groundMin_.y <= hi.y && lo.x <= c.groundMax_.x &&
               lo.y <= c.groundMax_.y;
    }
    size_t Count() const { return colliders_.size(); }
    // A box around every collider, footprints and heights (meaningless when Empty()). It grows with the
    // colliders and shrinks only when the scene empties: ray casts need a bound, not a tight one.
    bool Empty() const { return colliders_.empty(); }
    glm::vec3 BoundsMin() const { return boundsMin_; }
    glm::vec3 BoundsMax() const { return boundsMax_; }
    void Clear();

private:
    static uint64_t ChainVersion(const Collider& c);
    void Rebuild(Collider& c);

    b2DynamicTree tree_;
    std::vector<Collider*> colliders_;
    std::vector<Collider*> dirty_;
    uint64_t seenEpoch_ = 0;
    glm::vec3 boundsMin_{1}, boundsMax_{0};  // min > max: nothing yet
};

}  // namespace plat
