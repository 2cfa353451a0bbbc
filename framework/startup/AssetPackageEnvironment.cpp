/*
 * Brings the default asset package from its built-in settings to a usable state, then connects
 * views, localization, sprites, animators and audio to it. The work has two stages: a synchronous
 * set-up that creates the package and subscribes to the launch message, and a coroutine started by
 * that message that runs the package operations one after another. Both stages share one State
 * object reached through S(), and the package itself is looked up by the name stored in the
 * settings. Each later operation depends on the result of the one before, so a failure ends the
 * sequence at once.
 */
#include "framework/startup/AssetPackageEnvironment.hpp"

#include "framework/startup/Environment.hpp"
#include "framework/startup/PackageLocalizationDataProvider.hpp"
#include "framework/startup/PackagePanelLoaderPool.hpp"
#include "framework/startup/PackageUIViewLocator.hpp"
#include "framework/startup/RemoteServices.hpp"
#include "framework/startup/StartupHooks.hpp"
#include "framework/utils/HotUpdateSettings.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/arch/EventBus.hpp"
#include "platform/assets/AssetPackages.hpp"
#include "platform/assets/AssetTasks.hpp"
#include "platform/assets/ContentPaths.hpp"
#include "platform/assets/PackageControllers.hpp"
#include "platform/assets/PackageFiles.hpp"
#include "platform/assets/Resources.hpp"
#include "platform/audio/Audio.hpp"
#include "platform/core/Blanks.hpp"
#include "platform/core/Log.hpp"
#include "platform/ui/PackageSprites.hpp"
#include "platform/windows/CoroutineTask.hpp"
#include "platform/windows/Localization.hpp"
#include "platform/windows/ServiceContainer.hpp"

#include <chrono>
#include <map>
#include <stdexcept>
#include "platform/core/TestResets.hpp"

