#pragma once
// Tap-outside tests shared by the widgets that close when the player taps elsewhere: whether the primary
// pointer went down this frame, and whether the UI under the pointer holds an object or one of its
// descendants (every graphic hit, front to back).
#include "platform/scene/GameObject.hpp"

namespace ore {

class PointerOver {
public:
    static bool WentDownThisFrame();
    // True when some UI graphic under the pointer is `area` or lies below it.
    static bool IsOver(const plat::GameObject* area);
};

}  // namespace ore
