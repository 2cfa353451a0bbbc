#pragma once
// The game's one application architecture: the single door through which services, commands, world
// components, screens and data functions reach the models and send commands.
//
//   auto& app = ore::RuntimeApp::Instance();                 // created and started on first use
//   auto& currency = app.GetModel<ore::CurrencyModel>();
//   app.SendCommand(SomeCmd{...});
//
// Init registers HomeModel, CurrencyModel, PropModel and StoreModel, in that order and nothing else; the
// architecture then initialises them once each in that order. Never torn down in the game (ResetForTests
// drops it). Main thread only.
#include "platform/arch/Architecture.hpp"

namespace ore {

class RuntimeApp final : public plat::AppArchitecture<RuntimeApp> {
public:
    // The shared instance as the architecture interface.
    static plat::Architecture& BridgeInterface() { return Instance(); }

protected:
    void Init() override;
};

// What controllers (screens, world components, services) derive from to reach RuntimeApp.
class RuntimeAppAccess : public plat::ArchitectureAccess {
public:
    plat::Architecture& GetArchitecture() const override { return RuntimeApp::BridgeInterface(); }
};

}  // namespace ore
