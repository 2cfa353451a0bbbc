#pragma once
// Registers the card, store, offer and boost screens and their cells for the panel kit and for documents.
// Called by RegisterScreenComponents; calling again is harmless.
namespace ore {

void RegisterStoreScreens();

}  // namespace ore
