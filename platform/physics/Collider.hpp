#pragma once
// Collider: the base of the shapes that physics queries find (SphereCollider, BoxCollider, CapsuleCollider),
// a scene component on the object it belongs to.
//
// The physics scene lives on the ground plane: a collider's footprint is its shape seen from above (world x,
// z). Overlap queries compare footprints; ray casts see each collider as an upright prism over its footprint,
// between its lowest and highest world point (see Physics.hpp).
//
// A collider is in the physics scene exactly while it is enabled on an object active in the hierarchy (from
// OnEnable to OnDisable). Its layer is its object's layer and its trigger flag is its own, both read at query
// time. A collider marked destroyed (Destroy this frame, itself or an object above it) is never reported.
// Changes of placement (the object or any parent) and of the shape's fields are seen by the next query.
//
// Document fields: "isTrigger" (bool), "center" (local offset, vec3), plus those of each shape.
#include "platform/physics/Footprint.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentRegistry.hpp"

#include <glm/glm.hpp>

#include <cstdint>

namespace plat {

class Collider : public Component {
public:
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger) { isTrigger_ = trigger; }
    glm::vec3 center() const { return center_; }
    void SetCenter(glm::vec3 center);
    int layer() const;

    // The footprint as placed now (also while the collider is disabled or inactive).
    Footprint WorldFootprint() const;
    // The point of the collider nearest to `position`: the footprint's nearest ground point, at `position`'s
    // height kept within the collider's height range. `position` itself when it lies inside.
    glm::vec3 ClosestPoint(glm::vec3 position) const;

protected:
    Collider() = default;
    // The shape in world space, given the object's local-to-world matrix.
    virtual Footprint BuildFootprint(const glm::mat4& localToWorld) const = 0;
    // Subclasses call this when a field of their shape changes.
    void ShapeChanged();

    void OnEnable() override;
    void OnDisable() override;

    template <typename T>
    static void DescribeColliderFields(FieldList<T>& f) {
        f.template Field<bool>("isTrigger", &T::isTrigger_).template Field<glm::vec3>("center", &T::center_);
    }

    bool isTrigger_ = false;
    glm::vec3 center_{0, 0, 0};

private:
    friend class PhysicsScene;
    // Physics scene bookkeeping.
    Footprint footprint_;
    glm::vec2 groundMin_{0}, groundMax_{0};  // the footprint's bounding rectangle
    int proxy_ = -1;
    size_t slot_ = SIZE_MAX;  // index among the scene's colliders; SIZE_MAX while out of the scene
    bool dirty_ = false;
    uint64_t seenVersion_ = 0;
};

// Registers the colliders under their document names ("SphereCollider", "BoxCollider", "CapsuleCollider").
// The start-up calls it once before any template is loaded; calling it again is harmless.
void RegisterPhysicsComponents();

}  // namespace plat
