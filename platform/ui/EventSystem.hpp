#pragma once
// EventSystem: the UI's pointer. It raycasts the canvases (UIRaycast) at every pointer event the frame loop
// delivers in its platform-event phase and sends the pointer events to the handler interfaces of
// PointerEvents.hpp. An event goes to every enabled handler component of one object: the first object, from
// the front hit up through its parents, that has a handler of that kind.
//
// Per pointer: moving over objects sends exit to the objects it left and enter to those it entered (each
// from the front object up to, not including, the parent the old and new targets share); a press sends down;
// a release sends up to the pressed object and click when it is released over the same click target; moving a
// held pointer more than dragThreshold pixels sends begin drag, then drag on every move, and end drag at the
// release (a drag taken by another object than the press target cancels the click); the wheel sends scroll to
// the hovered object. Installed on first use by every canvas (Install); tests may drive it with Process
// directly.
#include "platform/core/PlatformEvent.hpp"
#include "platform/ui/PointerEvents.hpp"

#include <functional>
#include <map>

namespace plat {

class EventSystem {
public:
    static void Install();
    static void Process(const PlatformEvent& event);

    static float dragThreshold();
    static void SetDragThreshold(float pixels);
    // The state of the primary pointer (for widgets that read it outside their handlers).
    static PointerEventData* PrimaryPointer();
    // True while the pointer is over a graphic of a canvas that blocks it.
    static bool IsPointerOverGameObject();

    // Sends to the first object from `target` up its parents with a handler of H; returns that object.
    template <typename H>
    static GameObject* ExecuteHierarchy(GameObject* target, PointerEventData& e,
                                        void (H::*fn)(PointerEventData&));
    template <typename H>
    static GameObject* FindHandler(GameObject* target);
    template <typename H>
    static bool Execute(GameObject* target, PointerEventData& e, void (H::*fn)(PointerEventData&));

    static void ResetForTests();
};

template <typename H>
bool EventSystem::Execute(GameObject* target, PointerEventData& e, void (H::*fn)(PointerEventData&)) {
    if (!target || target->IsDestroyed() || !target->activeInHierarchy()) return false;
    bool any = false;
    for (H* h : target->GetComponents<H>()) {
        auto* c = dynamic_cast<Component*>(h);
        if (c && !c->isActiveAndEnabled()) continue;
        (h->*fn)(e);
        any = true;
    }
    return any;
}

template <typename H>
GameObject* EventSystem::FindHandler(GameObject* target) {
    for (GameObject* g = target; g; g = g->parent()) {
        if (g->IsDestroyed() || !g->activeInHierarchy()) continue;
        for (H* h : g->GetComponents<H>()) {
            auto* c = dynamic_cast<Component*>(h);
            if (!c || c->isActiveAndEnabled()) return g;
        }
    }
    return nullptr;
}

template <typename H>
GameObject* EventSystem::ExecuteHierarchy(GameObject* target, PointerEventData& e,
                                          void (H::*fn)(PointerEventData&)) {
    GameObject* g = FindHandler<H>(target);
    if (g) Execute<H>(g, e, fn);
    return g;
}

}  // namespace plat
