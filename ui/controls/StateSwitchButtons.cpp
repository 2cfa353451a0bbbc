/*
 * Wires a button's clicks to its state component and turns a state into events or a restyle. The
 * base Awake adds the click listener and then draws through the virtual SetState, so a subclass
 * must have its resources ready before calling it. Both SetState versions store currentState
 * themselves, because Awake and ToggleState call them without going through ChangeState.
 */
#include "ui/controls/StateSwitchButtons.hpp"

#include <stdexcept>

namespace ore {

plat::Button* BaseStateSwitchButton::Button() {
    if (!m_Button) m_Button = GetComponent<plat::Button>();
    if (!m_Button) throw std::logic_error("state switch button " + gameObject()->name() + " has no Button");
    return m_Button.Get();
}

void BaseStateSwitchButton::Awake() {
    // The listener holds a Ref instead of the raw pointer and tests it on each click, so a click
    // that finds the component gone does nothing.
    plat::Ref<BaseStateSwitchButton> self(this);
    Button()
        ->onClick
        .AddListener([self] {
            if (auto* b = self.Get()) b->OnButtonClick();
        })
        .UnregisterWhenDestroyed(*gameObject());
    // Calls SetState directly: ChangeState would see an equal state and return without drawing the
    // initial look.
    SetState(currentState);
}

void ActiveSwitchButton::SetState(ButtonState state) {
    // Stored before the event is raised, so a listener that reads currentState already sees the
    // new state.
    currentState = state;
    switch (state) {
        case ButtonState::Active:
            onActive.Invoke();
            break;
        case ButtonState::Highlight:
            onHighlight.Invoke();
            break;
        case ButtonState::Disabled:
            onDisabled.Invoke();
            break;
    }
}

void SpriteSwitchButton::DescribeFields(plat::FieldList<SpriteSwitchButton>& f) {
    DescribeStateFields(f);
    f.Field("targetImages", &SpriteSwitchButton::targetImages)
        .Field("targetTexts", &SpriteSwitchButton::targetTexts);
    f.Field("activeSprites", &SpriteSwitchButton::activeSprites)
        .Field("activeImageColors", &SpriteSwitchButton::activeImageColors)
        .Field("activeTextColors", &SpriteSwitchButton::activeTextColors)
        .Field("highlightSprites", &SpriteSwitchButton::highlightSprites)
        .Field("highlightImageColors", &SpriteSwitchButton::highlightImageColors)
        .Field("highlightTextColors", &SpriteSwitchButton::highlightTextColors)
        .Field("disabledSprites", &SpriteSwitchButton::disabledSprites)
        .Field("disabledImageColors", &SpriteSwitchButton::disabledImageColors)
        .Field("disabledTextColors", &SpriteSwitchButton::disabledTextColors);
}

void SpriteSwitchButton::Awake() {
    SpriteButtonStateRes active{activeSprites, activeImageColors, activeTextColors};
    SpriteButtonStateRes highlight{highlightSprites, highlightImageColors, highlightTextColors};
    SpriteButtonStateRes disabled{disabledSprites, disabledImageColors, disabledTextColors};
    // With no template lists at all, resources that code put into stateResources earlier are kept.
    // A single filled list replaces all three resources, including those that are empty.
    if (!active.Empty() || !highlight.Empty() || !disabled.Empty()) {
        stateResources = {std::move(active), std::move(highlight), std::move(disabled)};
    }
    // Must come after the copy above, since the base Awake draws from stateResources at once.
    BaseStateSwitchButton::Awake();
}

void SpriteSwitchButton::SetState(ButtonState state) {
    currentState = state;
    const SpriteButtonStateRes& res = stateResources.GetStateRes(state);
    for (size_t i = 0; i < targetImages.size(); ++i) {
        plat::Image* img = targetImages[i].Get();
        if (!img) continue;
        // Sprite and colour are applied independently. With two images, one sprite and two
        // colours, the second image keeps its sprite but takes the second colour.
        if (i < res.sprites.size() && !res.sprites[i].empty()) img->spriteName = res.sprites[i];
        if (i < res.imageColors.size()) img->color = res.imageColors[i];
    }
    for (size_t i = 0; i < targetTexts.size(); ++i) {
        plat::Label* label = targetTexts[i].Get();
        if (label && i < res.textColors.size()) label->color = res.textColors[i];
    }
    Button()->SetInteractable(state != ButtonState::Disabled);
}

void SpriteSwitchButton::SetState(ButtonState state, const std::optional<SpriteButtonStateRes>& activeRes,
                                  const std::optional<SpriteButtonStateRes>& highlightRes,
                                  const std::optional<SpriteButtonStateRes>& disabledRes) {
    // An empty resource counts as not given, so this overload cannot clear a state's styling;
    // SetStateResource can, as it stores whatever it receives.
    if (activeRes && !activeRes->Empty()) stateResources.activeState = *activeRes;
    if (highlightRes && !highlightRes->Empty()) stateResources.highlightState = *highlightRes;
    if (disabledRes && !disabledRes->Empty()) stateResources.disabledState = *disabledRes;
    if (state != currentState) SetState(state);
}

void SpriteSwitchButton::SetStateResource(ButtonState state, SpriteButtonStateRes res) {
    switch (state) {
        case ButtonState::Active:
            stateResources.activeState = std::move(res);
            break;
        case ButtonState::Highlight:
            stateResources.highlightState = std::move(res);
            break;
        case ButtonState::Disabled:
            stateResources.disabledState = std::move(res);
            break;
    }
}

}  // namespace ore
