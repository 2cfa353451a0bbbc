#pragma once
// UnitAnimEvent: sits on the object that carries a unit's animator and relays the animator's clip events to
// listeners. A clip event calls CallAnim with a text argument, the name of an effect; OnAnimCall hands the
// name to every listener (the unit's feedback holders, or the unit itself). Listeners tie their registration
// to their own life. Main thread only.
#include <string>

#include "platform/arch/ListenerList.hpp"
#include "platform/scene/Component.hpp"

namespace ore {

class UnitAnimEvent : public plat::Component {
public:
    plat::ListenerList<const std::string&> OnAnimCall;

    // The target of the clips' events.
    void CallAnim(const std::string& name) { OnAnimCall.Notify(name); }
};

}  // namespace ore
