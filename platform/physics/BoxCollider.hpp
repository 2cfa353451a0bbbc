#pragma once
// BoxCollider: a box of `size` (full edge lengths, local units) around `center`, turned and scaled with its
// object. Seen from above a rectangle (the hull of its corners when tilted). A size of zero along y is a flat
// box, as the ground plane's cell colliders are. Document field: "size" (default (1, 1, 1)).
#include "platform/physics/Collider.hpp"

namespace plat {

class BoxCollider : public Collider {
public:
    glm::vec3 size() const { return size_; }
    void SetSize(glm::vec3 size);

    static void DescribeFields(FieldList<BoxCollider>& f) {
        DescribeColliderFields(f);
        f.Field("size", &BoxCollider::size_);
    }

protected:
    Footprint BuildFootprint(const glm::mat4& localToWorld) const override;

private:
    glm::vec3 size_{1, 1, 1};
};

}  // namespace plat
