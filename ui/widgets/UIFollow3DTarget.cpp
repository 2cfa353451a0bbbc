/*
 * Each late update passes the two references through two static steps: the first resolves the
 * followed transform to a world position, the second turns that position into a place for the
 * element. The steps keep no state, so other code can also call either one directly with its own
 * mover.
 */
#include "ui/widgets/UIFollow3DTarget.hpp"

#include "platform/ui/Canvas.hpp"
#include "ui/widgets/CameraUtil.hpp"

namespace ore {

void UIFollow3DTarget::Awake() {
    // A mover set before Awake wins over the component's own rect.
    if (!moveTarget) moveTarget = gameObject()->rectTransform();
}

void UIFollow3DTarget::LateUpdate() {
    FollowTarget(moveTarget.Get(), followTarget.Get());
}

void UIFollow3DTarget::FollowTarget(plat::RectTransform* mover, plat::Transform* followed) {
    if (!mover || !followed || static_cast<plat::Transform*>(mover) == followed) return;
    FollowTargetPosition(mover, followed->position());
}

void UIFollow3DTarget::FollowTargetPosition(plat::RectTransform* mover, const glm::vec3& worldPosition) {
    if (!mover) return;
    const plat::Canvas* ui = CameraUtil::canvas();
    if (ui && ui->renderMode == plat::RenderMode::ScreenSpaceCamera) {
        const glm::vec2 local = CameraUtil::WorldToRectPoint(worldPosition);
        mover->SetLocalPosition({local.x, local.y, 0});
        return;
    }
    if (const plat::Camera* camera = CameraUtil::uiCamera())
        mover->SetPosition(camera->WorldToScreenPoint(worldPosition));
}

}  // namespace ore
