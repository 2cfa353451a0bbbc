/*
 * Destroys the children of a scene node, optionally sparing the inactive ones.
 */
#include "framework/core/TransformExtensions.hpp"

#include "platform/core/Log.hpp"
#include "platform/scene/GameObject.hpp"

namespace ore {

void TransformExtensions::DestroyAllChildren(plat::Transform* parent, bool includeInactive) {
    if (parent == nullptr) {
        plat::Log::Warning("父节点为空，无法销毁子节点");
        return;
    }
    // Counting down keeps the indices still to visit valid even if a child leaves the list at
    // once.
    for (int i = parent->childCount() - 1; i >= 0; --i) {
        plat::Transform* child = parent->GetChild(i);
        if (child == nullptr) continue;
        if (includeInactive || child->gameObject()->activeSelf()) plat::Object::Destroy(child->gameObject());
    }
}

}  // namespace ore
