#pragma once
// The tutorial's mask component on "[GuideMask]": it feeds the hole of the current target to its material
// (see GuideMaskImage for the properties) and decides click by click what passes. The mask is a full-screen
// hit target above the interface, so presses and releases end here; a click passes only when the UI raycast
// under the pointer finds a highlight frame (on the hit object or a parent): then OnTargetFrameClick hands
// the click and the other hits (mask and frames taken out, nearest first) on. Any other click — inside the
// drawn hole too — is marked used and goes nowhere. Follow targets re-aim the hole after every frame's
// updates.
#include "guide/GuidanceConfig.hpp"
#include "platform/arch/ListenerList.hpp"
#include "platform/render/Material.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/ui/PointerEvents.hpp"

#include <memory>
#include <vector>
#include "platform/scene/RectTransform.hpp"
#include "platform/ui/Camera.hpp"
#include "platform/ui/Canvas.hpp"

namespace ore::Lintor {

class PenetrationMask final : public plat::Component,
                              public plat::IPointerClickHandler,
                              public plat::IPointerDownHandler,
                              public plat::IPointerUpHandler {
public:
    static int ScreenSize();
    static int GuideCenter();
    static int GuideSize();
    static int GuideRadius();
    static int GuideShape();
    static int YFlip();

    void Initialize(plat::RectTransform* target, AreaType areaType, FollowType followType, glm::vec2 size,
                    float radius, int shape, glm::vec2 offset, plat::Canvas* canvas, plat::Camera* uiCamera,
                    plat::Camera* worldCamera);
    void UpdateMask();
    void Reset();
    bool IsClickOnTargetFrame(plat::PointerEventData& e);

    void OnPointerClick(plat::PointerEventData& e) override;
    void OnPointerDown(plat::PointerEventData&) override {}
    void OnPointerUp(plat::PointerEventData&) override {}

    std::shared_ptr<plat::Material> Material;
    plat::ListenerList<plat::PointerEventData&, const std::vector<plat::RaycastResult>&> OnTargetFrameClick;

protected:
    void LateUpdate() override;

private:
    std::vector<plat::RaycastResult> m_RaycastResults;
    plat::Ref<plat::Camera> m_UiCamera;
    plat::Ref<plat::Camera> m_WorldCamera;
    plat::Ref<plat::Canvas> m_Canvas;
    plat::Ref<plat::RectTransform> m_Target;
    AreaType m_AreaType = AreaType::UI;
    FollowType m_FollowType = FollowType::Follow;
    glm::vec2 m_TargetOffset{0, 0};
    glm::vec2 m_Size{0, 0};
    float m_Radius = 0;
    int m_Shape = 0;
};

}  // namespace ore::Lintor
