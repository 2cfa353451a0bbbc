#pragma once
// CapsuleCollider: a capsule around `center` whose axis is the object's local x, y or z (`direction` 0, 1,
// 2), `height` long end to end (caps included) and `radius` thick. Seen from above: a circle when upright,
// else a stadium. Document fields: "radius" (0.5), "height" (2), "direction" (1).
#include "platform/physics/Collider.hpp"

namespace plat {

class CapsuleCollider : public Collider {
public:
    float radius() const { return radius_; }
    void SetRadius(float radius);
    float height() const { return height_; }
    void SetHeight(float height);
    int direction() const { return direction_; }
    // 0 = x, 1 = y, 2 = z; anything else is an invalid_argument.
    void SetDirection(int axis);

    static void DescribeFields(FieldList<CapsuleCollider>& f) {
        DescribeColliderFields(f);
        f.Field("radius", &CapsuleCollider::radius_)
            .Field("height", &CapsuleCollider::height_)
            .Field("direction", &CapsuleCollider::direction_);
    }

protected:
    Footprint BuildFootprint(const glm::mat4& localToWorld) const override;

private:
    float radius_ = 0.5f;
    float height_ = 2;
    int direction_ = 1;
};

}  // namespace plat
