#pragma once
// Registers the world's component classes under their names, so scene and template documents can name them,
// and names the world's layers (WorldLayers); also registers what unit templates carry besides (colliders,
// the frame driver). Call once at start-up, before any unit template or the game scene loads; calling again
// is harmless.
namespace ore {

void RegisterWorldComponents();
// The game scene's own classes (its controller, the units' pictures); part of RegisterWorldComponents.
void RegisterGameSceneComponents();

}  // namespace ore
