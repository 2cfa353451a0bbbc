/*
 * Combines the canvas groups that apply to an object by walking up its parent chain; two nested
 * alphas of 0.5 give 0.25.
 */
#include "platform/ui/CanvasGroup.hpp"

#include "platform/scene/GameObject.hpp"

namespace plat {

CanvasGroup::Effective CanvasGroup::For(const GameObject& object) {
    Effective e;
    for (const GameObject* g = &object; g; g = g->parent()) {
        bool stop = false;
        for (CanvasGroup* group : g->GetComponents<CanvasGroup>()) {
            if (!group->enabled()) continue;
            e.alpha *= group->alpha;
            e.interactable = e.interactable && group->interactable;
            e.blocksRaycasts = e.blocksRaycasts && group->blocksRaycasts;
            stop = stop || group->ignoreParentGroups;
        }
        // Checked after the inner loop, so every enabled group on this object still counts.
        if (stop) break;
    }
    return e;
}

}  // namespace plat