namespace ore {
namespace {

// The single state behind the static methods. waiting and launchSubscription together form a
// one-shot gate: both are set up by InitializeAssetPackages and released by the first launch
// message.
struct State {
    AssetPackageSettingsData settings;
    plat::Registration launchSubscription;
    bool waiting = false;
    int timeoutSeconds = 60;
};

// A function-local static is built on first use, so callers don't depend on the initialisation
// order of globals in other source files.
State& S() {
    static State s;
    return s;
}

// The template argument chooses the message type, and both channels are given the same object, so
// their listeners see the same sender.
template <typename Message>
void Announce(MessageSender sender) {
    Message message{std::move(sender)};
    Environment::Messenger().Publish(message);
    plat::EventBus::Send(message);
}

MessageSender DriverSender() {
    return plat::Ref<plat::Object>(Environment::Driver());
}

// The hot-update procedure updates the configured package the way the program runs: the release play mode,
// the same remote host, downloads into the package cache, whose drive is the one checked for free space, and
// the configured window at the end.
void FillHotUpdateSettings(const AssetPackageSettingsData& settings) {
    HotUpdateSettings& update = HotUpdateSettings::Current();
    // An empty update name means the default package: "" with the default "DefaultPackage" yields
    // "DefaultPackage".
    update.updatePackageName =
        settings.updatePackageName.empty() ? settings.defaultPackageName : settings.updatePackageName;
    update.playMode = settings.releasesPlayMode;
    update.updateFinishWindow = settings.updateFinishWindow;
    // Starting from fresh parameters matters because this function runs again after the settings
    // are re-read: remote services set for an earlier Host or Web mode must not linger when the
    // new mode needs none.
    update.initParameters = plat::PackageInitParameters{};
    update.initParameters.playMode = settings.releasesPlayMode;
    if (settings.releasesPlayMode == plat::PlayMode::Host ||
        settings.releasesPlayMode == plat::PlayMode::Web) {
        update.initParameters.remoteServices = std::make_shared<RemoteServices>();
    }
    update.persistentDataPath = plat::ContentPaths::CacheDir();
}

}  // namespace

// Hands out the live object, not a copy: changes made through it are seen by the later start-up
// steps, and SetSettings or a re-read changes what the reference shows.
AssetPackageSettingsData& AssetPackageEnvironment::Settings() {
    return S().settings;
}
void AssetPackageEnvironment::SetSettings(AssetPackageSettingsData settings) {
    S().settings = std::move(settings);
}
void AssetPackageEnvironment::SetRequestTimeoutSeconds(int seconds) {
    S().timeoutSeconds = seconds;
}
bool AssetPackageEnvironment::IsWaitingForLaunch() {
    return S().waiting;
}

// Looked up by name on each call, so the answer follows changes to the settings. Callers must be
// ready for null, as RegisterPackageViewLocator is.
std::shared_ptr<plat::AssetPackage> AssetPackageEnvironment::DefaultPackage() {
    return plat::AssetPackages::FindPackage(S().settings.defaultPackageName);
}

void AssetPackageEnvironment::InitializeAssetPackages() {
    plat::Log::Info("Dravik Framework AssetPackages Initialize.");
    plat::AssetPtr asset = plat::Resources::Load("DravikAssetSettings");
    // Checked before any state is touched, so a missing or non-JSON asset throws with the
    // settings, the package and the subscription unchanged.
    if (!asset || !asset->HasJson())
        throw std::runtime_error("asset not found: Resources:DravikAssetSettings");
    State& s = S();
    s.settings = ReadSettings<AssetPackageSettingsData>(asset->Json(), "Resources:DravikAssetSettings");
    // InitializeDefaultPackage reads playMode, so the value that came with the asset is replaced
    // here and has no effect on the start-up.
    s.settings.playMode = s.settings.releasesPlayMode;
    plat::AssetPackages::SetFrameSlice(std::chrono::milliseconds(30));
    // Must come before FillHotUpdateSettings, which falls back to this name, and before
    // CreatePackage, which needs it.
    if (s.settings.defaultPackageName.empty()) s.settings.defaultPackageName = "DefaultPackage";
    FillHotUpdateSettings(s.settings);
    auto package = plat::AssetPackages::CreatePackage(s.settings.defaultPackageName);
    plat::AssetPackages::SetDefaultPackage(package);
    // The package exists and the gate is open before the subscription is made, so the handler
    // finds both ready however soon the message comes.
    s.waiting = true;
    s.launchSubscription = Environment::Messenger().Subscribe<LaunchCompleteMessage>(
        [](const LaunchCompleteMessage& m) { OnLaunchCompleteMessage(m); });
}

void AssetPackageEnvironment::OnLaunchCompleteMessage(const LaunchCompleteMessage&) {
    State& s = S();
    if (!s.waiting) return;
    // The gate closes before any work starts, so a second launch message, even one sent during
    // this handler, returns at the test above and can't start a second task.
    s.waiting = false;
    s.launchSubscription.Unregister();
    // This block covers failures in registering the locators and in creating or starting the task;
    // if registration throws, the task is never created. Errors passed to the task's OnError are
    // logged there instead.
    try {
        RegisterPackageViewLocator();
        auto task = plat::CoroutineTask::Create(&AssetPackageEnvironment::InitializeDefaultPackage);
        task->OnPreExecute([] { plat::Log::Info("The task has started."); })
            .OnPostExecute([] { plat::Log::Info("The task has completed."); })
            .OnError([](std::exception_ptr e) {
                // An exception_ptr can't be inspected directly; rethrowing it here is how its
                // message is reached. The catch-all covers thrown values that don't derive from
                // std::exception.
                try {
                    std::rethrow_exception(e);
                } catch (const std::exception& ex) {
                    plat::Log::Error("An error occurred:{}", ex.what());
                } catch (...) {
                    plat::Log::Error("An error occurred:{}", "unknown error");
                }
            })
            .OnFinish([] { plat::Log::Info("The task has been finished."); });
        task->Start();
    } catch (const std::exception& e) {
        plat::Log::Error("[Error] OnLaunchCompleteMessage -> {}", e.what());
    }
}

// Throws when the package can't be found, which makes OnLaunchCompleteMessage log the error and
// skip the start-up task.
void AssetPackageEnvironment::RegisterPackageViewLocator() {
    plat::ServiceContainer& container = plat::ApplicationContext::GetServiceContainer();
    auto package = DefaultPackage();
    if (!package) throw std::runtime_error("asset package not found: " + S().settings.defaultPackageName);
    // The interface and the concrete type are separate keys, each with its own locator object;
    // both objects work over the same package.
    container.Register<plat::IUIViewLocator>(std::make_shared<PackageUIViewLocator>(package));
    container.Register<PackageUIViewLocator>(std::make_shared<PackageUIViewLocator>(package));
    plat::Log::Info("Registered the view locator service {} over the package {}", "PackageUIViewLocator",
                    package->Name());
}

std::shared_ptr<plat::AsyncOperation> AssetPackageEnvironment::InitializationOperation(
    const std::shared_ptr<plat::AssetPackage>& package, plat::PlayMode mode) {
    plat::PackageInitParameters params;
    params.playMode = mode;
    switch (mode) {
        case plat::PlayMode::EditorSimulation:
        case plat::PlayMode::Offline:
            break;
        case plat::PlayMode::Host:
        case plat::PlayMode::Web:
            params.remoteServices = std::make_shared<RemoteServices>();
            break;
        default:
            // Play modes come from JSON as unchecked numbers, so a value outside the enumeration
            // can arrive here. Returning null lets the caller announce the failure and report it.
            return nullptr;
    }
    return package->Initialize(std::move(params));
}

plat::Task<> AssetPackageEnvironment::InitializeDefaultPackage(plat::CancellationToken token) {
    // Name and mode are copied because the settings can be replaced while this coroutine is
    // suspended, and are replaced by the re-read below; the whole run keeps the values it started
    // with.
    const std::string name = S().settings.defaultPackageName;
    plat::PlayMode mode = S().settings.playMode;
    plat::Log::Info("Initialize the asset package {} in play mode {}.", name, static_cast<int>(mode));
    auto package = plat::AssetPackages::FindPackage(name);
    if (!package) throw std::runtime_error("asset package not found: " + name);
    auto init = InitializationOperation(package, mode);
    if (!init) {
        plat::Log::Error("The play mode {} is not supported; the asset package {} is not initialised.",
                         static_cast<int>(mode), name);
        Announce<InitializePackageErrorMessage>(DriverSender());
        ReportFatalError("the asset package " + name + " cannot start: its play mode is not supported");
        co_return;
    }
    co_await plat::AsTask(init);
    // Checked after each wait and before the result is read: a cancelled run leaves by exception,
    // so it isn't mistaken for a failed operation.
    token.ThrowIfCancellationRequested();
    if (!init->Succeeded()) {
        plat::Log::Warning("{}", init->Error());
        Announce<InitializePackageErrorMessage>(DriverSender());
        ReportFatalError("the asset package " + name + " cannot start: " + init->Error());
        co_return;
    }
    plat::Log::Info("The asset package {} is initialised.", name);

    auto version = package->RequestVersion(true, S().timeoutSeconds);
    co_await plat::AsTask(version);
    token.ThrowIfCancellationRequested();
    if (!version->Succeeded()) {
        plat::Log::Error("Request of the package version failed: {}", version->Error());
        // Here the sender is the failed operation itself, cast to its base type, while
        // initialisation failures name the driver. The announcement comes before the fatal report
        // because that report ends the program.
        Announce<InitializePackageErrorMessage>(std::static_pointer_cast<plat::AsyncOperation>(version));
        ReportFatalError("the asset package " + name +
                         " cannot start: the version request failed: " + version->Error());
        co_return;
    }

    // Needs the version string obtained by the previous request, so the two can't be swapped or
    // run side by side.
    auto manifest = package->UpdateManifest(version->Version(), S().timeoutSeconds);
    co_await plat::AsTask(manifest);
    token.ThrowIfCancellationRequested();
    if (!manifest->Succeeded()) {
        plat::Log::Error("Update of the package manifest to version {} failed: {}", version->Version(),
                         manifest->Error());
        Announce<InitializePackageErrorMessage>(manifest);
        ReportFatalError("the asset package " + name +
                         " cannot start: the manifest update failed: " + manifest->Error());
        co_return;
    }
    plat::Log::Info("The asset package {} is at version {}.", name, version->Version());

    // A package without this asset keeps the built-in settings. If the asset is there but fails to
    // load or has no JSON, they also stay, and the hot-update settings are simply filled again
    // from the same values.
    if (package->HasLocation("DravikAssetSettings")) {
        auto handle = package->Load("DravikAssetSettings");
        if (handle->Succeeded() && handle->Asset()->HasJson()) {
            S().settings = ReadSettings<AssetPackageSettingsData>(handle->Asset()->Json(),
                                                                  name + ":DravikAssetSettings");
        }
        plat::Log::Info("Re-read the asset settings from the package: {}",
                        plat::OperationStatusName(handle->Status()));
        FillHotUpdateSettings(S().settings);
    }

    // Taken after the re-read, so the localization path comes from the package's own settings when
    // it supplied them. A path of only blanks counts as none and skips both providers.
    const AssetPackageSettingsData& settings = S().settings;
    if (!plat::TrimBlanks(settings.localizationDataPath).empty()) {
        plat::Localization& localization = plat::Localization::Current();
        localization.SetCultureInfo(plat::LocaleService::GetCurrentCulture());
        localization.AddDataProvider(std::make_shared<PackageLocalizationDataProvider>(
            settings.localizationDataPath, std::make_shared<plat::XmlDocumentParser>(), package));
        localization.AddDataProvider(std::make_shared<PackageAllLocalizationSourceDataProvider>(
            package, settings.localizationDataPath, "application.asset"));
        plat::Log::Info("Added the localization providers of the package at {}",
                        settings.localizationDataPath);
    }
    if (Environment::Settings().panelLoaderEnabled) PackagePanelLoaderPool::InitializeLoader();
    // Images find their sprites in the package's atlases from now on.
    plat::Image::SetSpriteResolver(plat::PackageSpriteResolver(package));
    // Animators find their controller assets in the package; each is read once and shared.
    plat::Animator::SetControllerResolver(plat::PackageControllers(package));
    // Sounds are the package's WAV files, by location; Audio decodes and keeps each one.
    plat::Audio::SetClipSource(plat::PackageFiles(package));
    // Announced last, so listeners that react by opening views or playing sounds find the
    // resolvers and the clip source already installed.
    Announce<InitializePackageSuccessMessage>(DriverSender());
}

void AssetPackageEnvironment::ResetForTests() {
    // The subscription is ended explicitly before the state is replaced. The fresh State also
    // restores the 60 s time-out and a closed gate.
    S().launchSubscription.Unregister();
    S() = State{};
}

}  // namespace ore

namespace {
// The variable exists only for its initialiser, which registers the reset during static
// initialisation; nothing reads the value.
[[maybe_unused]] const bool kTestReset = plat::TestResets::Add(&ore::AssetPackageEnvironment::ResetForTests);
}  // namespace
