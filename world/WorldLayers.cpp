/*
 * Turns the layer numbers into the names that unit templates use and enters these pairs into the
 * platform's layer table.
 */
#include "world/WorldLayers.hpp"

#include "platform/scene/Layers.hpp"

namespace ore {

std::string_view WorldLayers::Name(int layer) {
    switch (layer) {
        case Characters:
            return "Characters";
        case Minerals:
            return "Minerals";
        case Buildings:
            return "Buildings";
        case PickUps:
            return "PickUps";
        case Obstacles:
            return "Obstacles";
        case SceneOverlay:
            return "SceneOverlay";
        // A number outside the six layers yields an empty name instead of an error.
        default:
            return "";
    }
}

void WorldLayers::Define() {
    for (int layer : {Characters, Minerals, Buildings, PickUps, Obstacles, SceneOverlay}) {
        plat::Layers::Define(layer, std::string(Name(layer)));
    }
}

}  // namespace ore
