#include "platform/ui/InputField.hpp"

#include "platform/input/Input.hpp"
#include "platform/input/KeyCodes.hpp"
#include "platform/ui/EventSystem.hpp"

namespace plat {

namespace {
Ref<InputField>& Focused() {
    static Ref<InputField> f;
    return f;
}
// The keys a minimal field accepts as characters.
constexpr int kTypedKeys[] = {Keys::Space, Keys::Backspace, Keys::Return};
}  // namespace

void InputField::OnEnable() {
    Selectable::OnEnable();
    Show();
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::Show() {
    if (Label* l = textComponent.Get()) l->text = text_;
    if (Graphic* p = placeholder.Get()) p->gameObject()->SetActive(text_.empty());
}

void InputField::SetTextWithoutNotify(std::string value) {
    if (characterLimit > 0 && static_cast<int>(value.size()) > characterLimit) value.resize(characterLimit);
    text_ = std::move(value);
    Show();
}

void InputField::SetText(std::string value) {
    const std::string old = text_;
    SetTextWithoutNotify(std::move(value));
    if (text_ != old) onValueChanged.Invoke(text_);
}

void InputField::ActivateInputField() {
    if (!IsInteractable()) return;
    if (InputField* other = Focused().Get(); other && other != this) other->DeactivateInputField();
    focused_ = true;
    Focused() = this;
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    focused_ = false;
    if (Focused().Get() == this) Focused().Reset();
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData& e) {
    if (e.pointerId == 0) ActivateInputField();
}

void InputField::TypeKey(int key) {
    if (!focused_) return;
    if (key == Keys::Backspace) {
        if (!text_.empty()) SetText(text_.substr(0, text_.size() - 1));
    } else if (key == Keys::Return) {
        DeactivateInputField();
    } else if ((key >= 'a' && key <= 'z') || (key >= '0' && key <= '9') || key == Keys::Space) {
        if (characterLimit > 0 && static_cast<int>(text_.size()) >= characterLimit) return;
        SetText(text_ + static_cast<char>(key));
    }
}

void InputField::Update() {
    if (!focused_) return;
    const Input& in = Input::Current();
    // A press that did not land on this field ends the edit.
    if (in.PointerDown()) {
        PointerEventData* p = EventSystem::PrimaryPointer();
        GameObject* pressed = p ? p->pointerPressRaycast.gameObject.Get() : nullptr;
        if (!pressed || !pressed->transform()->IsChildOf(transform())) {
            DeactivateInputField();
            return;
        }
    }
    for (int k = '0'; k <= 'z'; ++k) {
        if (in.KeyDown(k)) TypeKey(k);
    }
    for (int k : kTypedKeys) {
        if (in.KeyDown(k)) TypeKey(k);
    }
}

}  // namespace plat
