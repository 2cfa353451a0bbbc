#pragma once
// UpdateWindow: the hot-update window, a window of the window framework. Its template gives the progress
// slider, the percentage and tip labels, and the tip text per update state (stateTipStates and stateTipTexts,
// pairwise). Created (OnCreate), it starts the update procedure through its model (UpdateWindowModel) and
// shows what the model holds: the slider's value and whether it is shown, "{n}%", the tip of the current
// state; moving the slider writes the progress back. When the procedure has finished, the window named by the
// hot-update settings (updateFinishWindow) is loaded through the registered view locator, created and shown
// with its animation; each of its state changes is logged ("Window:{name} State {state}") and once it is
// visible this window dismisses itself. A finish window that cannot be loaded is logged as an error and this
// window stays. A window that goes before the procedure has finished stops it. Nothing in the game opens it
// yet; it opens by its name through the view locator. Main thread only.
#include "framework/utils/UpdateWindowModel.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/Slider.hpp"
#include "ui/windows/UIWindow.hpp"

#include <memory>
#include <string>
#include <vector>

namespace ore {

class UpdateWindow : public UIWindow {
public:
    plat::Ref<plat::Slider> progressBarSlider;
    plat::Ref<plat::Label> progressBarText;
    plat::Ref<plat::Label> tipText;
    std::vector<int> stateTipStates;
    std::vector<std::string> stateTipTexts;
    static void DescribeFields(plat::FieldList<UpdateWindow>& f);

    // What the window shows (null before OnCreate).
    const UpdateWindowModel* Model() const { return model_.get(); }

protected:
    void OnCreate(const plat::Bundle& bundle) override;
    void OnDestroy() override;

private:
    void Draw();
    std::unique_ptr<UpdateWindowModel> model_;
};

// Registers the window's component for templates. Called by RegisterScreenComponents.
void RegisterUpdateWindow();

}  // namespace ore
