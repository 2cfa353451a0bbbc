/*
 * Keeps a clamped value and mirrors it in the anchors of the fill and handle rectangles. Pointer
 * input becomes a fraction of the slider's screen width and then takes the same SetValue path as
 * code, so listeners hear of both.
 */
#include "platform/ui/Slider.hpp"

#include "platform/ui/Canvas.hpp"

#include <algorithm>
#include <cmath>

namespace plat {

float Slider::Clamp(float v) const {
    // Sorted because minValue may be the larger one, and std::clamp needs ordered bounds.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    // A NaN would otherwise pass through the clamp.
    if (std::isnan(v)) v = lo;
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0;
    // Works for reversed ranges too: from 10 to 0, a value of 2.5 gives 0.75.
    return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetValueWithoutNotify(float v) {
    value_ = Clamp(v);
    UpdateVisuals();
}

void Slider::SetValue(float v) {
    const float old = value_;
    SetValueWithoutNotify(v);
    // Compares the values after clamping, so pushing further past an end stays silent.
    if (value_ != old) onValueChanged.Invoke(value_);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Brings a loaded value into range without running listeners.
    SetValueWithoutNotify(value_);
}

void Slider::UpdateVisuals() {
    const float n = normalizedValue();
    if (RectTransform* f = fillRect.Get()) {
        f->SetAnchorMin({0, f->anchorMin().y});
        f->SetAnchorMax({n, f->anchorMax().y});
    }
    if (RectTransform* h = handleRect.Get()) {
        h->SetAnchorMin({n, h->anchorMin().y});
        h->SetAnchorMax({n, h->anchorMax().y});
    }
}

void Slider::FromPointer(const PointerEventData& e) {
    if (!IsInteractable()) return;
    RectTransform* area = gameObject()->rectTransform();
    if (!area) return;
    Canvas* c = GetComponentInParent<Canvas>(true);
    const RectF r = ScreenRectOf(*area, c ? c->rootCanvas() : nullptr);
    if (r.w <= 0) return;
    // With the left edge at 100 and width 200, a pointer at x = 150 gives 0.25.
    SetNormalizedValue(std::clamp((e.position.x - r.x) / r.w, 0.0f, 1.0f));
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    FromPointer(e);
}

void Slider::OnDrag(PointerEventData& e) {
    FromPointer(e);
}

}  // namespace plat
