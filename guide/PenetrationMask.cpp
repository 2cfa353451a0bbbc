/*
 * Turns a target's position into the hole described by the mask material, and sorts clicks into
 * those handed on and those swallowed. Initialize stores the target's settings and writes the
 * material through UpdateMask, which LateUpdate repeats for a followed target. Clicks take a
 * separate path: OnPointerClick relies on the raycast in IsClickOnTargetFrame, not on the hole's
 * shape.
 */
#include "guide/PenetrationMask.hpp"

#include "guide/BaseFrame.hpp"
#include "guide/CanvasPoint.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/RectTransform.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Screen.hpp"
#include "platform/ui/UIRaycast.hpp"

namespace ore::Lintor {

int PenetrationMask::ScreenSize() {
    // Looked up on the first call and kept, as UpdateMask may ask for it every frame; the other
    // property getters work the same way.
    static const int id = plat::Material::PropertyToID("_ScreenSize");
    return id;
}
int PenetrationMask::GuideCenter() {
    static const int id = plat::Material::PropertyToID("_GuideCenter");
    return id;
}
int PenetrationMask::GuideSize() {
    static const int id = plat::Material::PropertyToID("_GuideSize");
    return id;
}
int PenetrationMask::GuideRadius() {
    static const int id = plat::Material::PropertyToID("_GuideRadius");
    return id;
}
int PenetrationMask::GuideShape() {
    static const int id = plat::Material::PropertyToID("_GuideShape");
    return id;
}
int PenetrationMask::YFlip() {
    static const int id = plat::Material::PropertyToID("_YFlip");
    return id;
}

void PenetrationMask::Initialize(plat::RectTransform* target, AreaType areaType, FollowType followType,
                                 glm::vec2 size, float radius, int shape, glm::vec2 offset,
                                 plat::Canvas* canvas, plat::Camera* uiCamera, plat::Camera* worldCamera) {
    m_Target = target;
    m_AreaType = areaType;
    m_FollowType = followType;
    m_Size = size;
    m_Radius = radius;
    m_Shape = shape;
    m_TargetOffset = offset;
    m_Canvas = canvas;
    m_UiCamera = uiCamera;
    m_WorldCamera = worldCamera;
    UpdateMask();
}

void PenetrationMask::UpdateMask() {
    // Without a material there is nothing to write, but the settings stored by Initialize remain
    // for a later update.
    if (!Material) return;
    plat::Canvas* canvas = m_Canvas.Get();
    plat::RectTransform* target = m_Target.Get();
    const glm::vec2 p =
        target ? CanvasPoint(target->position(), m_AreaType, canvas, m_UiCamera.Get(), m_WorldCamera.Get())
               : glm::vec2(0);
    // Positions and sizes are in canvas units, and this factor turns them into pixels; without a
    // canvas the screen's own size is used at factor 1.
    const float s = canvas ? canvas->scaleFactor() : 1;
    const plat::Rect r = canvas && canvas->gameObject()->rectTransform()
                             ? canvas->gameObject()->rectTransform()->rect()
                             : plat::Rect{0, 0, float(plat::Screen::width()), float(plat::Screen::height())};
    const float w = r.width, h = r.height;
    Material->SetVector(ScreenSize(), {s * w, s * h, 0, 0});
    // The point is measured from the canvas centre, so half the size moves the origin to the
    // lower-left corner. At scale 2 on a 960 x 540 canvas, a point (100, -50) without offset gives
    // (1160, 440).
    Material->SetVector(GuideCenter(),
                        {s * (w / 2 + p.x + m_TargetOffset.x), s * (h / 2 + p.y + m_TargetOffset.y), 0, 0});
    Material->SetVector(GuideSize(), {s * m_Size.x, s * m_Size.y, 0, 0});
    Material->SetFloat(GuideRadius(), m_Radius);
    Material->SetFloat(GuideShape(), static_cast<float>(m_Shape));
    Material->SetFloat(YFlip(), 1);
}

void PenetrationMask::Reset() {
    if (!Material) return;
    Material->SetVector(GuideCenter(), {plat::Screen::width() / 2.0f + m_TargetOffset.x,
                                        plat::Screen::height() / 2.0f + m_TargetOffset.y, 0, 0});
    // A zero size with shape 0 is what GuideMaskImage::Hole reads as no hole, so the colour then
    // covers everything.
    Material->SetVector(GuideSize(), {0, 0, 0, 0});
    Material->SetFloat(GuideRadius(), 0);
    Material->SetFloat(GuideShape(), 0);
}

void PenetrationMask::LateUpdate() {
    plat::RectTransform* target = m_Target.Get();
    // Once the target is gone the hole stays where it was last written.
    if (target && !target->IsDestroyed() && !target->gameObject()->IsDestroyed() &&
        m_FollowType == FollowType::Follow)
        UpdateMask();
}

bool PenetrationMask::IsClickOnTargetFrame(plat::PointerEventData& e) {
    m_RaycastResults.clear();
    bool onFrame = false;
    for (const plat::RaycastResult& hit : plat::UIRaycastAll(e.position)) {
        plat::GameObject* g = hit.gameObject.Get();
        if (!g || g == gameObject()) continue;
        if (g->GetComponentInParent<BaseFrame>(true)) {
            onFrame = true;
            // The loop goes on after a frame is found, because the remaining hits must still be
            // collected for the listeners.
            continue;
        }
        m_RaycastResults.push_back(hit);
    }
    return onFrame;
}

void PenetrationMask::OnPointerClick(plat::PointerEventData& e) {
    if (!IsClickOnTargetFrame(e)) {
        e.Use();
        return;
    }
    // A copy, since a listener that leads to another IsClickOnTargetFrame call would clear the
    // member while the others still read it.
    const auto hits = m_RaycastResults;
    OnTargetFrameClick.Notify(e, hits);
}

}  // namespace ore::Lintor
