#pragma once
// Button: runs its click listeners when clicked with the primary pointer while active and interactable.
#include "platform/ui/Selectable.hpp"
#include "platform/ui/UIEvent.hpp"

namespace plat {

class Button : public Selectable, public IPointerClickHandler {
public:
    UIEvent<> onClick;

    static void DescribeFields(FieldList<Button>& f) { DescribeSelectableFields(f); }

    void OnPointerClick(PointerEventData& e) override;
    // A click from code (the same checks as a pointer click).
    void Press();
};

}  // namespace plat
