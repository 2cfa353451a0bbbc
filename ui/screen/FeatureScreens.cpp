#include "ui/screen/FeatureScreens.hpp"

#include "platform/panels/PanelKit.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "ui/piggy/PiggyBankAnimsView.hpp"
#include "ui/piggy/PiggyBankInfoView.hpp"
#include "ui/settings/SettingView.hpp"
#include "ui/settings/SupportView.hpp"
#include "ui/widgets/ProgressBar.hpp"

namespace ore {

void RegisterFeatureScreens() {
    using plat::PanelKit;
    PanelKit::RegisterPanelType<SettingView>(SettingView::Name);
    PanelKit::RegisterPanelType<SupportView>(SupportView::Name);
    PanelKit::RegisterPanelType<PiggyBankInfoView>(PiggyBankInfoView::Name);
    PanelKit::RegisterPanelType<PiggyBankAnimsView>(PiggyBankAnimsView::Name);
    PanelKit::RegisterPanelType<PiggyBankRulesView>(PiggyBankRulesView::Name);

    using plat::ComponentRegistry;
    ComponentRegistry::Register<ProgressBar>("ProgressBar");
}

}  // namespace ore
