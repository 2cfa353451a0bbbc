#include "ui/screen/ScreenComponents.hpp"

#include "platform/panels/PanelKit.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "ui/controls/BaseUITimer.hpp"
#include "ui/controls/StateSwitchButtons.hpp"
#include "ui/controls/UnlockSwitchWidgets.hpp"
#include "ui/fly/ParticleFlyEffect.hpp"
#include "ui/layout/ClickEventPenetration.hpp"
#include "ui/layout/FlexibleGridLayout.hpp"
#include "ui/layout/Scroller.hpp"
#include "ui/screen/CurtainViews.hpp"
#include "ui/screen/FeatureScreens.hpp"
#include "ui/screen/SystemToastView.hpp"
#include "ui/screen/TipViews.hpp"

namespace ore {

void RegisterScreenComponents() {
    using plat::PanelKit;
    PanelKit::RegisterPanelType<ConfirmTipsView>(ConfirmTipsView::Name);
    PanelKit::RegisterPanelType<InfoTipsView>(InfoTipsView::Name);
    PanelKit::RegisterPanelType<NewMechanicUnlockedView>(NewMechanicUnlockedView::Name);
    PanelKit::RegisterPanelType<NotEnoughGemsView>(NotEnoughGemsView::Name);
    PanelKit::RegisterPanelType<BlackLoadingView>(BlackLoadingView::Name);
    PanelKit::RegisterPanelType<TransitionLoadingView>(TransitionLoadingView::Name);
    PanelKit::RegisterPanelType<BackToGameView>(BackToGameView::Name);
    PanelKit::RegisterPanelType<NetworkLoadingView>(NetworkLoadingView::Name);
    PanelKit::RegisterPanelType<SystemToastView>(SystemToastView::Name);

    using plat::ComponentRegistry;
    ComponentRegistry::Register<SystemToastItem>("SystemToastItem");
    ComponentRegistry::Register<SimpleUITimer>("SimpleUITimer");
    ComponentRegistry::Register<ActiveSwitchButton>("ActiveSwitchButton");
    ComponentRegistry::Register<SpriteSwitchButton>("SpriteSwitchButton");
    ComponentRegistry::Register<ObjectUnlockSwitchWidget>("ObjectUnlockSwitchWidget");
    ComponentRegistry::Register<ParticleFlyEffect>("ParticleFlyEffect");
    ComponentRegistry::Register<FlyParticle>("FlyParticle");
    ComponentRegistry::Register<FlexibleGridLayout>("FlexibleGridLayout");
    ComponentRegistry::Register<Scroller>("Scroller");
    ComponentRegistry::Register<ClickEventPenetration>("ClickEventPenetration");
    RegisterFeatureScreens();
}

}  // namespace ore
