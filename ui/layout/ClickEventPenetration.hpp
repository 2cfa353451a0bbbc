#pragma once
// ClickEventPenetration: hands the pointer events it receives (click, down, up, exit, begin drag, drag, end
// drag, scroll) to the UI objects under the pointer. For each event: raycast every UI object at the pointer
// and, in hit order, hand the event (same event data, same kind) to each hit object, except this object
// itself and pass-through layers that are forwarding right now; objects without a pass-through of their own
// receive it only when targetName is empty or equals their name. A layer that receives a handed event
// forwards it in turn, so events cross stacked layers; `checking` stops an event from coming back to the
// layer forwarding it.
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/ui/PointerEvents.hpp"

#include <string>
#include <vector>

namespace ore {

class ClickEventPenetration : public plat::Component,
                              public plat::IPointerClickHandler,
                              public plat::IPointerDownHandler,
                              public plat::IPointerUpHandler,
                              public plat::IPointerExitHandler,
                              public plat::IBeginDragHandler,
                              public plat::IDragHandler,
                              public plat::IEndDragHandler,
                              public plat::IScrollHandler {
public:
    std::vector<plat::RaycastResult> raycastResults;
    std::string targetName;
    bool checking = false;

    static void DescribeFields(plat::FieldList<ClickEventPenetration>& f) {
        f.Field("targetName", &ClickEventPenetration::targetName);
    }

    void OnPointerClick(plat::PointerEventData& e) override;
    void OnPointerDown(plat::PointerEventData& e) override;
    void OnPointerUp(plat::PointerEventData& e) override;
    void OnPointerExit(plat::PointerEventData& e) override;
    void OnBeginDrag(plat::PointerEventData& e) override;
    void OnDrag(plat::PointerEventData& e) override;
    void OnEndDrag(plat::PointerEventData& e) override;
    void OnScroll(plat::PointerEventData& e) override;
    void OnINeedClick();

private:
    template <typename H>
    void Forward(plat::PointerEventData& e, void (H::*fn)(plat::PointerEventData&));
};

}  // namespace ore
