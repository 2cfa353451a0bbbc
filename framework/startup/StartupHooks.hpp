#pragma once
// Wires the start-up into the program's start-up phases (platform/scene/Startup.hpp):
//   after the code loads:   Environment::Initialize, AssetPackageEnvironment::InitializeAssetPackages,
//                           GameUIEnvironment::InitializeGame;
//   before the first scene: BindingProxyRegister (the binding accessors);
//   after the first scene:  LauncherEnvironment::InitializeLauncher.
// RegisterStartupComponents registers the UI components and the panel and window types the start-up's
// documents name. A hook that throws is a fatal start-up error: it is logged ("fatal start-up error: ...")
// and FatalError() tells the program to stop. RunStartup runs the three phases around the first scene's load
// the same way: a first scene that cannot be read (or any other error out of the start-up) is a fatal
// start-up error too, never an exception out of the program.
//
// ContentDocumentSource is the document source of the scene module during and after start-up: the default
// package once it is initialised and holds the location, else the built-in resources (the first scene and
// the launcher template are built in).
#include "platform/scene/IDocumentSource.hpp"

#include <string>
#include <string_view>

namespace ore {

void RegisterStartupComponents();
void RegisterStartupHooks();
// The start-up phases around the load of `firstScene`; false after a fatal start-up error.
bool RunStartup(std::string_view firstScene);
// The first fatal start-up error, or empty. The program stops with exit code 1 once it is set.
const std::string& FatalError();
// Stops the start-up from a later step (the package that cannot start): logs "fatal start-up error: {what}"
// and sets FatalError, unless an earlier error is set.
void ReportFatalError(const std::string& what);
void ResetStartupForTests();

class ContentDocumentSource final : public plat::IDocumentSource {
public:
    std::optional<nlohmann::json> LoadDocument(std::string_view location, std::string& error) override;
};

}  // namespace ore
