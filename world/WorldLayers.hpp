#pragma once
// The object layers of the mine and the masks the world's probes use. Unit templates name their layers by
// these names; Define names them in the layer table and must run before any unit template is loaded (the
// world's component registration calls it).
//   Characters    miners on the ground          Minerals   ores, mineshaft stones, level chests, gates
//   Buildings     cannon, coin forges, shafts   PickUps    coins, gems, elixirs, item chests, barrels
//   Obstacles     fixed blockers                SceneOverlay  a held miner's model (drawn over everything)
#include <string_view>

namespace ore {

class WorldLayers {
public:
    static constexpr int Characters = 8;
    static constexpr int Minerals = 9;
    static constexpr int Buildings = 10;
    static constexpr int PickUps = 11;
    static constexpr int Obstacles = 12;
    static constexpr int SceneOverlay = 13;

    // What blocks a cell: every unit layer.
    static constexpr int Barrier =
        (1 << Characters) | (1 << Minerals) | (1 << Buildings) | (1 << PickUps) | (1 << Obstacles);
    // What the player can take in hand or pick (never buildings: a held object without a selectable unit
    // would still be dragged).
    static constexpr int Selectable = (1 << Characters) | (1 << PickUps);
    static constexpr int Miner = (1 << Characters);
    static constexpr int Mineral = (1 << Minerals);
    // What the autosave writes: every unit layer but the fixed blockers.
    static constexpr int Saveable = (1 << Characters) | (1 << Minerals) | (1 << Buildings) | (1 << PickUps);
    // What a segment switch carries: buildings, items and miners.
    static constexpr int Relocatable = (1 << Characters) | (1 << Buildings) | (1 << PickUps);

    // Names the layers in the layer table (idempotent).
    static void Define();
    static std::string_view Name(int layer);
};

}  // namespace ore
