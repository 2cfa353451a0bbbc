#pragma once
// LoadingView: the screen between the start-up and the home hub. Logo opens it by name at level System; it is
// opened once per process and closes itself when the game is entered.
//
// OnInit binds the analytics to the home and currency models; OnOpen reports the splash end. OnShow, in
// order: builds every configuration table (Benrow::Preload), reports the loading event, starts the offline
// and core services, starts loading the game scene (GameScene, replacing the current scene) and keeps its
// handle in the record, and keeps the screen awake for the rest of the process. When the scene has loaded
// (OnSceneLoaded): the tutorial starts with its configuration and the login is sent; success and failure
// alike call EnterHome, so a player without a network enters the same game. A scene that failed to load is
// logged and the game stays here: entering a hub over no world would leave nothing to play. EnterHome runs,
// 0.5 s later and only while this screen lives: close this screen; open "HomeView" (View), "UIFXView"
// (Screen) and "SystemToastView" (System) by name; arm the popup queue; mark the cold start; report the
// main-interface event; raise the progress event "Launch()"; restore the tutorial and fire its trigger
// "GuideEnterGame()". The game scene runs its own controller; this screen does not drive it. Main thread
// only.
#include "platform/core/Task.hpp"
#include "platform/scene/Scene.hpp"
#include "state/NetworkServices.hpp"
#include "ui/screen/View.hpp"

#include <memory>

namespace ore {

struct LoadingViewData : plat::PanelData {
    plat::Task<plat::Scene*> Handle;
};

class LoadingView : public View<LoadingViewData> {
public:
    static constexpr const char* Name = "LoadingView";
    static constexpr const char* GameScene = "Assets/MorvaneAssets/Packages/Scenes/Game";
    static constexpr float EnterDelay = 0.5f;
    // The device's screen sleep time-out while the game runs (never sleep).
    static constexpr int NeverSleep = -1;

    void OnInit(const plat::PanelDataPtr& data) override;
    void OnOpen(const plat::PanelDataPtr& data) override;
    void OnShow() override;
    void OnHide() override {}
    void OnClose() override {}

    void OnSceneLoaded(const plat::Task<plat::Scene*>& handle);
    void EnterHome();

    void ClearUIComponents() override;

private:
    std::unique_ptr<ILoginRequest> login_;
    bool entering_ = false;
};

}  // namespace ore
