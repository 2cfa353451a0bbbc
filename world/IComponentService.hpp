#pragma once
// A world component of the game scene (the grid, the autosave, touch, the summoner, the merger, the director,
// the loot dispatcher). The scene controller wires them once, when the scene's components exist: each is
// handed the others through UseService and keeps the ones of the types it needs (each component says which),
// ignoring the rest. Units that need the grid (buildings) are handed it the same way before they are
// initialised. Components are held through weak references by whoever keeps them. Main thread only.

namespace ore {

class IComponentService {
public:
    virtual ~IComponentService() = default;
    // Keeps `service` when it is of a type this component needs; returns this component.
    virtual IComponentService* UseService(IComponentService* service) = 0;
};

}  // namespace ore
