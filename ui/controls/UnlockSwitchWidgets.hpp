#pragma once
// Widgets whose state (Hide, Locked, Unlocked) follows the unlock condition of one function of the
// function-open table.
// - BaseUnlockSwitchWidget: GetRefreshedState is Unlocked when the row's unlock condition holds and, when
//   extraCond is set, that second condition too (both evaluated by the data-function service), else Locked;
//   Hide is set only by code or on the template. On creation it draws the refreshed state and follows
//   UnlockStateChangeMsg for as long as its object lives, drawing the refreshed state on each. Refresh draws
//   the refreshed state. ChangeState (and the CurrentState setter) draw a different state; an equal one
//   nothing.
// - ObjectUnlockSwitchWidget: SetState activates each object of stateRes' Hide, Locked and Unlocked lists
// exactly
//   when the state is that one, the lists in that order. In templates the lists are "HideObjects",
//   "LockedObjects" and "UnlockedObjects".
// The configuration is not guarded: a row without a valid condition fails at first use.
#include "config/ConfigEnums.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/scene/GameObject.hpp"

#include <string>
#include <vector>

namespace ore {

class BaseUnlockSwitchWidget : public plat::Component {
public:
    enum class UnlockState { Hide = 0, Locked = 1, Unlocked = 2 };

    UnlockState currentState = UnlockState::Hide;
    FunOpenItem targetItem{};
    std::string extraCond;

    virtual UnlockState GetRefreshedState();
    virtual void SetState(UnlockState state) = 0;

    void Refresh() { SetState(GetRefreshedState()); }
    void SetCurrentState(UnlockState state) { ChangeState(state); }
    void ChangeState(UnlockState state) {
        if (state == currentState) return;
        currentState = state;
        SetState(state);
    }

protected:
    template <typename T>
    static void DescribeUnlockFields(plat::FieldList<T>& f) {
        f.Field("currentState", static_cast<UnlockState T::*>(&BaseUnlockSwitchWidget::currentState))
            .Field("targetItem", static_cast<FunOpenItem T::*>(&BaseUnlockSwitchWidget::targetItem))
            .Field("extraCond", static_cast<std::string T::*>(&BaseUnlockSwitchWidget::extraCond));
    }
    void Awake() override;
};

struct UnlockStateRes {
    std::vector<plat::Ref<plat::GameObject>> Hide, Locked, Unlocked;
};

class ObjectUnlockSwitchWidget : public BaseUnlockSwitchWidget {
public:
    UnlockStateRes stateRes;

    static void DescribeFields(plat::FieldList<ObjectUnlockSwitchWidget>& f);
    void SetState(UnlockState state) override;

    // The template's lists (copied into stateRes on creation when any is set).
    std::vector<plat::Ref<plat::GameObject>> HideObjects, LockedObjects, UnlockedObjects;

protected:
    void Awake() override;
};

}  // namespace ore
