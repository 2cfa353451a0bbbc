/*
 * Carries the game from start-up to the home hub through a chain of asynchronous steps. OnShow
 * starts the scene load, its completion reaches OnSceneLoaded, and that sends the login, whose
 * success and error handlers both lead to EnterHome. The scene task lives in the panel's record
 * and the request in login_, so both outlast the method that started them. EnterHome then waits a
 * moment, closes this screen and opens the hub's panels.
 */
#include "ui/screen/LoadingView.hpp"

#include "config/Benrow.hpp"
#include "platform/core/DelayedActions.hpp"
#include "platform/core/Log.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/ui/Screen.hpp"
#include "state/AdsServices.hpp"
#include "state/CurrencyModel.hpp"
#include "state/TutorialServices.hpp"
#include "state/home/HomeModel.hpp"
#include "state/rules/DataFunc.hpp"
#include "state/rules/DataFuncService.hpp"
#include "state/services/CoreService.hpp"
#include "state/services/OfflineService.hpp"
#include "ui/screen/UIPopperExt.hpp"

namespace ore {

void LoadingView::OnInit(const plat::PanelDataPtr& data) {
    TakeRecord(data);
    auto& app = RuntimeApp::Instance();
    AdsServices::Analytics().Bind(&app.GetModel<HomeModel>(), &app.GetModel<CurrencyModel>());
}

void LoadingView::OnOpen(const plat::PanelDataPtr&) {
    AdsServices::Analytics().CheckLaunchSplash();
}

void LoadingView::OnShow() {
    // The start-up's own tests and tools look for this line.
    plat::Log::Info("LoadingView opened at level {}", plat::PanelLevelName(level()));
    // Comes before the screens that read a configuration table, such as OfflineEarningsView, which
    // takes its time limit from Benrow::Tables().
    Benrow::Preload();
    AdsServices::Analytics().CheckLaunchLoading();
    OfflineService::Instance().Initialize();
    CoreService::Instance().Initialize();
    Data().Handle = plat::SceneManager::LoadSceneAsync(GameScene, plat::LoadSceneMode::Single);
    // The callback finds the view through a Ref instead of capturing this. When Get() gives null,
    // dynamic_cast gives null too and the completion is dropped.
    plat::Ref<plat::UIPanel> self(this);
    Data().Handle.OnCompleted([self] {
        if (auto* view = dynamic_cast<LoadingView*>(self.Get())) view->OnSceneLoaded(view->Data().Handle);
    });
    plat::Screen::SetSleepTimeout(NeverSleep);
}

void LoadingView::OnSceneLoaded(const plat::Task<plat::Scene*>& handle) {
    // Returning from this branch means that no login is sent and EnterHome is not reached. A task
    // that carries no exception is logged as "cancelled".
    if (!handle.IsCompletedSuccessfully()) {
        std::string why = "cancelled";
        if (auto e = handle.Exception()) {
            try {
                std::rethrow_exception(e);
            } catch (const std::exception& ex) {
                why = ex.what();
            } catch (...) {
                why = "unknown error";
            }
        }
        plat::Log::Error("The game scene {} did not load ({}); the game stays on the loading screen",
                         GameScene, why);
        return;
    }
    TutorialServices::Tutorial().Start();
    // The handlers are set before Send, so a reply finds them in place however soon it comes.
    login_ = NetworkServices::NewLogin();
    login_->OnSuccess = Guarded([this](const LoginReply&) { EnterHome(); });
    login_->OnError = Guarded([this](const std::string&) { EnterHome(); });
    login_->Send();
}

void LoadingView::EnterHome() {
    if (entering_) return;
    // Set before the delay starts, not inside the delayed action, so a second call during the half
    // second schedules nothing.
    entering_ = true;
    plat::DelayedActions::Run(EnterDelay, gameObject()->GetHandle(), [this] {
        // After CloseSelf the action uses only static functions and shared services, no member of
        // this view, so the remaining steps don't depend on the panel still existing.
        CloseSelf();
        plat::PanelKit::OpenPanel("HomeView", plat::PanelLevel::View);
        plat::PanelKit::OpenPanel("UIFXView", plat::PanelLevel::Screen);
        plat::PanelKit::OpenPanel("SystemToastView", plat::PanelLevel::System);
        UIPopperExt::Instance().Initialize();
        OfflineService::Instance().SetColdStart();
        AdsServices::Analytics().CheckLaunchMainInterface();
        DataFuncService::Instance().Raise(DataFunc::Parse("Launch()"));
        TutorialServices::Tutorial().TryRestore();
        TutorialServices::Tutorial().TriggerEvent("GuideEnterGame()");
    });
}

void LoadingView::ClearUIComponents() {
    // Destroys the request together with the handlers it stores, which capture this.
    login_.reset();
    View::ClearUIComponents();
}

}  // namespace ore
