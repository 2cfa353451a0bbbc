/*
 * Two small UI behaviours that share no state. One moves a raw image's texture window a little on
 * each update. The other takes a pointer event that reached its own object, raycasts again at the
 * pointer position and passes the same event to the other objects hit there. Its handlers differ
 * only in the interface method they give to Forward, which does the work and blocks re-entry
 * through the checking flag.
 */
#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/UIRaycast.hpp"
#include "ui/layout/ClickEventPenetration.hpp"
#include "ui/layout/Scroller.hpp"

namespace ore {

// Scaling by the frame time makes the speed independent of the frame rate: _x = 0.5 with a 0.02 s
// frame moves uvRect.x by 0.01.
void Scroller::Update() {
    if (plat::RawImage* img = _img.Get()) {
        const float dt = plat::Time::deltaTime();
        img->uvRect.x += _x * dt;
        img->uvRect.y += _y * dt;
    }
}

// H is deduced from the member pointer passed in, so the interface a handler names decides which
// event the targets receive. Every eligible hit gets the event, not just the first.
template <typename H>
void ClickEventPenetration::Forward(plat::PointerEventData& e, void (H::*fn)(plat::PointerEventData&)) {
    // A forwarded event can lead back here; without this test two overlapping components would
    // forward to each other endlessly.
    if (checking) return;
    checking = true;
    // The destructor lowers the flag on every way out, including an exception from a handler. It
    // goes through a Ref so that nothing is written once the component no longer resolves.
    struct Clear {
        plat::Ref<ClickEventPenetration> self;
        ~Clear() {
            if (auto* p = self.Get()) p->checking = false;
        }
    } clear{plat::Ref<ClickEventPenetration>(this)};
    raycastResults = plat::UIRaycastAll(e.position);
    // The loop walks its own copy, so a handler that changes raycastResults does not disturb the
    // iteration.
    const auto hits = raycastResults;
    for (const plat::RaycastResult& hit : hits) {
        plat::GameObject* target = hit.gameObject.Get();
        if (!target) continue;
        if (auto* other = target->GetComponent<ClickEventPenetration>()) {
            // Another forwarder gets the event whatever its name, unless it is itself forwarding;
            // the name filter below applies only to objects without this component.
            if (other->checking || target == gameObject()) continue;
            plat::EventSystem::Execute<H>(target, e, fn);
        } else if (targetName.empty() || targetName == target->name()) {
            plat::EventSystem::Execute<H>(target, e, fn);
        }
    }
}

void ClickEventPenetration::OnPointerClick(plat::PointerEventData& e) {
    Forward(e, &plat::IPointerClickHandler::OnPointerClick);
}
void ClickEventPenetration::OnPointerDown(plat::PointerEventData& e) {
    Forward(e, &plat::IPointerDownHandler::OnPointerDown);
}
void ClickEventPenetration::OnPointerUp(plat::PointerEventData& e) {
    Forward(e, &plat::IPointerUpHandler::OnPointerUp);
}
void ClickEventPenetration::OnPointerExit(plat::PointerEventData& e) {
    Forward(e, &plat::IPointerExitHandler::OnPointerExit);
}
void ClickEventPenetration::OnBeginDrag(plat::PointerEventData& e) {
    Forward(e, &plat::IBeginDragHandler::OnBeginDrag);
}
void ClickEventPenetration::OnDrag(plat::PointerEventData& e) {
    Forward(e, &plat::IDragHandler::OnDrag);
}
void ClickEventPenetration::OnEndDrag(plat::PointerEventData& e) {
    Forward(e, &plat::IEndDragHandler::OnEndDrag);
}
void ClickEventPenetration::OnScroll(plat::PointerEventData& e) {
    Forward(e, &plat::IScrollHandler::OnScroll);
}
void ClickEventPenetration::OnINeedClick() {
    plat::Log::Info("OnINeedClick!");
}

}  // namespace ore
