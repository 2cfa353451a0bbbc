#pragma once
// How the game brings the tutorial up (the loading screen's part): EnsureGuideManager makes the kept object
// "GuidanceManager" carrying the manager with its UI binding (SimpleGuideUI) and saver (SimpleGuideSaver), or
// gives the one that exists; LoadGuidanceConfigs reads every group of the configuration asset
// "Assets/MorvaneAssets/Modules/Configs/Guide/1001.asset" of "DefaultPackage" (nullopt when the package or
// the asset is missing; a malformed asset raises GuideConfigError naming it). Then:
//   auto configs = LoadGuidanceConfigs();
//   EnsureGuideManager()->Initialize(configs ? &*configs : nullptr);
// and, when the home hub opens, TryRestore() and TriggerEvent("GuideEnterGame()").
// InstallGuideTutorial registers these steps as the state's tutorial (TutorialServices), which the loading
// screen drives; RegisterGuideComponents calls it.
#include "guide/GuidanceConfig.hpp"

#include <optional>
#include <vector>

namespace ore::Lintor {

class GuidanceManager;

inline constexpr const char* GuideConfigLocation = "Assets/MorvaneAssets/Modules/Configs/Guide/1001.asset";

GuidanceManager* EnsureGuideManager();
std::optional<std::vector<GuidanceConfig>> LoadGuidanceConfigs();
void InstallGuideTutorial();

}  // namespace ore::Lintor
