#pragma once
// The asset-package start-up. InitializeAssetPackages (hooked after the code loads) reads the built-in
// settings "DravikAssetSettings" (required), puts the release play mode in force, caps the manager at 30 ms a
// frame, creates the default package and waits for LaunchCompleteMessage. Its handler registers the package
// view locators and starts the package start-up task: initialise in the play mode, request the version,
// update the manifest (60 s time-outs), re-read the settings from the package when it has them, add the
// package localization providers (unless localizationDataPath is blank) and the package panel loader (when
// the core settings allow), then announce InitializePackageSuccessMessage. A failed step announces
// InitializePackageErrorMessage instead (an unsupported play mode too, with Sender = the driver); each run
// announces exactly one of them. Announcing is the messenger first, then the global typed event bus.
// Only the first LaunchCompleteMessage is handled. The hot-update settings (HotUpdateSettings) are filled
// from the asset settings whenever they are read: the update package, the release play mode with the same
// remote host, the finish window, and the package cache as the folder whose drive is checked. Main thread
// only. A failed step also stops the start-up with a fatal error naming the package and the cause
// (ReportFatalError): the program ends with exit code 1 instead of waiting on a blank screen.
#include "framework/startup/AssetPackageSettingsData.hpp"
#include "framework/startup/StartupMessages.hpp"
#include "platform/assets/AssetPackage.hpp"
#include "platform/core/Cancellation.hpp"
#include "platform/core/Task.hpp"

#include <memory>

namespace ore {

class AssetPackageEnvironment {
public:
    static void InitializeAssetPackages();
    static void OnLaunchCompleteMessage(const LaunchCompleteMessage& message);
    static void RegisterPackageViewLocator();
    static plat::Task<> InitializeDefaultPackage(plat::CancellationToken token);
    // The initialisation of the package for the play mode, or nullptr for a mode that is not supported.
    static std::shared_ptr<plat::AsyncOperation> InitializationOperation(
        const std::shared_ptr<plat::AssetPackage>& package, plat::PlayMode mode);

    static AssetPackageSettingsData& Settings();
    static void SetSettings(AssetPackageSettingsData settings);
    static std::shared_ptr<plat::AssetPackage> DefaultPackage();
    // The time-out of the version request and the manifest update (60 s; tests shorten it).
    static void SetRequestTimeoutSeconds(int seconds);
    // True until the first LaunchCompleteMessage has been handled.
    static bool IsWaitingForLaunch();

    static void ResetForTests();
};

}  // namespace ore
