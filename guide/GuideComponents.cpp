/*
 * Scene components go to the component registry, each under a literal type name, while the dialog
 * goes to the panel registry under its own Name constant; the tutorial is installed last.
 */
#include "guide/GuideComponents.hpp"

#include "guide/BaseFrame.hpp"
#include "guide/Finger.hpp"
#include "guide/GuideDialogView.hpp"
#include "guide/GuideFrameImage.hpp"
#include "guide/GuideStartup.hpp"
#include "guide/SimpleGuideSaver.hpp"
#include "guide/SimpleGuideUI.hpp"
#include "platform/panels/PanelKit.hpp"
#include "platform/scene/ComponentRegistry.hpp"

namespace ore::Lintor {

void RegisterGuideComponents() {
    using plat::ComponentRegistry;
    ComponentRegistry::Register<GuideFrameImage>("GuideFrameImage");
    ComponentRegistry::Register<CircleFrame>("CircleFrame");
    ComponentRegistry::Register<RectFrame>("RectFrame");
    ComponentRegistry::Register<WaitFrame>("WaitFrame");
    ComponentRegistry::Register<FingerImage>("FingerImage");
    ComponentRegistry::Register<Finger>("Finger");
    ComponentRegistry::Register<SimpleGuideSaver>("SimpleGuideSaver");
    ComponentRegistry::Register<SimpleGuideUI>("SimpleGuideUI");
    // The dialog is a panel, so it goes through PanelKit; taking the key from the class keeps the
    // two from drifting apart.
    plat::PanelKit::RegisterPanelType<GuideDialogView>(GuideDialogView::Name);
    InstallGuideTutorial();
}

}  // namespace ore::Lintor
