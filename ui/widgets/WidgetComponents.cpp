/*
 * Ties widget classes to the text names by which the component registry and the binding factory
 * know them. One call fills the two separately: component names first, then accessors for two
 * fields of the screen follower. It creates no widget; it only makes the names known for whatever
 * loads templates and scenes afterwards.
 */
#include "ui/widgets/WidgetComponents.hpp"

#include "platform/scene/ComponentRegistry.hpp"
#include "platform/windows/BindingProxyFactory.hpp"
#include "ui/sceneui/CannonUI.hpp"
#include "ui/sceneui/CharacterUI.hpp"
#include "ui/sceneui/ChestInGameUI.hpp"
#include "ui/sceneui/DropNumUI.hpp"
#include "ui/sceneui/ForgeUI.hpp"
#include "ui/sceneui/GateChestInGameUI.hpp"
#include "ui/sceneui/MineStoneUI.hpp"
#include "ui/sceneui/MineralUI.hpp"
#include "ui/sceneui/MineshaftUI.hpp"
#include "ui/sceneui/NextMineUI.hpp"
#include "ui/sceneui/RewardItemUI.hpp"
#include "ui/sceneui/SelectionUI.hpp"
#include "ui/sceneui/ShaftInGameUI.hpp"
#include "ui/widgets/CameraUtil.hpp"
#include "ui/widgets/CheckerMovePicker.hpp"
#include "ui/widgets/Foldout.hpp"
#include "ui/widgets/HintBubble.hpp"
#include "ui/widgets/HintBubbleRichText.hpp"
#include "ui/widgets/ParabolaMoveTo.hpp"
#include "ui/widgets/Parabola_A_to_B.hpp"
#include "ui/widgets/ProgressBar.hpp"
#include "ui/widgets/SafeAreaPanel.hpp"
#include "ui/widgets/UIFeedbacks.hpp"
#include "ui/widgets/UIFollow3DTarget.hpp"
#include "ui/widgets/UnitAnimEvent.hpp"

namespace ore {

// A new widget needs its header above and a line here; without the line its name stays unknown to
// the registry, unless other code registers it.
void RegisterWidgetComponents() {
    // The name is a literal, independent of the class: when a class is renamed, the text must stay
    // as it is for documents that carry the old name to match.
    plat::ComponentRegistry::Register<ProgressBar>("ProgressBar");
    plat::ComponentRegistry::Register<CameraUtil>("CameraUtil");
    plat::ComponentRegistry::Register<UIFollow3DTarget>("UIFollow3DTarget");
    plat::ComponentRegistry::Register<ParabolaMoveTo>("ParabolaMoveTo");
    plat::ComponentRegistry::Register<Parabola_A_to_B>("Parabola_A_to_B");
    plat::ComponentRegistry::Register<SafeAreaPanel>("SafeAreaPanel");
    plat::ComponentRegistry::Register<UnitAnimEvent>("UnitAnimEvent");
    plat::ComponentRegistry::Register<UIFeedbacks>("UIFeedbacks");
    plat::ComponentRegistry::Register<HintBubble>("HintBubble");
    plat::ComponentRegistry::Register<HintBubbleRichText>("HintBubbleRichText");
    plat::ComponentRegistry::Register<Foldout>("Foldout");
    plat::ComponentRegistry::Register<CheckerMovePicker>("CheckerMovePicker");
    plat::ComponentRegistry::Register<CannonUI>("CannonUI");
    plat::ComponentRegistry::Register<CharacterUI>("CharacterUI");
    plat::ComponentRegistry::Register<DropNumUI>("DropNumUI");
    plat::ComponentRegistry::Register<MineralUI>("MineralUI");
    plat::ComponentRegistry::Register<MineStoneUI>("MineStoneUI");
    plat::ComponentRegistry::Register<SelectionUI>("SelectionUI");
    plat::ComponentRegistry::Register<ChestInGameUI>("ChestInGameUI");
    plat::ComponentRegistry::Register<GateChestInGameUI>("GateChestInGameUI");
    plat::ComponentRegistry::Register<NextMineUI>("NextMineUI");
    plat::ComponentRegistry::Register<ShaftInGameUI>("ShaftInGameUI");
    plat::ComponentRegistry::Register<ForgeUI>("ForgeUI");
    plat::ComponentRegistry::Register<MineshaftUI>("MineshaftUI");
    plat::ComponentRegistry::Register<RewardItemUI>("RewardItemUI");
    // These names carry no class prefix, and they repeat the ones in
    // UIFollow3DTarget::DescribeFields, so a renamed field must be changed in both places. The
    // member pointers require the two fields to stay public.
    plat::BindingProxyFactory::Register("moveTarget", &UIFollow3DTarget::moveTarget);
    plat::BindingProxyFactory::Register("followTarget", &UIFollow3DTarget::followTarget);
}

}  // namespace ore
