/*
 * Both tests read the current input on each call and keep no state between calls.
 */
#include "ui/widgets/PointerOver.hpp"

#include "platform/input/Input.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/UIRaycast.hpp"

namespace ore {

bool PointerOver::WentDownThisFrame() {
    return plat::Input::Current().PointerDown();
}

bool PointerOver::IsOver(const plat::GameObject* area) {
    if (!area) return false;
    for (const plat::RaycastResult& hit : plat::UIRaycastAll(plat::Input::Current().PointerPosition())) {
        const plat::GameObject* g = hit.gameObject.Get();
        // A hit whose object is gone is skipped; testing ancestry lets a graphic deep inside the
        // area count as the area.
        if (g && g->transform()->IsChildOf(area->transform())) return true;
    }
    return false;
}

}  // namespace ore
