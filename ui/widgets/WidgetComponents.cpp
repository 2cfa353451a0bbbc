#include "ui/widgets/WidgetComponents.hpp"

#include "platform/scene/ComponentRegistry.hpp"
#include "platform/windows/BindingProxyFactory.hpp"
#include "ui/widgets/CameraUtil.hpp"
#include "ui/widgets/ParabolaMoveTo.hpp"
#include "ui/widgets/Parabola_A_to_B.hpp"
#include "ui/widgets/ProgressBar.hpp"
#include "ui/widgets/SafeAreaPanel.hpp"
#include "ui/widgets/UIFollow3DTarget.hpp"

namespace ore {

void RegisterWidgetComponents() {
    plat::ComponentRegistry::Register<ProgressBar>("ProgressBar");
    plat::ComponentRegistry::Register<CameraUtil>("CameraUtil");
    plat::ComponentRegistry::Register<UIFollow3DTarget>("UIFollow3DTarget");
    plat::ComponentRegistry::Register<ParabolaMoveTo>("ParabolaMoveTo");
    plat::ComponentRegistry::Register<Parabola_A_to_B>("Parabola_A_to_B");
    plat::ComponentRegistry::Register<SafeAreaPanel>("SafeAreaPanel");
    plat::BindingProxyFactory::Register("moveTarget", &UIFollow3DTarget::moveTarget);
    plat::BindingProxyFactory::Register("followTarget", &UIFollow3DTarget::followTarget);
}

}  // namespace ore
