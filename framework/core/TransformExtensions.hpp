#pragma once
// Helpers over the scene hierarchy.
#include "platform/scene/Transform.hpp"

namespace ore {

class TransformExtensions {
public:
    // Destroys the children of parent from the last to the first: only those active themselves, or all of
    // them with includeInactive. They leave at the end of the frame (finds and child look-ups skip them at
    // once). An absent parent logs the warning "父节点为空，无法销毁子节点".
    static void DestroyAllChildren(plat::Transform* parent, bool includeInactive);
};

}  // namespace ore
