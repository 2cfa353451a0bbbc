/*
 * Turns platform pointer events into calls on UI handler components. Process picks the state kept
 * for the pointer id and hands it to Move, Press or Release, which update the position, raycast
 * for the front object and then send events. What Press records (press target, drag target, press
 * position) decides what later moves and the release send. All state sits in one shared object
 * that the test reset clears.
 */
#include "platform/ui/EventSystem.hpp"

#include "platform/core/FrameHooks.hpp"
#include "platform/input/Input.hpp"
#include "platform/ui/UIDraw.hpp"
#include "platform/ui/UIRaycast.hpp"

#include <algorithm>
#include "platform/core/TestResets.hpp"

namespace plat {

namespace {

struct PointerState {
    PointerEventData data;
    bool pressed = false;
};

struct State {
    std::map<int, PointerState> pointers;
    float threshold = 10;
    int hook = -1;
};

// Allocated once and not freed, so it stays usable while other statics are being destroyed.
State& S() {
    static State* s = new State();
    return *s;
}

PointerState& Pointer(int id) {
    // Map nodes do not move on insertion, so a reference to one pointer's state survives the
    // creation of another's. The scroll case relies on this.
    auto [it, inserted] = S().pointers.try_emplace(id);
    if (inserted) it->second.data.pointerId = id;
    return it->second;
}

bool IsAncestorOrSelf(const GameObject* ancestor, const GameObject* g) {
    for (; g; g = g->parent()) {
        if (g == ancestor) return true;
    }
    return false;
}

// Sends the exits first, deepest object upwards, then the enters. Exit handlers still see the old
// pointerEnter, enter handlers the new one.
void EnterExit(PointerEventData& d, GameObject* target) {
    GameObject* old = d.pointerEnter.Get();
    if (old == target) return;
    // The deepest object both chains share.
    GameObject* common = nullptr;
    // Moving between two children of one panel makes the panel the common object, so it gets
    // neither event. With a null target the loop is skipped, and the whole old chain gets exits.
    for (GameObject* g = old; g && target; g = g->parent()) {
        if (IsAncestorOrSelf(g, target)) {
            common = g;
            break;
        }
    }
    for (GameObject* g = old; g && g != common; g = g->parent()) {
        EventSystem::Execute<IPointerExitHandler>(g, d, &IPointerExitHandler::OnPointerExit);
        std::erase_if(d.hovered, [g](const Ref<GameObject>& r) { return r.Get() == g || !r; });
    }
    d.pointerEnter = target;
    for (GameObject* g = target; g && g != common; g = g->parent()) {
        d.hovered.push_back(g);
        EventSystem::Execute<IPointerEnterHandler>(g, d, &IPointerEnterHandler::OnPointerEnter);
    }
}

// Raycasts at d.position, so callers store the new position first. A miss clears
// pointerCurrentRaycast, which IsPointerOverGameObject reads.
GameObject* Front(PointerEventData& d) {
    std::vector<RaycastResult> hits = UIRaycastAll(d.position);
    d.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
    return d.pointerCurrentRaycast.gameObject.Get();
}

void Move(PointerState& p, glm::vec2 pos) {
    PointerEventData& d = p.data;
    d.delta = pos - d.position;
    d.position = pos;
    d.used = false;
    EnterExit(d, Front(d));
    if (!p.pressed) return;
    GameObject* drag = d.pointerDrag.Get();
    // Measured from the press position, not the last move, so many small steps add up to a drag.
    if (drag && !d.dragging && glm::distance(pos, d.pressPosition) >= S().threshold) {
        EventSystem::Execute<IBeginDragHandler>(drag, d, &IBeginDragHandler::OnBeginDrag);
        d.dragging = true;
        // The press target gets its up event now; clearing it keeps Release from sending a second
        // up or a click. When one object takes both press and drag, its press stays in place.
        if (GameObject* press = d.pointerPress.Get(); press && press != drag) {
            EventSystem::Execute<IPointerUpHandler>(press, d, &IPointerUpHandler::OnPointerUp);
            d.eligibleForClick = false;
            d.pointerPress = nullptr;
            d.rawPointerPress = nullptr;
        }
    }
    if (d.dragging && d.pointerDrag)
        EventSystem::Execute<IDragHandler>(d.pointerDrag.Get(), d, &IDragHandler::OnDrag);
}

void Press(PointerState& p, glm::vec2 pos) {
    PointerEventData& d = p.data;
    d.delta = pos - d.position;
    d.position = pos;
    d.used = false;
    GameObject* front = Front(d);
    EnterExit(d, front);
    d.pressPosition = pos;
    d.pointerPressRaycast = d.pointerCurrentRaycast;
    d.eligibleForClick = true;
    d.dragging = false;
    // Enter and exit handlers above saw the jump to the press position; down handlers see no
    // movement.
    d.delta = {0, 0};
    GameObject* pressed =
        EventSystem::ExecuteHierarchy<IPointerDownHandler>(front, d, &IPointerDownHandler::OnPointerDown);
    // An object that handles only clicks still becomes the press target, which Release needs for a
    // click.
    if (!pressed) pressed = EventSystem::FindHandler<IPointerClickHandler>(front);
    d.pointerPress = pressed;
    d.rawPointerPress = front;
    d.pointerDrag = EventSystem::FindHandler<IDragHandler>(front);
    d.clickCount = 0;
    p.pressed = true;
}

// Sends up, then click, then end drag, and clears the press state only afterwards, so handlers can
// still read it. With allowClick false the up and end drag still go out.
void Release(PointerState& p, glm::vec2 pos, bool allowClick) {
    PointerEventData& d = p.data;
    d.delta = pos - d.position;
    d.position = pos;
    d.used = false;
    GameObject* front = Front(d);
    GameObject* press = d.pointerPress.Get();
    if (press) EventSystem::Execute<IPointerUpHandler>(press, d, &IPointerUpHandler::OnPointerUp);
    GameObject* clickTarget = EventSystem::FindHandler<IPointerClickHandler>(front);
    if (allowClick && press && press == clickTarget && d.eligibleForClick) {
        d.clickCount = 1;
        d.pointerClick = press;
        EventSystem::Execute<IPointerClickHandler>(press, d, &IPointerClickHandler::OnPointerClick);
    }
    if (d.dragging && d.pointerDrag) {
        EventSystem::Execute<IEndDragHandler>(d.pointerDrag.Get(), d, &IEndDragHandler::OnEndDrag);
    }
    d.eligibleForClick = false;
    d.dragging = false;
    d.pointerPress = nullptr;
    d.rawPointerPress = nullptr;
    d.pointerDrag = nullptr;
    p.pressed = false;
    EnterExit(d, front);
}

}  // namespace

void EventSystem::Install() {
    UIDraw::Install();
    // Every waking canvas calls this, so the listener must be added only once.
    if (S().hook >= 0) return;
    Input::InstallFrameHooks();  // the input state is up to date when handlers read it
    S().hook = FrameHooks::AddEventListener([](const PlatformEvent& e) { Process(e); });
}

void EventSystem::Process(const PlatformEvent& e) {
    const glm::vec2 pos(e.x, e.y);
    switch (e.kind) {
        case PlatformEvent::Kind::PointerMove:
            Move(Pointer(e.button), pos);
            break;
        case PlatformEvent::Kind::PointerDown:
            Press(Pointer(e.button), pos);
            break;
        case PlatformEvent::Kind::PointerUp: {
            PointerState& p = Pointer(e.button);
            // An up without a matching down, for example after focus loss already released the
            // pointer, is ignored.
            if (p.pressed) Release(p, pos, true);
            break;
        }
        case PlatformEvent::Kind::Scroll: {
            // The wheel has its own state under id -1 and borrows pointer 0's position, so
            // scrolling leaves pointer 0's raycast and press untouched.
            PointerEventData& d = Pointer(-1).data;
            d.position = Pointer(0).data.position;
            d.scrollDelta = {0, e.scrollDelta};
            d.used = false;
            ExecuteHierarchy<IScrollHandler>(Front(d), d, &IScrollHandler::OnScroll);
            break;
        }
        case PlatformEvent::Kind::FocusLost:
            for (auto& [id, p] : S().pointers) {
                if (p.pressed) Release(p, p.data.position, false);
            }
            break;
        default:
            break;
    }
}

float EventSystem::dragThreshold() {
    return S().threshold;
}
void EventSystem::SetDragThreshold(float pixels) {
    S().threshold = pixels;
}
PointerEventData* EventSystem::PrimaryPointer() {
    return &Pointer(0).data;
}
bool EventSystem::IsPointerOverGameObject() {
    return Pointer(0).data.pointerCurrentRaycast.isValid();
}

void EventSystem::ResetForTests() {
    if (S().hook >= 0) FrameHooks::Remove(S().hook);
    S().hook = -1;
    S().pointers.clear();
    S().threshold = 10;
    UIDraw::ResetForTests();
}

}  // namespace plat

namespace {
// Exists only for its initialiser, which registers the reset at static initialisation.
[[maybe_unused]] const bool kTestReset = plat::TestResets::Add(&plat::EventSystem::ResetForTests);
}  // namespace
