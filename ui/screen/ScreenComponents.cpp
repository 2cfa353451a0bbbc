/*
 * Fills the two lookup tables through which the user interface is created: PanelKit maps a panel
 * name to a view class, and ComponentRegistry maps a component name to its class. The widgets are
 * registered first, then the panels and components listed here, and last the feature, store and
 * update-window groups through their own functions. It has to run before a panel is opened by name
 * or a template is loaded, since both depend on these entries.
 */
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
#include "ui/screen/HomeView.hpp"
#include "ui/screen/LoadingView.hpp"
#include "ui/screen/OfflineEarningsView.hpp"
#include "ui/screen/SmallViews.hpp"
#include "ui/screen/SystemToastView.hpp"
#include "ui/screen/TipViews.hpp"
#include "ui/screen/UIFXView.hpp"
#include "ui/screen/UnboxingViews.hpp"
#include "ui/shop/StoreScreens.hpp"
#include "ui/widgets/CommonTopHUD.hpp"
#include "ui/widgets/WidgetComponents.hpp"
#include "ui/windows/UpdateWindow.hpp"

namespace ore {

// A screen or component that belongs to none of the groups called from here needs its own line in
// this function. The rest are added in their group's function, which keeps this the one call that
// start-up has to make.
void RegisterScreenComponents() {
    RegisterWidgetComponents();  // the screens' templates carry the widgets
    using plat::PanelKit;
    // Each panel is registered under its class's own Name constant, so the name has a single
    // definition. Code that opens a panel with a literal string must match that constant exactly,
    // because the compiler can't check it.
    PanelKit::RegisterPanelType<ConfirmTipsView>(ConfirmTipsView::Name);
    PanelKit::RegisterPanelType<InfoTipsView>(InfoTipsView::Name);
    PanelKit::RegisterPanelType<NewMechanicUnlockedView>(NewMechanicUnlockedView::Name);
    PanelKit::RegisterPanelType<NotEnoughGemsView>(NotEnoughGemsView::Name);
    PanelKit::RegisterPanelType<BlackLoadingView>(BlackLoadingView::Name);
    PanelKit::RegisterPanelType<TransitionLoadingView>(TransitionLoadingView::Name);
    PanelKit::RegisterPanelType<BackToGameView>(BackToGameView::Name);
    PanelKit::RegisterPanelType<NetworkLoadingView>(NetworkLoadingView::Name);
    PanelKit::RegisterPanelType<SystemToastView>(SystemToastView::Name);
    // The start-up opens this screen by name before any other code here has run a panel, so its
    // entry must exist by then.
    PanelKit::RegisterPanelType<LoadingView>(LoadingView::Name);
    // LoadingView::EnterHome opens the home, effects and toast panels by string, so their entries
    // are needed as soon as the login has been answered.
    PanelKit::RegisterPanelType<HomeView>(HomeView::Name);
    PanelKit::RegisterPanelType<UIFXView>(UIFXView::Name);
    PanelKit::RegisterPanelType<UnboxingOpenView>(UnboxingOpenView::Name);
    PanelKit::RegisterPanelType<UnboxingListView>(UnboxingListView::Name);
    // The popup queue opens this one by name and passes no record, which works because the view
    // creates its own in OnInit.
    PanelKit::RegisterPanelType<OfflineEarningsView>(OfflineEarningsView::Name);
    PanelKit::RegisterPanelType<MineOpeningView>(MineOpeningView::Name);
    PanelKit::RegisterPanelType<HavingFunView>(HavingFunView::Name);
    PanelKit::RegisterPanelType<DailyTaskView>(DailyTaskView::Name);
    PanelKit::RegisterPanelType<DailyTaskInfoView>(DailyTaskInfoView::Name);
    PanelKit::RegisterPanelType<DailyTaskInformationView>(DailyTaskInformationView::Name);
    PanelKit::RegisterPanelType<DailyTaskResourceRewardsView>(DailyTaskResourceRewardsView::Name);

    using plat::ComponentRegistry;
    // Components are keyed by literal strings, separate from the C++ class names. Renaming a class
    // leaves its key unchanged, while editing the string breaks the documents that use the old
    // one.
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
    ComponentRegistry::Register<CommonTopHUD>("CommonTopHUD");
    ComponentRegistry::Register<HomeTop>("HomeTop");
    ComponentRegistry::Register<TimeSkipItem>("TimeSkipItem");
    ComponentRegistry::Register<IncomeProgressTimer>("IncomeProgressTimer");
    ComponentRegistry::Register<IncomeTimer>("IncomeTimer");
    ComponentRegistry::Register<UnboxingCard>("UnboxingCard");
    // These three groups come after RegisterWidgetComponents, so the widgets are already known
    // when they are registered.
    RegisterFeatureScreens();
    RegisterStoreScreens();
    RegisterUpdateWindow();
}

}  // namespace ore
