#pragma once
// Pointer events of the UI: what the UI raycast finds, the event data shared by one pointer's events, and the
// handler interfaces components implement to hear them (EventSystem.hpp delivers them).
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Ref.hpp"

#include <glm/vec2.hpp>
#include <vector>

namespace plat {

class Graphic;
class Canvas;

struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<Graphic> graphic;
    Ref<Canvas> canvas;
    int index = 0;  // position in the front-first list
    glm::vec2 screenPosition{0, 0};
    bool isValid() const { return gameObject.IsAlive(); }
};

// One pointer's state; the same object is handed to every event of that pointer.
struct PointerEventData {
    int pointerId = 0;  // the button (PointerIds.hpp)
    glm::vec2 position{0, 0};
    glm::vec2 delta{0, 0};
    glm::vec2 pressPosition{0, 0};
    glm::vec2 scrollDelta{0, 0};
    Ref<GameObject> pointerEnter;     // the object under the pointer that got the enter event
    Ref<GameObject> pointerPress;     // the object that got the down event (or the click target)
    Ref<GameObject> rawPointerPress;  // the front object hit at the press
    Ref<GameObject> pointerDrag;      // the object that got begin drag
    Ref<GameObject> pointerClick;     // the object that got the click
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    std::vector<Ref<GameObject>> hovered;  // every object that got enter and not yet exit
    bool eligibleForClick = false;
    bool dragging = false;
    int clickCount = 0;
    float clickTime = 0;
    bool used = false;
    void Use() { used = true; }
};

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& e) = 0;
};

}  // namespace plat
