/*
 * Searches the scenes for the root on each call, and resolves a level to its parent transform.
 */
#include "platform/panels/PanelRoot.hpp"

#include "platform/scene/GameObject.hpp"

namespace plat {

PanelRoot* PanelRoot::Instance() {
    return GameObject::FindObjectOfType<PanelRoot>();
}

Transform* PanelRoot::ParentFor(PanelLevel level) const {
    if (RectTransform* p = LevelParent(level)) return p;
    return transform();
}

}  // namespace plat
