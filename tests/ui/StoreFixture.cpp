/*
 * Scrolls the list around an object until the object's centre is near the list's own, which
 * TapShown needs before it taps.
 */
#include "tests/ui/StoreFixture.hpp"

#include "platform/ui/ScrollRect.hpp"

#include <cmath>

namespace ore::test {

void StoreScreensTest::ScrollIntoView(plat::GameObject* g) {
    plat::ScrollRect* scroll = nullptr;
    for (plat::Transform* t = g->transform()->parent(); t && !scroll; t = t->parent())
        scroll = t->gameObject()->GetComponent<plat::ScrollRect>();
    if (!scroll || !scroll->content) return;
    plat::RectTransform* content = scroll->content.Get();
    const float target = CentreOf(scroll->gameObject()).y;
    for (int attempt = 0; attempt < 2; ++attempt) {
        const float delta = target - CentreOf(g).y;
        if (std::abs(delta) < 400) return;
        glm::vec2 p = content->anchoredPosition();
        content->SetAnchoredPosition({p.x, p.y + delta});
        // Undoes a step in the wrong direction: if a delta of 600 leaves a distance of 1200, the
        // content goes to p.y - 600.
        if (std::abs(target - CentreOf(g).y) > std::abs(delta))
            content->SetAnchoredPosition({p.x, p.y - delta});
    }
}

}  // namespace ore::test
