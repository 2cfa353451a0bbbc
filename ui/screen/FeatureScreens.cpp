/*
 * Tells the panel kit and the component registry which C++ class stands behind each name. Code
 * such as OpenChestPreview passes only a panel name and a record, so the pairing made here is what
 * leads to the view class. A new screen or component of this group needs both its header above and
 * a line in the function.
 */
#include "ui/screen/FeatureScreens.hpp"

#include "platform/panels/PanelKit.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "ui/mineshaft/AmetrineMineshaftView.hpp"
#include "ui/mineshaft/MineshaftAutomationLevelUpView.hpp"
#include "ui/mineshaft/MineshaftAutomationView.hpp"
#include "ui/mineshaft/RandomRewardInfo.hpp"
#include "ui/piggy/PiggyBankAnimsView.hpp"
#include "ui/piggy/PiggyBankInfoView.hpp"
#include "ui/preview/ChestGatePreviewView.hpp"
#include "ui/preview/ChestInGamePreviewView.hpp"
#include "ui/preview/ChestPreviewView.hpp"
#include "ui/preview/ExpressView.hpp"
#include "ui/preview/GateBoostCell.hpp"
#include "ui/preview/GateDestructionView.hpp"
#include "ui/preview/GateUnboxingView.hpp"
#include "ui/sceneui/RewardItemUI.hpp"
#include "ui/settings/SettingView.hpp"
#include "ui/settings/SupportView.hpp"
#include "ui/wheel/SpinArrowControl.hpp"
#include "ui/wheel/SpinLightControl.hpp"
#include "ui/wheel/SpinWheelControl.hpp"
#include "ui/wheel/WheelOfFortuneView.hpp"
#include "ui/wheel/WheelRewardBox.hpp"
#include "ui/widgets/ProgressBar.hpp"

namespace ore {

// Has to run before the first of these panels is opened by name. It only records types and opens
// nothing itself.
void RegisterFeatureScreens() {
    using plat::PanelKit;
    // Panels register under the class's own Name constant. Callers that open a panel with a string
    // literal are not tied to that constant by the compiler, so a changed Name must be carried
    // over to them by hand.
    PanelKit::RegisterPanelType<SettingView>(SettingView::Name);
    PanelKit::RegisterPanelType<SupportView>(SupportView::Name);
    PanelKit::RegisterPanelType<PiggyBankInfoView>(PiggyBankInfoView::Name);
    PanelKit::RegisterPanelType<PiggyBankAnimsView>(PiggyBankAnimsView::Name);
    // No include above is named after PiggyBankRulesView; its declaration comes in through one of
    // the other headers, so check this line before dropping an include.
    PanelKit::RegisterPanelType<PiggyBankRulesView>(PiggyBankRulesView::Name);
    PanelKit::RegisterPanelType<WheelOfFortuneView>(WheelOfFortuneView::Name);
    PanelKit::RegisterPanelType<ExpressView>(ExpressView::Name);
    PanelKit::RegisterPanelType<ChestPreviewView>(ChestPreviewView::Name);
    PanelKit::RegisterPanelType<ChestGatePreviewView>(ChestGatePreviewView::Name);
    PanelKit::RegisterPanelType<ChestInGamePreviewView>(ChestInGamePreviewView::Name);
    PanelKit::RegisterPanelType<GateDestructionView>(GateDestructionView::Name);
    PanelKit::RegisterPanelType<GateUnboxingView>(GateUnboxingView::Name);
    // ShaftInGameUI::OnTap opens this one as a preview, with IsLaunch false in its record.
    PanelKit::RegisterPanelType<AmetrineMineshaftView>(AmetrineMineshaftView::Name);
    PanelKit::RegisterPanelType<MineshaftAutomationView>(MineshaftAutomationView::Name);
    PanelKit::RegisterPanelType<MineshaftAutomationLevelUpView>(MineshaftAutomationLevelUpView::Name);

    using plat::ComponentRegistry;
    // Components register under literals that equal their class names. Renaming a class leaves its
    // string unchanged, so the two must be kept in step deliberately.
    ComponentRegistry::Register<ProgressBar>("ProgressBar");
    ComponentRegistry::Register<WheelRewardBox>("WheelRewardBox");
    ComponentRegistry::Register<RewardItemUI>("RewardItemUI");
    ComponentRegistry::Register<RandomRewardInfo>("RandomRewardInfo");
    ComponentRegistry::Register<GateBoostCell>("GateBoostCell");
    // AutomationCardCell, too, has no include of its own name and relies on one of the headers
    // above.
    ComponentRegistry::Register<AutomationCardCell>("AutomationCardCell");
    ComponentRegistry::Register<SpinWheelControl>("SpinWheelControl");
    ComponentRegistry::Register<SpinLightControl>("SpinLightControl");
    ComponentRegistry::Register<SpinArrowControl>("SpinArrowControl");
}

}  // namespace ore
