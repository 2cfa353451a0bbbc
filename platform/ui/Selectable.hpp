#pragma once
// Selectable: the base of the interactive widgets (Button, Toggle, Slider, InputField). It follows the
// pointer (normal, highlighted while hovered, pressed while held, disabled when not interactable) and tints
// its target graphic with the state's colour. It is interactable when its own flag and every canvas group
// above it say so.
#include "platform/ui/Graphic.hpp"
#include "platform/ui/PointerEvents.hpp"

namespace plat {

struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor = Color::Bytes(245, 245, 245);
    Color pressedColor = Color::Bytes(200, 200, 200);
    Color disabledColor = Color::Bytes(200, 200, 200, 128);
};

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

class Selectable : public Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler {
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;
    ColorBlock colors;

    bool IsInteractable() const;
    void SetInteractable(bool value) {
        interactable = value;
        ApplyState();
    }
    SelectionState currentSelectionState() const;

    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;

protected:
    template <typename T>
    static void DescribeSelectableFields(FieldList<T>& f) {
        f.Field("interactable", static_cast<bool T::*>(&Selectable::interactable))
            .Field("targetGraphic", static_cast<Ref<Graphic> T::*>(&Selectable::targetGraphic));
    }
    void Awake() override;
    void OnEnable() override { ApplyState(); }
    void OnDisable() override;
    void LateUpdate() override { ApplyState(); }  // follows changes of the canvas groups
    void ApplyState();

private:
    bool hovered_ = false;
    bool held_ = false;
};

}  // namespace plat
