#include "platform/physics/PhysicsScene.hpp"

#include "platform/scene/Transform.hpp"

#include <algorithm>

namespace plat {

PhysicsScene& PhysicsScene::Get() {
    // Never destroyed: colliders of objects that outlive main (cached templates) still leave it on the way
    // out.
    static PhysicsScene* scene = new PhysicsScene;
    return *scene;
}

uint64_t PhysicsScene::ChainVersion(const Collider& c) {
    uint64_t v = 0;
    for (const Transform* t = c.transform(); t; t = t->parent()) v = std::max(v, t->placementVersion());
    return v;
}

void PhysicsScene::Add(Collider& c) {
    if (c.slot_ != SIZE_MAX) return;
    c.slot_ = colliders_.size();
    colliders_.push_back(&c);
    MarkDirty(c);
}

void PhysicsScene::Remove(Collider& c) {
    if (c.slot_ == SIZE_MAX) return;
    Collider* last = colliders_.back();
    colliders_[c.slot_] = last;
    last->slot_ = c.slot_;
    colliders_.pop_back();
    c.slot_ = SIZE_MAX;
    if (colliders_.empty()) boundsMin_ = glm::vec3(1), boundsMax_ = glm::vec3(0);
    if (c.proxy_ >= 0) tree_.DestroyProxy(c.proxy_);
    c.proxy_ = -1;
    if (c.dirty_) {
        dirty_.erase(std::find(dirty_.begin(), dirty_.end(), &c));
        c.dirty_ = false;
    }
}

void PhysicsScene::MarkDirty(Collider& c) {
    if (c.slot_ == SIZE_MAX || c.dirty_) return;
    c.dirty_ = true;
    dirty_.push_back(&c);
}

void PhysicsScene::Rebuild(Collider& c) {
    Footprint before = c.footprint_;
    c.footprint_ = c.WorldFootprint();
    c.seenVersion_ = ChainVersion(c);
    c.groundMin_ = c.footprint_.Min();
    c.groundMax_ = c.footprint_.Max();
    b2AABB box;
    box.lowerBound.Set(c.groundMin_.x, c.groundMin_.y);
    box.upperBound.Set(c.groundMax_.x, c.groundMax_.y);
    if (c.proxy_ < 0) {
        c.proxy_ = tree_.CreateProxy(box, &c);
    } else {
        glm::vec2 moved = c.footprint_.points[0] - before.points[0];
        tree_.MoveProxy(c.proxy_, box, b2Vec2(moved.x, moved.y));
    }
    glm::vec3 lo(c.groundMin_.x, c.footprint_.yMin, c.groundMin_.y),
        hi(c.groundMax_.x, c.footprint_.yMax, c.groundMax_.y);
    bool first = boundsMin_.x > boundsMax_.x;
    boundsMin_ = first ? lo : glm::min(boundsMin_, lo);
    boundsMax_ = first ? hi : glm::max(boundsMax_, hi);
}

void PhysicsScene::Sync() {
    uint64_t epoch = Transform::PlacementEpoch();
    if (epoch != seenEpoch_) {
        seenEpoch_ = epoch;
        for (Collider* c : colliders_) {
            if (!c->dirty_ && ChainVersion(*c) != c->seenVersion_) MarkDirty(*c);
        }
    }
    if (!dirty_.empty()) {
        // Rebuild may not add or remove colliders (it reads placement only), so the list stays put.
        for (Collider* c : dirty_) {
            c->dirty_ = false;
            Rebuild(*c);
        }
        dirty_.clear();
    }
}

void PhysicsScene::Clear() {
    while (!colliders_.empty()) Remove(*colliders_.back());
    seenEpoch_ = 0;
    boundsMin_ = glm::vec3(1), boundsMax_ = glm::vec3(0);
}

}  // namespace plat
