#pragma once
// The pointer hand "[GuideFinger]": it sits on its target's canvas point plus an offset, re-aimed every frame
// by the step; a Fixed hand keeps the position its target had when the hand was first aimed at that object
// (also across steps). Rotation is absolute, scale uniform; "Tap" presses the hand in and out, "Drag" slides
// it along its pointing direction, any other name leaves it still. The hand never takes a click.
#include "guide/GuidanceConfig.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/ui/Graphic.hpp"

#include <string>
#include "platform/scene/RectTransform.hpp"
#include "platform/ui/Camera.hpp"
#include "platform/ui/Canvas.hpp"

namespace ore::Lintor {

// The hand's picture: a pointing glove drawn with shapes, its fingertip at the pivot of the rectangle.
class FingerImage final : public plat::Graphic {
public:
    static void DescribeFields(plat::FieldList<FingerImage>& f) { DescribeGraphicFields(f); }
    float press = 0;        // 0..1, how far the tap has pressed the hand in
    glm::vec2 slide{0, 0};  // drawing offset of the drag animation, in pixels
    void Draw(plat::Renderer& renderer, const plat::RectF& rect, plat::Color tint) override;
};

class Finger final : public plat::Component {
public:
    static void DescribeFields(plat::FieldList<Finger>&) {}

    void Initialize(plat::Canvas* canvas, plat::Camera* uiCamera, plat::Camera* worldCamera);
    void Show();
    void Hide();
    void SetPosition(const glm::vec3& worldPosition, glm::vec2 offset);
    void SetPositionToUI(plat::RectTransform* target, AreaType areaType, FollowType followType,
                         glm::vec2 offset);
    void SetRotation(float degrees);
    void SetScale(float scale);
    void PlayAnimation(const std::string& state);
    void SetSize(glm::vec2 size);
    void SetColor(plat::Color color);
    void SetDelay(float) {}

    const std::string& animation() const { return m_State; }

protected:
    void Update() override;

private:
    plat::Ref<FingerImage> m_FingerImage;
    plat::Ref<plat::RectTransform> m_TargetUI;
    plat::Ref<plat::RectTransform> m_RectTransform;
    glm::vec2 m_TargetOffset{0, 0};
    AreaType m_AreaType = AreaType::UI;
    FollowType m_FollowType = FollowType::Follow;
    glm::vec3 m_TargetFixedPos{0, 0, 0};
    plat::Ref<plat::Canvas> m_Canvas;
    plat::Ref<plat::Camera> m_UiCamera;
    plat::Ref<plat::Camera> m_WorldCamera;
    std::string m_State;
    float m_Clock = 0;
};

}  // namespace ore::Lintor
