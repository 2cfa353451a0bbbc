#pragma once
// UnitAnimEvent: sits on the object that carries an animator (a unit's, or a screen's) and relays the
// animator's clip events to listeners. A clip event calls the function "CallAnim" with a text argument, the
// name of an effect; CallAnim hands the name to every listener of OnAnimCall (feedback holders, or the unit
// itself). Listeners tie their registration to their own life (Forward does). Main thread only.
#include <functional>
#include <string>
#include <vector>

#include "platform/anim/AnimationEventReceiver.hpp"
#include "platform/arch/ListenerList.hpp"
#include "platform/scene/Component.hpp"

namespace ore {

class UnitAnimEvent : public plat::Component, public plat::AnimationEventReceiver {
public:
    plat::ListenerList<const std::string&> OnAnimCall;

    UnitAnimEvent() {
        OnAnimationFunction("CallAnim", [this](const std::string& name) { CallAnim(name); });
    }

    // The target of the clips' events.
    void CallAnim(const std::string& name) { OnAnimCall.Notify(name); }

    // Hands the calls of every relay of `relays` (gone ones skipped) to `call` until `listener` is removed.
    static void Forward(const std::vector<plat::Ref<UnitAnimEvent>>& relays, plat::Object& listener,
                        const std::function<void(const std::string&)>& call) {
        for (const plat::Ref<UnitAnimEvent>& ref : relays) {
            if (UnitAnimEvent* relay = ref.Get())
                relay->OnAnimCall.Add(call).UnregisterWhenDestroyed(listener);
        }
    }
};

}  // namespace ore
