#pragma once
// Buttons with three visual states (Active, Highlight, Disabled).
// - BaseStateSwitchButton: on creation (Awake) adds OnButtonClick to the button's click listeners and draws
// the
//   state set on the template. ChangeState (and the CurrentState setter) store and draw a different state; an
//   equal state draws nothing. Button() is the button of the same object (looked up on first use; a state
//   button without one fails at first use).
// - ActiveSwitchButton: SetState raises exactly one of onActive, onHighlight, onDisabled. ToggleState goes to
//   Disabled from Active, else to Active, and always draws.
// - SpriteSwitchButton: SetState restyles targetImages (sprite i and colour i of the state's resource) and
//   targetTexts (colour i); missing entries leave that image or label as it is. The button is interactable
//   except in Disabled. In templates the three resources are the fields "<state>Sprites",
//   "<state>ImageColors" and "<state>TextColors" with <state> active, highlight or disabled; a sprite is a
//   sprite key (Image.hpp),
//   "" for none.
#include "platform/render/Color.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/UIEvent.hpp"

#include <optional>
#include <string>
#include <vector>

namespace ore {

enum class ButtonState { Active = 0, Highlight = 1, Disabled = 2 };

class BaseStateSwitchButton : public plat::Component {
public:
    ButtonState currentState = ButtonState::Active;
    plat::UIEvent<> onActive, onHighlight, onDisabled;

    ButtonState CurrentState() const { return currentState; }
    void SetCurrentState(ButtonState state) { ChangeState(state); }
    void ChangeState(ButtonState state) {
        if (state == currentState) return;
        currentState = state;
        SetState(state);
    }
    plat::Button* Button();

    virtual void SetState(ButtonState state) = 0;

protected:
    template <typename T>
    static void DescribeStateFields(plat::FieldList<T>& f) {
        f.Field("currentState", static_cast<ButtonState T::*>(&BaseStateSwitchButton::currentState));
    }
    void Awake() override;
    virtual void OnButtonClick() {}

private:
    plat::Ref<plat::Button> m_Button;
};

class ActiveSwitchButton : public BaseStateSwitchButton {
public:
    static void DescribeFields(plat::FieldList<ActiveSwitchButton>& f) { DescribeStateFields(f); }
    void SetState(ButtonState state) override;
    void ToggleState() {
        SetState(currentState == ButtonState::Active ? ButtonState::Disabled : ButtonState::Active);
    }
};

struct SpriteButtonStateRes {
    std::vector<std::string> sprites;
    std::vector<plat::Color> imageColors;
    std::vector<plat::Color> textColors;
    bool Empty() const { return sprites.empty() && imageColors.empty() && textColors.empty(); }
};

struct SpriteButtonResCollection {
    SpriteButtonStateRes activeState, highlightState, disabledState;
    SpriteButtonStateRes& GetStateRes(ButtonState state) {
        if (state == ButtonState::Disabled) return disabledState;
        if (state == ButtonState::Highlight) return highlightState;
        return activeState;
    }
};

class SpriteSwitchButton : public BaseStateSwitchButton {
public:
    std::vector<plat::Ref<plat::Image>> targetImages;
    std::vector<plat::Ref<plat::Label>> targetTexts;
    SpriteButtonResCollection stateResources;

    static void DescribeFields(plat::FieldList<SpriteSwitchButton>& f);

    // Draws the state's resource (always).
    void SetState(ButtonState state) override;
    // Replaces the given non-empty resources, then draws when the state differs from the current one.
    void SetState(ButtonState state, const std::optional<SpriteButtonStateRes>& activeRes,
                  const std::optional<SpriteButtonStateRes>& highlightRes,
                  const std::optional<SpriteButtonStateRes>& disabledRes);
    // Replaces the resource of one state (Active, Highlight or Disabled); no redraw.
    void SetStateResource(ButtonState state, SpriteButtonStateRes res);

    // The three resources as templates write them; copied into stateResources on creation when any is set.
    std::vector<std::string> activeSprites, highlightSprites, disabledSprites;
    std::vector<plat::Color> activeImageColors, highlightImageColors, disabledImageColors;
    std::vector<plat::Color> activeTextColors, highlightTextColors, disabledTextColors;

private:
    void Awake() override;
};

}  // namespace ore
