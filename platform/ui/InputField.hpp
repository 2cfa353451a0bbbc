#pragma once
// InputField (minimal): a line of text typed while the field has focus. A click on it takes the focus (and
// drops it from any other field); the text typed that frame (Input::TypedText, any characters) is appended,
// or, in a frame without typed text, the letter, digit and space keys pressed; Backspace removes the last
// character (a whole UTF-8 sequence), Return or a click elsewhere ends the edit. characterLimit counts
// characters (code points). The text label shows the text and the placeholder
// shows while it is empty. characterLimit 0 means no limit. Setting the text runs onValueChanged when it
// changes; SetTextWithoutNotify does not.
#include "platform/ui/Label.hpp"
#include "platform/ui/Selectable.hpp"
#include "platform/ui/UIEvent.hpp"

namespace plat {

class InputField : public Selectable, public IPointerClickHandler {
public:
    Ref<Label> textComponent;
    Ref<Graphic> placeholder;
    int characterLimit = 0;
    UIEvent<const std::string&> onValueChanged;
    UIEvent<const std::string&> onEndEdit;

    static void DescribeFields(FieldList<InputField>& f) {
        DescribeSelectableFields(f);
        f.Field("text", &InputField::text_)
            .Field("textComponent", &InputField::textComponent)
            .Field("placeholder", &InputField::placeholder)
            .Field("characterLimit", &InputField::characterLimit);
    }

    const std::string& text() const { return text_; }
    void SetText(std::string value);
    void SetTextWithoutNotify(std::string value);
    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerClick(PointerEventData& e) override;
    // Applies one key (KeyCodes.hpp) as typed into a focused field.
    void TypeKey(int key);
    // Appends typed text (UTF-8) to a focused field, up to characterLimit.
    void TypeText(const std::string& typed);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Show();
    std::string text_;
    bool focused_ = false;
};

}  // namespace plat
