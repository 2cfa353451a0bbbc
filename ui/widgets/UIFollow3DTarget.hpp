#pragma once
// UIFollow3DTarget: keeps a UI element over a world object. After all updates of every frame the element
// (moveTarget, by default the component's own rect) is placed where the followed object (followTarget) shows:
// under a screen-space UI canvas with a camera, at the local point of the UI canvas under the object's screen
// point (the element sits directly under the UI canvas); otherwise at the UI camera's screen point of the
// object, as a world position (an overlay's world space is screen pixels).
// Nothing moves while either transform is missing or both are the same, so a follower whose object died keeps
// its last place. Both fields are bindable by name ("moveTarget", "followTarget").
#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/scene/RectTransform.hpp"
#include "platform/scene/Ref.hpp"

#include <glm/vec3.hpp>

namespace ore {

class UIFollow3DTarget : public plat::Component {
public:
    plat::Ref<plat::RectTransform> moveTarget;
    plat::Ref<plat::Transform> followTarget;

    static void DescribeFields(plat::FieldList<UIFollow3DTarget>& f) {
        f.Field("moveTarget", &UIFollow3DTarget::moveTarget)
            .Field("followTarget", &UIFollow3DTarget::followTarget);
    }

    static void FollowTarget(plat::RectTransform* moveTarget, plat::Transform* followTarget);
    static void FollowTargetPosition(plat::RectTransform* moveTarget, const glm::vec3& worldPosition);

protected:
    void Awake() override;
    void LateUpdate() override;
};

}  // namespace ore
