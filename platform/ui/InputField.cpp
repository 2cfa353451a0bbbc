/*
 * Holds the typed text of a field and routes keys, clicks and text changes through one place.
 * Update feeds the frame's input to TypeText and TypeKey, both of which go through SetText, so the
 * labels and onValueChanged follow each edit. A single shared reference names the focused field,
 * and taking the focus first ends the other field's edit.
 */
#include "platform/ui/InputField.hpp"

#include "platform/core/Utf8.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/KeyCodes.hpp"
#include "platform/ui/EventSystem.hpp"

namespace plat {

namespace {
Ref<InputField>& Focused() {
    static Ref<InputField> f;
    return f;
}
}  // namespace

void InputField::OnEnable() {
    Selectable::OnEnable();
    Show();
}

void InputField::OnDisable() {
    // Runs first, so disabling a focused field still sends onEndEdit and frees the shared focus.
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
    // Compares after the new text is stored, so a value that leaves the text as it was raises no
    // event.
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
    // Cleared before onEndEdit, so a handler that calls back in here returns at once and the event
    // runs once per edit.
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
        if (text_.empty()) return;
        // Takes off the last code point (a broken byte goes alone).
        size_t last = 0;
        for (size_t i = 0; i < text_.size(); i += DecodeUtf8(text_, i).length) last = i;
        SetText(text_.substr(0, last));
    } else if (key == Keys::Return) {
        DeactivateInputField();
    } else if ((key >= 'a' && key <= 'z') || (key >= '0' && key <= '9') || key == Keys::Space) {
        TypeText(std::string(1, static_cast<char>(key)));
    }
}

void InputField::TypeText(const std::string& typed) {
    if (!focused_ || typed.empty()) return;
    std::string next = text_;
    size_t count = Utf8Length(next);
    for (size_t i = 0; i < typed.size();) {
        const Utf8Char c = DecodeUtf8(typed, i);
        // Stops at the limit but keeps what already fitted: with limit 5 and "abcd", typing "xy"
        // gives "abcdx".
        if (characterLimit > 0 && count >= static_cast<size_t>(characterLimit)) break;
        if (c.valid && c.codePoint >= 0x20 &&
            c.codePoint != 0x7F) {  // no control characters, no broken bytes
            next.append(typed, i, c.length);
            ++count;
        }
        i += c.length;
    }
    // One SetText for the whole batch, so onValueChanged runs at most once per call.
    if (next != text_) SetText(std::move(next));
}

void InputField::Update() {
    if (!focused_) return;
    const Input& in = Input::Current();
    // A press that did not land on this field ends the edit.
    if (in.PointerDown()) {
        PointerEventData* p = EventSystem::PrimaryPointer();
        GameObject* pressed = p ? p->pointerPressRaycast.gameObject.Get() : nullptr;
        // A press that hit nothing also ends the edit, and this frame's typing is then ignored.
        if (!pressed || !pressed->transform()->IsChildOf(transform())) {
            DeactivateInputField();
            return;
        }
    }
    if (!in.TypedText().empty()) {
        TypeText(in.TypedText());
    } else {
        // The range also spans codes between the digits and letters; TypeKey drops those.
        for (int k = '0'; k <= 'z'; ++k) {
            if (in.KeyDown(k)) TypeKey(k);
        }
        if (in.KeyDown(Keys::Space)) TypeKey(Keys::Space);
    }
    // Comes after the typing, so Return ends the edit with this frame's characters included.
    for (int k : {Keys::Backspace, Keys::Return}) {
        if (in.KeyDown(k)) TypeKey(k);
    }
}

}  // namespace plat
