/*
 * Keeps a widget's look in step with a function's unlock condition. Awake subscribes to unlock
 * changes and then refreshes; a refresh evaluates the conditions and passes the result to the
 * subclass's SetState, which switches the objects.
 */
#include "ui/controls/UnlockSwitchWidgets.hpp"

#include "config/Benrow.hpp"
#include "platform/arch/EventBus.hpp"
#include "state/Messages.hpp"
#include "state/rules/DataFuncService.hpp"

namespace ore {

BaseUnlockSwitchWidget::UnlockState BaseUnlockSwitchWidget::GetRefreshedState() {
    const auto& row = Benrow::Tables()->TbFunctionOpen()->Get(static_cast<int32_t>(targetItem));
    DataFuncService& funcs = DataFuncService::Instance();
    bool open = funcs.Invoke<bool>(DataFunc::Parse(row->UnlockedCond.Str()));
    // The extra condition can only narrow the result: it is not evaluated when the row's own
    // condition has already failed.
    if (open && !extraCond.empty()) open = funcs.Invoke<bool>(DataFunc::Parse(extraCond));
    return open ? UnlockState::Unlocked : UnlockState::Locked;
}

void BaseUnlockSwitchWidget::Awake() {
    plat::Ref<BaseUnlockSwitchWidget> self(this);
    // The message content is ignored; whatever was unlocked, this widget evaluates its own
    // conditions again.
    plat::EventBus::Register<Messages::UnlockStateChangeMsg>([self](const Messages::UnlockStateChangeMsg&) {
        if (auto* w = self.Get()) w->Refresh();
    }).UnregisterWhenDestroyed(*gameObject());
    Refresh();
}

void ObjectUnlockSwitchWidget::DescribeFields(plat::FieldList<ObjectUnlockSwitchWidget>& f) {
    DescribeUnlockFields(f);
    f.Field("HideObjects", &ObjectUnlockSwitchWidget::HideObjects)
        .Field("LockedObjects", &ObjectUnlockSwitchWidget::LockedObjects)
        .Field("UnlockedObjects", &ObjectUnlockSwitchWidget::UnlockedObjects);
}

void ObjectUnlockSwitchWidget::Awake() {
    if (!HideObjects.empty() || !LockedObjects.empty() || !UnlockedObjects.empty()) {
        stateRes = {HideObjects, LockedObjects, UnlockedObjects};
    }
    // Runs last because the base Awake refreshes immediately and needs stateRes filled.
    BaseUnlockSwitchWidget::Awake();
}

void ObjectUnlockSwitchWidget::SetState(UnlockState state) {
    currentState = state;
    auto show = [](const std::vector<plat::Ref<plat::GameObject>>& list, bool on) {
        for (const auto& o : list) {
            if (plat::GameObject* g = o.Get()) g->SetActive(on);
        }
    };
    // The last list to name an object decides. One that is in both Locked and Unlocked is switched
    // on and then off again in the Locked state, so list each object once.
    show(stateRes.Hide, state == UnlockState::Hide);
    show(stateRes.Locked, state == UnlockState::Locked);
    show(stateRes.Unlocked, state == UnlockState::Unlocked);
}

}  // namespace ore
