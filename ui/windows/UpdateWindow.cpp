/*
 * Connects the window's controls to a model that runs the update procedure. Model changes come
 * back through its changed callback to Draw, slider moves go the other way, and its dismiss
 * callback closes the window. For the last step the model is given an opener that loads, creates
 * and shows the finish window by name and reports its state changes.
 */
#include "ui/windows/UpdateWindow.hpp"

#include "framework/utils/UpdateManager.hpp"
#include "platform/core/Log.hpp"
#include "platform/windows/ServiceContainer.hpp"
#include "platform/windows/UIViewLocator.hpp"

#include <algorithm>

namespace ore {

namespace {

// Opens the finish window through the view locator the start-up registered.
class LocatorFinishOpener final : public IFinishWindowOpener {
public:
    // The callback is not called when the locator is missing, the name is unknown or the load
    // yields nothing; each of these ends in an error log. Only ViewNotFoundError is caught, other
    // exceptions pass to the caller.
    void CreateAndShow(const std::string& name, std::function<void(int)> onStateChanged) override {
        auto locator = plat::ApplicationContext::GetServiceContainer().Resolve<plat::IUIViewLocator>();
        plat::Window* window = nullptr;
        try {
            if (locator) window = locator->LoadWindow(name);
        } catch (const plat::ViewNotFoundError& e) {
            plat::Log::Error("[Update] the finish window {} cannot be opened: {}", name, e.what());
            return;
        }
        if (!window) {
            plat::Log::Error("[Update] the finish window {} is not there", name);
            return;
        }
        window->Create();
        window->Show(false)->OnStateChanged(
            [report = std::move(onStateChanged)](plat::Window*, plat::WindowState state) {
                report(static_cast<int>(state));
            });
    }
};

}  // namespace

void UpdateWindow::DescribeFields(plat::FieldList<UpdateWindow>& f) {
    f.Field("progressBarSlider", &UpdateWindow::progressBarSlider)
        .Field("progressBarText", &UpdateWindow::progressBarText)
        .Field("tipText", &UpdateWindow::tipText)
        .Field("stateTipStates", &UpdateWindow::stateTipStates)
        .Field("stateTipTexts", &UpdateWindow::stateTipTexts);
}

void UpdateWindow::OnCreate(const plat::Bundle&) {
    model_ = std::make_unique<UpdateWindowModel>(std::make_shared<LocatorFinishOpener>());
    // Lists of unequal length are cut to the shorter: 5 states with 3 texts give 3 tips. For a
    // repeated state the later text wins.
    const size_t tips = std::min(stateTipStates.size(), stateTipTexts.size());
    for (size_t i = 0; i < tips; ++i)
        model_->stateTipMessages[static_cast<UpdateState>(stateTipStates[i])] = stateTipTexts[i];
    // Tips and callbacks are set before model_->OnCreate() starts the procedure, so that its first
    // changes are already drawn. The window owns the model and drops it in OnDestroy, which is why
    // capturing this is enough.
    model_->changed = [this] { Draw(); };
    model_->dismiss = [this] { Dismiss(false); };
    if (plat::Slider* slider = progressBarSlider.Get()) {
        plat::Ref<UpdateWindow> self(this);
        slider->onValueChanged
            .AddListener([self](float value) {
                if (UpdateWindow* w = self.Get(); w && w->model_) w->model_->SetSliderValue(value);
            })
            .UnregisterWhenDestroyed(*gameObject());
    }
    model_->OnCreate();
}

void UpdateWindow::Draw() {
    if (plat::Slider* slider = progressBarSlider.Get()) {
        // Set without notification: a plain set would call the slider's listener, which writes to
        // the model and could lead back here.
        slider->SetValueWithoutNotify(model_->progressBarSliderValue);
        slider->gameObject()->SetActive(model_->progressBarSliderActive);
    }
    if (plat::Label* l = progressBarText.Get()) l->SetText(model_->progressBarText);
    if (plat::Label* l = tipText.Get()) l->SetText(model_->tipText);
}

void UpdateWindow::OnDestroy() {
    // Gone before the procedure finished: it must not report to this window any more.
    if (model_ && model_->ViewModel() && !model_->IsDismissed() && UpdateManager::HasInstance())
        UpdateManager::Destroy();
    // Dropped after the test above has read it; from here on the slider's listener finds model_
    // null and does nothing.
    model_.reset();
    UIWindow::OnDestroy();
}

void RegisterUpdateWindow() {
    plat::ComponentRegistry::Register<UpdateWindow>("UpdateWindow");
}

}  // namespace ore
