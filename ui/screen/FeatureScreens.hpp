#pragma once
// Registers the game's feature screens for the panel kit, so that they open by name as well as by type: the
// settings and support screens, the piggy bank, the wheel of fortune, the chest and gate previews, the
// express barrel offer and the mineshaft screens, with the components their templates use. Called by
// RegisterScreenComponents; calling again is harmless.
namespace ore {

void RegisterFeatureScreens();

}  // namespace ore
