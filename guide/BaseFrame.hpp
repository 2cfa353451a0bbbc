#pragma once
// Highlight frames, made as children of the mask over each target of a step. A frame sits on its target's
// canvas point plus an offset (re-read every frame for Follow targets) and marks where clicks may pass: a
// click that hits a frame (or a child of one) goes through the mask. CircleFrame and RectFrame draw a
// generated picture (radius 0 still makes a 1-pixel circle); WaitFrame is a transparent frame over the whole
// mask, so every click passes; a frame of type None passes clicks without cutting the mask's hole.
#include "guide/GuidanceConfig.hpp"
#include "guide/GuideFrameImage.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/RectTransform.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/ui/Camera.hpp"
#include "platform/ui/Canvas.hpp"

namespace ore::Lintor {

enum class BaseFrameType { None = 0, Circle = 1, Rect = 2 };

class BaseFrame : public plat::Component {
public:
    BaseFrameType FrameType = BaseFrameType::None;

    void SetTarget(plat::Transform* target, plat::Canvas* canvas, plat::Camera* uiCamera,
                   plat::Camera* worldCamera);
    void SetPosition(const glm::vec3& worldPosition, glm::vec2 offset, AreaType areaType,
                     FollowType followType);

    virtual void SetRaycast(bool on) { (void)on; }
    virtual void SetColor(plat::Color color) { (void)color; }
    virtual void SetSize(glm::vec2 size) { (void)size; }
    virtual void SetRadius(float radius) { (void)radius; }
    virtual void Initialize() = 0;

protected:
    void LateUpdate() override;
    // Takes the image and rectangles; false (logged with `missingImage` / `missingRect`) disables the frame.
    bool TakeParts(const char* missingImage, const char* missingRect);

    plat::Ref<GuideFrameImage> m_Image;
    plat::Ref<plat::RectTransform> m_RectTransform;
    plat::Ref<plat::RectTransform> m_ParentRectTransform;
    plat::Ref<plat::Transform> m_TargetUI;
    glm::vec2 m_TargetOffset{0, 0};
    AreaType m_AreaType = AreaType::UI;
    FollowType m_FollowType = FollowType::Follow;
    plat::Ref<plat::Canvas> m_Canvas;
    plat::Ref<plat::Camera> m_UiCamera;
    plat::Ref<plat::Camera> m_WorldCamera;
};

class CircleFrame final : public BaseFrame {
public:
    plat::Color Color{1, 1, 0, 0.3f};
    float Radius = 50;

    static void DescribeFields(plat::FieldList<CircleFrame>& f) {
        f.Field("FrameType", static_cast<BaseFrameType CircleFrame::*>(&BaseFrame::FrameType))
            .Field("Color", &CircleFrame::Color)
            .Field("Radius", &CircleFrame::Radius);
    }

    void SetRaycast(bool on) override;
    void SetColor(plat::Color color) override;
    void SetRadius(float radius) override;
    void Initialize() override;

protected:
    void Awake() override;

private:
    void MakeTexture();
};

class RectFrame final : public BaseFrame {
public:
    plat::Color Color{1, 1, 0, 0.3f};
    glm::vec2 Size{100, 100};
    float Radius = 8;

    static void DescribeFields(plat::FieldList<RectFrame>& f) {
        f.Field("FrameType", static_cast<BaseFrameType RectFrame::*>(&BaseFrame::FrameType))
            .Field("Color", &RectFrame::Color)
            .Field("Size", &RectFrame::Size)
            .Field("Radius", &RectFrame::Radius);
    }

    void SetRaycast(bool on) override;
    void SetColor(plat::Color color) override;
    void SetSize(glm::vec2 size) override;
    void SetRadius(float radius) override;
    void Initialize() override;

protected:
    void Awake() override;
};

class WaitFrame final : public BaseFrame {
public:
    static void DescribeFields(plat::FieldList<WaitFrame>& f) {
        f.Field("FrameType", static_cast<BaseFrameType WaitFrame::*>(&BaseFrame::FrameType));
    }
    void Initialize() override {}

protected:
    void Awake() override;
};

}  // namespace ore::Lintor
