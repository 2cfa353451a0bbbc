#pragma once
// ScrollRect (minimal): drags and wheel-scrolls its content rectangle inside its viewport (the object's own
// rectangle when no viewport is set), horizontally and/or vertically, kept so the content never leaves a gap
// while it is larger than the viewport. normalizedPosition is 0..1 per axis (0 = left / bottom).
#include "platform/scene/RectTransform.hpp"
#include "platform/ui/PointerEvents.hpp"
#include "platform/ui/UIEvent.hpp"

namespace plat {

class ScrollRect : public Component,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    float scrollSensitivity = 20;
    UIEvent<glm::vec2> onValueChanged;

    static void DescribeFields(FieldList<ScrollRect>& f) {
        f.Field("content", &ScrollRect::content)
            .Field("viewport", &ScrollRect::viewport)
            .Field("horizontal", &ScrollRect::horizontal)
            .Field("vertical", &ScrollRect::vertical)
            .Field("scrollSensitivity", &ScrollRect::scrollSensitivity);
    }

    glm::vec2 normalizedPosition() const;
    void SetNormalizedPosition(glm::vec2 n);
    // Moves the content by a delta in canvas units (clamped).
    void MoveContent(glm::vec2 delta);

    void OnBeginDrag(PointerEventData&) override {}
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData&) override {}
    void OnScroll(PointerEventData& e) override;

private:
    // The content's rectangle in the viewport's local space.
    Rect ContentInViewport() const;
    RectTransform* View() const;
};

}  // namespace plat
