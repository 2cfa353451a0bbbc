#pragma once
// The tutorial's mask and hand layer, a component on the manager's object. Initialize builds "[GuideMask]"
// (tag "GuideMask") as the first child of the UI canvas's "Screen" layer, stretched over it, with its own
// copy of the mask material; everything else on that layer (the guide dialog, the hand) draws and takes
// clicks above it. Steps drive it: SetupMask shows or hides the dim colour, SetAllowInteractAreas puts a
// highlight frame (templates from the built-in resources, e.g. "Guide/RectFrame") over each target found by
// name or path and cuts the hole over the last one, BlockAllInput dims everything and lets no click through,
// ShowFinger places the hand ("[GuideFinger]", made from its template on first use, replaced when the
// template changes). A click through a frame reaches every object under the pointer that has its own click
// handler. Delayed highlights and hands run as actions bound to this component; a step's cleanup
// (ClearInteraction, HideFinger) cancels those still pending, so nothing of a finished step appears in the
// next one. Main thread only.
#include "guide/Finger.hpp"
#include "guide/GuidanceConfig.hpp"
#include "guide/GuideMaskImage.hpp"
#include "guide/PenetrationMask.hpp"
#include "platform/render/Material.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/ui/PointerEvents.hpp"

#include <string>
#include <vector>
#include "platform/scene/RectTransform.hpp"
#include "platform/ui/Camera.hpp"
#include "platform/ui/Canvas.hpp"

namespace ore::Lintor {

class GuideInteraction final : public plat::Component {
public:
    static constexpr const char* MaskMaterialPath =
        "Assets/MorvaneAssets/Modules/GUI/Guide/Materials/GuideMaskMaterial.mat";

    void Initialize(plat::Canvas* canvas, plat::Camera* uiCamera, plat::Camera* worldCamera);
    void SetupMask(bool show, plat::Color color);
    void SetMaskOnly();
    void ClearInteractAreas();
    void ClearHighlights();
    void ClearInteraction();
    void Destroy();
    void SetAllowInteractAreas(const InteractionConfig& config);
    void SetAllowInteractAreas_Internal(const InteractionConfig& config);
    void AddHighlightArea(plat::RectTransform* target, const InteractionConfig& config);
    void BlockAllInput(bool block);
    void OnHighlightAreaClicked(plat::PointerEventData& e, const std::vector<plat::RaycastResult>& hits);

    void ShowFinger(const FingerConfig& config);
    void ShowFinger_Internal(const FingerConfig& config);
    Finger* CreateFingerInstance();
    void UpdateFingerPosition(const FingerConfig& config);
    void HideFinger();

    plat::GameObject* Mask() const { return m_Mask.Get(); }
    PenetrationMask* MaskComponent() const { return m_MaskComponent.Get(); }
    GuideMaskImage* MaskImage() const { return m_MaskImage.Get(); }
    std::vector<plat::GameObject*> HighlightObjects() const;
    Finger* FingerInstance() const { return m_Finger.Get(); }
    bool IsBlockAllInput() const { return m_IsBlockAllInput; }

private:
    plat::Ref<plat::GameObject> m_Mask;
    plat::Ref<PenetrationMask> m_MaskComponent;
    plat::Ref<GuideMaskImage> m_MaskImage;
    std::vector<plat::Ref<plat::RectTransform>> m_HighlightAreas;
    std::vector<plat::Ref<plat::GameObject>> m_HighlightObjects;
    plat::Ref<plat::Canvas> m_Canvas;
    plat::Ref<plat::Camera> m_UiCamera;
    plat::Ref<plat::Camera> m_WorldCamera;
    plat::Ref<Finger> m_Finger;
    std::string m_FingerPrefabPath;
    bool m_IsBlockAllInput = false;
    bool m_ShowMask = false;
    std::shared_ptr<plat::Material> m_Material;  // the mask's own copy
    int m_HighlightGeneration = 0;               // bumped by ClearHighlights: pending delayed highlights drop
    int m_FingerGeneration = 0;  // bumped by ClearInteraction and HideFinger: pending hands drop
};

}  // namespace ore::Lintor
