#pragma once
// Slider: a value between minValue and maxValue (whole numbers when asked), set by pressing or dragging along
// its rectangle from left to right. The fill rectangle's right anchor and the handle's anchors follow the
// normalised value. Setting the value clamps it and runs the listeners when it changes.
#include "platform/ui/Selectable.hpp"
#include "platform/ui/UIEvent.hpp"

namespace plat {

class Slider : public Selectable, public IDragHandler, public IBeginDragHandler {
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    UIEvent<float> onValueChanged;

    static void DescribeFields(FieldList<Slider>& f) {
        DescribeSelectableFields(f);
        f.Field("minValue", &Slider::minValue)
            .Field("maxValue", &Slider::maxValue)
            .Field("wholeNumbers", &Slider::wholeNumbers)
            .Field("value", &Slider::value_)
            .Field("fillRect", &Slider::fillRect)
            .Field("handleRect", &Slider::handleRect);
    }

    float value() const { return value_; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float n) { SetValue(minValue + (maxValue - minValue) * n); }

    void OnPointerDown(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData&) override {}
    void OnDrag(PointerEventData& e) override;

protected:
    void OnEnable() override;

private:
    float Clamp(float v) const;
    void FromPointer(const PointerEventData& e);
    void UpdateVisuals();
    float value_ = 0;
};

}  // namespace plat
