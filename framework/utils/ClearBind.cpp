/*
 * Collects the binding markers into a list first, then destroys them one by one and logs the size
 * of that list.
 */
#include "framework/utils/ClearBind.hpp"

#include "platform/core/Log.hpp"
#include "platform/panels/UIBind.hpp"
#include "platform/scene/GameObject.hpp"

namespace ore {

void ClearBind::Clear() {
    std::vector<plat::UIBind*> markers = gameObject()->GetComponentsInChildren<plat::UIBind>();
    for (plat::UIBind* marker : markers) plat::Object::DestroyImmediate(marker);
    plat::Log::Info("清理了{0}个组件", markers.size());
}

}  // namespace ore
