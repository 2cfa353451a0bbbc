#pragma once
// SphereCollider: a sphere of `radius` around `center` (local units; the largest axis of the object's scale
// applies). Seen from above a circle. Document field: "radius" (default 0.5).
#include "platform/physics/Collider.hpp"

namespace plat {

class SphereCollider : public Collider {
public:
    float radius() const { return radius_; }
    void SetRadius(float radius);

    static void DescribeFields(FieldList<SphereCollider>& f) {
        DescribeColliderFields(f);
        f.Field("radius", &SphereCollider::radius_);
    }

protected:
    Footprint BuildFootprint(const glm::mat4& localToWorld) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace plat
