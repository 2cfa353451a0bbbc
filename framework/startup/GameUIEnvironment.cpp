/*
 * Links the end of package initialisation to the first panel; the handler captures nothing, so its
 * registration keeps no other object alive.
 */
#include "framework/startup/GameUIEnvironment.hpp"

#include "framework/startup/Logo.hpp"
#include "framework/startup/StartupMessages.hpp"
#include "platform/arch/EventBus.hpp"
#include "platform/panels/PanelKit.hpp"

namespace ore {

void GameUIEnvironment::InitializeGame() {
    plat::EventBus::Register<InitializePackageSuccessMessage>([](const InitializePackageSuccessMessage&) {
        plat::PanelKit::OpenPanel<Logo>(plat::PanelLevel::View);
    });
}

}  // namespace ore
