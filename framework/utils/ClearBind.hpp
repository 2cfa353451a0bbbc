#pragma once
// ClearBind: a developer tool component. Clear destroys, at once, every panel binding marker (plat::UIBind)
// on active objects from this component's own object downwards, then logs how many it removed. Main thread.
#include "platform/scene/Component.hpp"

namespace ore {

class ClearBind final : public plat::Component {
public:
    void Clear();
};

}  // namespace ore
