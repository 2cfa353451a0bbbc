#pragma once
// Toggle: an on/off switch; a click flips it. `graphic` (the check mark) is shown while on. Setting isOn runs
// the value listeners when the value changes; SetIsOnWithoutNotify does not.
#include "platform/ui/Selectable.hpp"
#include "platform/ui/UIEvent.hpp"

namespace plat {

class Toggle : public Selectable, public IPointerClickHandler {
public:
    Ref<Graphic> graphic;
    UIEvent<bool> onValueChanged;

    static void DescribeFields(FieldList<Toggle>& f) {
        DescribeSelectableFields(f);
        f.Field("isOn", &Toggle::isOn_).Field("graphic", &Toggle::graphic);
    }

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    void OnPointerClick(PointerEventData& e) override;

protected:
    void OnEnable() override;

private:
    void ShowGraphic();
    bool isOn_ = false;
};

}  // namespace plat
