/*
 * Pointer events set the hovered and held flags, and ApplyState turns them, together with
 * interactability, into a tint on the target graphic. The state is computed afresh on each
 * request, and LateUpdate reapplies it so that changes made elsewhere show up.
 */
#include "platform/ui/Selectable.hpp"

#include "platform/ui/CanvasGroup.hpp"

namespace plat {

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

bool Selectable::IsInteractable() const {
    return interactable && CanvasGroup::For(*gameObject()).interactable;
}

// The order of the tests is the priority: disabled hides a press, and a press hides hovering.
SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (held_) return SelectionState::Pressed;
    if (hovered_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::ApplyState() {
    Graphic* g = targetGraphic.Get();
    if (!g) return;
    switch (currentSelectionState()) {
        case SelectionState::Normal:
            g->SetStateTint(colors.normalColor);
            break;
        case SelectionState::Highlighted:
            g->SetStateTint(colors.highlightedColor);
            break;
        case SelectionState::Pressed:
            g->SetStateTint(colors.pressedColor);
            break;
        case SelectionState::Disabled:
            g->SetStateTint(colors.disabledColor);
            break;
    }
}

void Selectable::OnDisable() {
    // Cleared so that a press or hover from before the disabling does not show after enabling
    // again.
    hovered_ = held_ = false;
    ApplyState();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    hovered_ = true;
    ApplyState();
}
void Selectable::OnPointerExit(PointerEventData&) {
    hovered_ = false;
    ApplyState();
}
void Selectable::OnPointerDown(PointerEventData&) {
    // A press that begins while not interactable is not held, even if the widget becomes
    // interactable before release.
    held_ = IsInteractable();
    ApplyState();
}
void Selectable::OnPointerUp(PointerEventData&) {
    held_ = false;
    ApplyState();
}

}  // namespace plat
