#pragma once
// Registers the interface's common widgets under their type names, so templates and scenes can carry them
// ("ProgressBar", "CameraUtil", "UIFollow3DTarget", "ParabolaMoveTo", "Parabola_A_to_B", "SafeAreaPanel"),
// the world-space widgets ("CannonUI", "CharacterUI", "DropNumUI", "MineralUI", "MineStoneUI", "SelectionUI",
// "RewardItemUI", "ChestInGameUI", "GateChestInGameUI", "NextMineUI", "ShaftInGameUI"), and the binding
// accessors of the screen follower ("moveTarget", "followTarget"). Call once at start-up (and in tests that
// load such documents); registering again is harmless.
namespace ore {

void RegisterWidgetComponents();

}  // namespace ore
