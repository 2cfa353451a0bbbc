/*
 * Picks one of four arrows by the larger ground-plane part of a direction.
 */
#include "ui/sceneui/SelectionUI.hpp"

#include <cmath>

#include <glm/geometric.hpp>

namespace ore {

void SelectionUI::SetDirection(const glm::vec3& direction) {
    const float length = glm::length(direction);
    // Guards the division: a length up to 1e-5 counts as zero.
    const glm::vec3 d = length > 1e-5f ? direction / length : glm::vec3(0);
    for (const plat::Ref<plat::GameObject>* arrow : {&_Up, &_Down, &_Left, &_Right}) {
        if (plat::GameObject* g = arrow->Get()) g->SetActive(false);
    }
    // (3, 0, -4) becomes (0.6, 0, -0.8), so z decides and _Down shows. A tie goes to z.
    const plat::Ref<plat::GameObject>& shown =
        std::abs(d.x) > std::abs(d.z) ? (d.x >= 0 ? _Right : _Left) : (d.z >= 0 ? _Up : _Down);
    if (plat::GameObject* g = shown.Get()) g->SetActive(true);
}

}  // namespace ore
