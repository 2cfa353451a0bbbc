#pragma once
// Registers the framework's scene components by type name, so templates and scenes can carry them
// ("$type": "Updatable" with its "TimeScale" and "UpdateLmt"; "MobileRenderTextureSetup" with its texture
// sizes). Call once at start-up (and in tests that load such documents); registering again is harmless.
namespace ore {

void RegisterCoreComponents();

}  // namespace ore
