/*
 * Registers the component types and phase hooks of the start-up, runs the phases and remembers the
 * first thing that went wrong. The hooks are wrapped by Fatal, which shares one error text,
 * g_fatal, with RunStartup and ReportFatalError; an empty text means that nothing has failed. Once
 * it is set, the hooks still to come do nothing, so a later step never works on top of a failed
 * one. Registration has to come before RunStartup. The document source at the end looks in the
 * default package first and then in the built-in resources.
 */
#include "framework/startup/StartupHooks.hpp"

#include "framework/startup/AssetPackageEnvironment.hpp"
#include "framework/startup/BindingProxyRegister.hpp"
#include "framework/startup/Environment.hpp"
#include "framework/startup/GameUIEnvironment.hpp"
#include "framework/startup/LauncherEnvironment.hpp"
#include "framework/startup/Logo.hpp"
#include "framework/startup/PackagePanelLoaderPool.hpp"
#include "framework/startup/Viewport.hpp"
#include "framework/utils/ClearBind.hpp"
#include "platform/anim/AnimComponents.hpp"
#include "platform/assets/AssetPackages.hpp"
#include "platform/assets/Resources.hpp"
#include "platform/core/Log.hpp"
#include "platform/panels/PanelKit.hpp"
#include "platform/panels/UIBind.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/scene/Startup.hpp"
#include "platform/ui/UIComponents.hpp"
#include "platform/windows/BindingProxyFactory.hpp"
#include "platform/windows/GlobalWindowManager.hpp"
#include "platform/windows/Localization.hpp"
#include "platform/windows/Messenger.hpp"
#include "platform/windows/Preferences.hpp"
#include "platform/windows/ServiceContainer.hpp"

#include <functional>

namespace ore {
namespace {

std::string g_fatal;

// The first error wins, so a follow-up failure cannot hide the cause. An empty message is replaced
// because an empty g_fatal would read as success.
void SetFatal(const std::string& what) {
    if (!g_fatal.empty()) return;
    g_fatal = what.empty() ? "unknown error" : what;
    plat::Log::Error("fatal start-up error: {}", g_fatal);
}

// The check of g_fatal runs when the phase calls the hook, not when it is registered, so it sees
// errors from earlier hooks. Exceptions derived from std::exception end here and do not reach the
// code that runs the phases.
std::function<void()> Fatal(void (*hook)()) {
    return [hook] {
        if (!g_fatal.empty()) return;  // an earlier step already stopped the start-up
        try {
            hook();
        } catch (const std::exception& e) {
            SetFatal(e.what());
        }
    };
}

}  // namespace

void RegisterStartupComponents() {
    plat::RegisterUIComponents();
    plat::RegisterPhysicsComponents();
    plat::RegisterAnimComponents();
    plat::ComponentRegistry::Register<plat::GlobalWindowManager>("GlobalWindowManager");
    plat::UIBind::Register();
    plat::ComponentRegistry::Register<ClearBind>("ClearBind");
    plat::PanelKit::RegisterPanelType<Logo>("Logo");
}

void RegisterStartupHooks() {
    plat::Startup::Register(plat::StartupPhase::AfterCodeLoad, Fatal(&Environment::Initialize));
    plat::Startup::Register(plat::StartupPhase::AfterCodeLoad,
                            Fatal(&AssetPackageEnvironment::InitializeAssetPackages));
    plat::Startup::Register(plat::StartupPhase::AfterCodeLoad, Fatal(&GameUIEnvironment::InitializeGame));
    plat::Startup::Register(plat::StartupPhase::BeforeSceneLoad,
                            Fatal(&BindingProxyRegister::RegisterAssetPackageAccessors));
    plat::Startup::Register(plat::StartupPhase::AfterSceneLoad,
                            Fatal(&LauncherEnvironment::InitializeLauncher));
}

bool RunStartup(std::string_view firstScene) {
    try {
        plat::Startup::RunAll(firstScene);
    } catch (const std::exception& e) {
        SetFatal(e.what());
    } catch (...) {
        SetFatal("unknown error");
    }
    // The text is tested rather than whether RunAll threw, because a failed hook only records its
    // error and returns normally.
    return g_fatal.empty();
}

const std::string& FatalError() {
    return g_fatal;
}

void ReportFatalError(const std::string& what) {
    SetFatal(what);
}

void ResetStartupForTests() {
    // Without this, the wrapped hooks of the next start-up would all be skipped.
    g_fatal.clear();
    Environment::ResetForTests();
    LauncherEnvironment::ResetForTests();
    AssetPackageEnvironment::ResetForTests();
    PackagePanelLoaderPool::ResetForTests();
    plat::Messenger::Default().Clear();
    plat::ApplicationContext::ResetForTests();
    plat::Localization::Current().ResetForTests();
    plat::Preferences::ResetForTests();
    plat::BindingProxyFactory::ResetForTests();
}

std::optional<nlohmann::json> ContentDocumentSource::LoadDocument(std::string_view location,
                                                                  std::string& error) {
    auto package = plat::AssetPackages::DefaultPackage();
    // The package is asked for the location only after its initialisation succeeded; until then
    // documents come from the built-in resources.
    if (package && package->InitStatus() == plat::OperationStatus::Succeed &&
        package->HasLocation(location)) {
        // A location the package holds is settled here: if loading it fails, the package's result
        // and error are returned and the built-in resources are not tried.
        return package->LoadDocument(location, error);
    }
    if (plat::Resources::Exists(location)) {
        plat::AssetPtr asset = plat::Resources::Load(location);
        // A built-in asset without JSON ends in the same "document not found" error as a missing
        // one.
        if (asset && asset->HasJson()) return asset->Json();
    }
    error = "document not found: " + std::string(location);
    return std::nullopt;
}

}  // namespace ore
