/*
 * Passes clicks of pointer 0 to Press, which drops them while inactive or not interactable.
 */
#include "platform/ui/Button.hpp"

namespace plat {

void Button::OnPointerClick(PointerEventData& e) {
    if (e.pointerId != 0) return;
    Press();
}

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace plat
