/*
 * Places guide frames over their targets and keeps their picture, colour and size in step with
 * their fields. Awake collects the image and rectangles that the other methods read, so it has to
 * run before Initialize and the setters, which skip whatever part is absent. SetTarget supplies
 * the canvas and cameras that SetPosition converts with, and LateUpdate repeats that conversion
 * for followed targets.
 */
#include "guide/BaseFrame.hpp"

#include "guide/CanvasPoint.hpp"
#include "platform/core/Log.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/RectTransform.hpp"
#include "platform/ui/Camera.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/RectMask2D.hpp"

#include <algorithm>

namespace ore::Lintor {

// The parent rectangle is optional and may stay null; only a missing image or own rectangle
// disables the frame. If both are missing, only the image message is logged.
bool BaseFrame::TakeParts(const char* missingImage, const char* missingRect) {
    m_Image = GetComponent<GuideFrameImage>();
    m_RectTransform = gameObject()->rectTransform();
    plat::GameObject* parent = gameObject()->parent();
    m_ParentRectTransform = parent ? parent->rectTransform() : nullptr;
    if (!m_Image) {
        plat::Log::Error(missingImage);
        SetEnabled(false);
        return false;
    }
    if (!m_RectTransform) {
        plat::Log::Error(missingRect);
        SetEnabled(false);
        return false;
    }
    return true;
}

// Moves nothing itself. As the follow type starts as Follow, a target set here is tracked from the
// next LateUpdate even without a SetPosition call, with a zero offset.
void BaseFrame::SetTarget(plat::Transform* target, plat::Canvas* canvas, plat::Camera* uiCamera,
                          plat::Camera* worldCamera) {
    m_TargetUI = target;
    m_Canvas = canvas;
    m_UiCamera = uiCamera;
    m_WorldCamera = worldCamera;
}

void BaseFrame::SetPosition(const glm::vec3& worldPosition, glm::vec2 offset, AreaType areaType,
                            FollowType followType) {
    // Stored before the rectangle check because LateUpdate passes these values back in.
    m_TargetOffset = offset;
    m_AreaType = areaType;
    m_FollowType = followType;
    plat::RectTransform* rect = m_RectTransform.Get();
    if (!rect) return;
    const glm::vec2 p =
        CanvasPoint(worldPosition, areaType, m_Canvas.Get(), m_UiCamera.Get(), m_WorldCamera.Get());
    // Computed afresh from the target's point, so repeated calls don't accumulate the offset:
    // point (100, 50) with offset (0, -20) gives (100, 30) each time.
    rect->SetAnchoredPosition(p + offset);
}

// When the target is gone or isn't followed, the frame stays where it was last put.
void BaseFrame::LateUpdate() {
    plat::Transform* target = m_TargetUI.Get();
    if (target && !target->IsDestroyed() && m_FollowType == FollowType::Follow)
        SetPosition(target->position(), m_TargetOffset, m_AreaType, m_FollowType);
}

namespace {
// Checks first so that a repeated Initialize doesn't add a second mask.
void EnsureClip(plat::GameObject& g) {
    if (!g.GetComponent<plat::RectMask2D>()) g.AddComponent<plat::RectMask2D>();
}
}  // namespace

// --- CircleFrame ---

void CircleFrame::Awake() {
    TakeParts("CircleFrame requires an Image component.", "CircleFrame requires a RectTransform component.");
}

// The picture's side drops the fraction while the outline keeps the exact radius: 10.75 gives a
// 21-pixel picture with outline radius 10.75.
void CircleFrame::MakeTexture() {
    // At least one pixel: a frame shown without the mask has radius 0 and must still be a valid picture.
    const int side = std::max(1, static_cast<int>(2 * Radius));
    if (auto* image = m_Image.Get())
        image->SetTexture(FrameTexture::Circle(side, side), GuideFrameImage::Outline::Circle, Radius);
}

void CircleFrame::Initialize() {
    if (auto* image = m_Image.Get()) image->color = Color;
    EnsureClip(*gameObject());
    MakeTexture();
    if (auto* rect = m_RectTransform.Get()) rect->SetSizeDelta({2 * Radius, 2 * Radius});
}

void CircleFrame::SetRadius(float radius) {
    plat::RectTransform* rect = m_RectTransform.Get();
    if (!rect) return;
    // Must be stored before MakeTexture, which reads the field.
    Radius = radius;
    rect->SetSizeDelta({2 * radius, 2 * radius});
    MakeTexture();
}

void CircleFrame::SetRaycast(bool on) {
    if (auto* image = m_Image.Get()) image->raycastTarget = on;
}

void CircleFrame::SetColor(plat::Color color) {
    if (auto* image = m_Image.Get()) {
        Color = color;
        image->color = color;
    }
}

// --- RectFrame ---

void RectFrame::Awake() {
    TakeParts("RectFrame 缺少Image组件，已禁用脚本", "RectFrame 缺少RectTransform组件，已禁用脚本");
}

// Makes no picture, unlike the circle; that happens only in SetRadius.
void RectFrame::Initialize() {
    if (auto* image = m_Image.Get()) image->color = Color;
    EnsureClip(*gameObject());
    if (auto* rect = m_RectTransform.Get()) rect->SetSizeDelta(Size);
}

void RectFrame::SetSize(glm::vec2 size) {
    if (auto* rect = m_RectTransform.Get()) {
        Size = size;
        rect->SetSizeDelta(size);
    }
}

// Draws at the current Size, so call it after SetSize: size (200, 80) gives a 200 by 80 picture. A
// negative radius becomes 0.
void RectFrame::SetRadius(float radius) {
    auto* image = m_Image.Get();
    if (!image) return;
    Radius = std::max(radius, 0.0f);
    image->SetTexture(FrameTexture::RoundedRect(static_cast<int>(Size.x), static_cast<int>(Size.y), Radius),
                      GuideFrameImage::Outline::Box, static_cast<float>(FrameTexture::RoundedRadius(Radius)));
}

void RectFrame::SetRaycast(bool on) {
    if (auto* image = m_Image.Get()) image->raycastTarget = on;
}

void RectFrame::SetColor(plat::Color color) {
    if (auto* image = m_Image.Get()) {
        Color = color;
        image->color = color;
    }
}

// --- WaitFrame ---

void WaitFrame::Awake() {
    m_RectTransform = gameObject()->rectTransform();
    plat::GameObject* parent = gameObject()->parent();
    m_ParentRectTransform = parent ? parent->rectTransform() : nullptr;
    auto* image = GetComponent<GuideFrameImage>();
    if (!image) image = gameObject()->AddComponent<GuideFrameImage>();
    m_Image = image;
    image->color = plat::Color::Clear();
    if (auto* rect = m_RectTransform.Get()) {
        // Anchors at the parent's opposite corners with zero offsets make the frame match the
        // parent's rectangle, even when that is resized.
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({1, 1});
        rect->SetOffsetMin({0, 0});
        rect->SetOffsetMax({0, 0});
    }
}

}  // namespace ore::Lintor
