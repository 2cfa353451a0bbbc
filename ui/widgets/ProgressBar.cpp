/*
 * Turns a fraction into either a shifted rect or an image fill. Initialize saves the authored
 * rect, then ApplyPadding overwrites it with a padded stretch, which is the full position that
 * UpdateFillVisual slides away from. Direct writes and the frames of SmoothRoutine both pass
 * through SetFillAmount, so clamping, drawing and the event stay together. Drawing reads the
 * shared amount, direction and paddings, and returns early when the fill is missing.
 */
#include "ui/widgets/ProgressBar.hpp"

#include "platform/core/Awaiters.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"

#include <algorithm>
#include <cmath>
#include <string>

namespace ore {

namespace {

std::string ImageTypeName(plat::ImageType type) {
    switch (type) {
        case plat::ImageType::Simple:
            return "Simple";
        case plat::ImageType::Sliced:
            return "Sliced";
        case plat::ImageType::Tiled:
            return "Tiled";
        case plat::ImageType::Filled:
            return "Filled";
    }
    return std::to_string(static_cast<int>(type));
}

}  // namespace

void ProgressBar::Awake() {
    Initialize();
}

void ProgressBar::Initialize() {
    // Only empty references are filled in, so ones assigned beforehand are kept.
    if (!rectTransform) rectTransform = gameObject()->rectTransform();
    if (!fillImage) fillImage = GetComponentInChildren<plat::Image>();
    plat::Image* image = fillImage.Get();
    if (!image) {
        plat::Log::Error("ProgressBar: 未找到填充图片组件，请指定一个Image作为填充图片");
        return;
    }
    plat::RectTransform* fill = image->rectTransform();
    fillRectTransform = fill;
    if (!fill) return;
    // Must come before ApplyPadding, which overwrites the anchors, pivot and size that
    // ResetFillTransform restores.
    _originalFillSizeDelta = fill->sizeDelta();
    _originalFillAnchorMin = fill->anchorMin();
    _originalFillAnchorMax = fill->anchorMax();
    _originalFillPivot = fill->pivot();
    ApplyPadding();
}

void ProgressBar::ApplyPadding() {
    plat::RectTransform* fill = fillRectTransform.Get();
    if (!fill) return;
    // With the anchors on the parent's corners the offsets act as plain insets. The right and top
    // ones are negated because they are measured inward from the upper right corner: in a parent
    // 200 wide, paddings of 10 make the fill span 10 to 190.
    fill->SetAnchorMin({0, 0});
    fill->SetAnchorMax({1, 1});
    fill->SetPivot(GetPivotForDirection());
    fill->SetOffsetMin({leftPadding, bottomPadding});
    fill->SetOffsetMax({-rightPadding, -topPadding});
}

void ProgressBar::SetFillAmount(float value) {
    // NaN is tested first because std::clamp would hand it through unchanged.
    fillAmount = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
    UpdateFillVisual();
    // Raised after the value is stored and drawn, so a listener that reads the bar sees the new
    // state.
    onProgressChanged.Invoke(fillAmount);
}

void ProgressBar::SetFillImage(plat::Image* image) {
    // Initialising again for the same image would save the already stretched rect as the authored
    // one. Passing null while an image is set does go on, and Initialize then searches the
    // children.
    if (fillImage.Get() == image) return;
    fillImage = image;
    Initialize();
}

void ProgressBar::SetPadding(float left, float right, float top, float bottom) {
    leftPadding = left;
    rightPadding = right;
    topPadding = top;
    bottomPadding = bottom;
    ApplyPadding();
    // ApplyPadding has put the fill back at its full position, so the slide for the current amount
    // must be applied again.
    UpdateFillVisual();
}

void ProgressBar::SetFillDirection(FillDirection direction) {
    fillDirection = direction;
    if (plat::RectTransform* fill = fillRectTransform.Get()) fill->SetPivot(GetPivotForDirection());
    UpdateFillVisual();
}

// The pivot lies on the edge where filling starts. The anchored position then measures that edge
// from the bar's matching edge, which the formulas in UpdateFillVisual depend on.
glm::vec2 ProgressBar::PivotForDirection(FillDirection direction) {
    switch (direction) {
        case FillDirection::LeftToRight:
            return {0, 0.5f};
        case FillDirection::RightToLeft:
            return {1, 0.5f};
        case FillDirection::BottomToTop:
            return {0.5f, 0};
        case FillDirection::TopToBottom:
            return {0.5f, 1};
    }
    // Reached only by a value outside the enum, which is treated as LeftToRight.
    return {0, 0.5f};
}

glm::vec2 ProgressBar::GetPivotForDirection() const {
    return PivotForDirection(fillDirection);
}

void ProgressBar::ResetFillTransform() {
    plat::RectTransform* fill = fillRectTransform.Get();
    if (!fill) return;
    fill->SetSizeDelta(_originalFillSizeDelta);
    fill->SetAnchorMin(_originalFillAnchorMin);
    fill->SetAnchorMax(_originalFillAnchorMax);
    fill->SetPivot(_originalFillPivot);
}

void ProgressBar::UpdateFillVisual() {
    plat::Image* image = fillImage.Get();
    if (!image) return;
    switch (image->type) {
        case plat::ImageType::Simple:
        case plat::ImageType::Sliced: {
            plat::RectTransform* fill = fillRectTransform.Get();
            plat::RectTransform* bar = rectTransform.Get();
            if (!fill || !bar) return;
            const plat::Rect r = bar->rect();
            const float w = r.width - leftPadding - rightPadding;
            const float h = r.height - topPadding - bottomPadding;
            const float missing = 1 - fillAmount;
            // Only the coordinate along the fill direction is replaced below; the other one is
            // kept.
            glm::vec2 pos = fill->anchoredPosition();
            switch (fillDirection) {
                case FillDirection::LeftToRight:
                    // For a bar 200 wide with paddings of 10 and an amount of 0.25, w is 180 and x
                    // becomes 10 - 135 = -125. The fill's right edge lands at 55, which is 45 past
                    // the left padding, a quarter of 180.
                    pos.x = leftPadding - w * missing;
                    break;
                case FillDirection::RightToLeft:
                    // Mirrored, so the shift is positive: the same numbers give 135 - 10 = 125.
                    pos.x = w * missing - rightPadding;
                    break;
                case FillDirection::BottomToTop:
                    pos.y = bottomPadding - h * missing;
                    break;
                case FillDirection::TopToBottom:
                    pos.y = h * missing - topPadding;
                    break;
            }
            fill->SetAnchoredPosition(pos);
            break;
        }
        // The rect stays where ApplyPadding put it and the image does the cutting. Origin 0 starts
        // at the left or bottom, 1 at the right or top.
        case plat::ImageType::Filled:
            switch (fillDirection) {
                case FillDirection::LeftToRight:
                    image->fillMethod = plat::FillMethod::Horizontal;
                    image->fillOrigin = 0;
                    break;
                case FillDirection::RightToLeft:
                    image->fillMethod = plat::FillMethod::Horizontal;
                    image->fillOrigin = 1;
                    break;
                case FillDirection::BottomToTop:
                    image->fillMethod = plat::FillMethod::Vertical;
                    image->fillOrigin = 0;
                    break;
                case FillDirection::TopToBottom:
                    image->fillMethod = plat::FillMethod::Vertical;
                    image->fillOrigin = 1;
                    break;
            }
            image->SetFillAmount(fillAmount);
            break;
        default:
            plat::Log::Warning("ProgressBar: 不支持的图片类型 {}", ImageTypeName(image->type));
            break;
    }
}

void ProgressBar::SmoothProgressTo(float target, float duration) {
    // Written as a negation so that a NaN duration also sets the target at once.
    if (!(duration > 0)) {
        SetFillAmount(target);
        return;
    }
    StartRoutine(&ProgressBar::SmoothRoutine, plat::Ref<ProgressBar>(this), target, duration);
}

plat::Task<> ProgressBar::SmoothRoutine(plat::Ref<ProgressBar> self, float target, float duration) {
    const float start = self->fillAmount;
    float elapsed = 0;
    while (elapsed < duration) {
        elapsed += plat::Time::deltaTime();
        const float r = std::clamp(elapsed / duration, 0.0f, 1.0f);
        // Smoothstep: at r = 0.25, s is 0.0625 * 2.5 = 0.15625, so a move from 0.2 to 0.6 writes
        // 0.2625.
        const float s = r * r * (3 - 2 * r);
        self->SetFillAmount(start + (target - start) * s);
        co_await plat::NextFrame();
        // The bar can be destroyed during the wait, so it is tested before the loop touches it
        // again.
        if (!self) co_return;
    }
    // The last pass already wrote the target with r clamped to 1; this write, a frame later,
    // settles it again if another move wrote in between.
    self->SetFillAmount(target);
}

}  // namespace ore
