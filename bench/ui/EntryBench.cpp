// From process start to the home hub's first frame, headless, inside one process: the engine, the start-up
// hooks and the first scene, the logo, the loading screen's steps (tables, services, the game scene, the
// tutorial, a login that fails at once, as without a network) and the half-second wait, until the hub has
// drawn its first frame. Process creation itself is measured by the start-up benchmark
// (BM_ProcessToLoadingView). When the package ships no game scene yet, a one-object scene stands in for it.
// Budget: 300 ms from process start to the hub.
#include "app/ContentSources.hpp"
#include "framework/startup/StartupHooks.hpp"
#include "guide/GuideComponents.hpp"
#include "platform/arch/EventBus.hpp"
#include "platform/assets/AssetPackages.hpp"
#include "platform/core/DelayedActions.hpp"
#include "platform/core/Log.hpp"
#include "platform/panels/PanelKit.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/scene/Startup.hpp"
#include "state/DictRepositories.hpp"
#include "state/NetworkServices.hpp"
#include "state/RuntimeApp.hpp"
#include "state/TutorialServices.hpp"
#include "tests/support/ScopedTempPrefs.hpp"
#include "ui/screen/GameScreens.hpp"
#include "ui/screen/LoadingView.hpp"
#include "ui/screen/ScreenComponents.hpp"

#include <benchmark/benchmark.h>

namespace {

class GameSceneOrStandIn : public plat::IDocumentSource {
public:
    std::optional<nlohmann::json> LoadDocument(std::string_view location, std::string& error) override {
        auto doc = inner.LoadDocument(location, error);
        if (!doc && location == ore::LoadingView::GameScene) {
            error.clear();
            return nlohmann::json{{"$type", "Scene"}, {"name", "Game"}, {"objects", {{{"name", "World"}}}}};
        }
        return doc;
    }
    ore::ContentDocumentSource inner;
};

void Reset() {
    plat::Startup::ResetForTests();
    plat::EventBus::ResetForTests();
    plat::PanelKit::ResetForTests();
    plat::DelayedActions::ResetForTests();
    ore::ResetStartupForTests();
    plat::AssetPackages::ResetForTests();
    ore::RuntimeApp::ResetForTests();
    ore::ResetAllReposForTests();
    ore::NetworkServices::ResetForTests();
    ore::TutorialServices::ResetForTests();
}

void BM_InProcessStartToHub(benchmark::State& state) {
    plat::Log::SetMinimumLevel(plat::LogLevel::Error);
    for (auto _ : state) {
        Reset();
        plat::ScopedTempPrefs prefs;
        {
            plat::Engine engine(std::make_unique<plat::HeadlessHost>(1080, 1920));
            plat::SceneManager::SetDocumentSource(std::make_shared<GameSceneOrStandIn>());
            ore::RegisterStartupComponents();
            ore::RegisterScreenComponents();
            ore::Lintor::RegisterGuideComponents();
            ore::RegisterStartupHooks();
            ore::GameScreens::Install();
            ore::app::InstallContentSources();
            ore::RunStartup("Scenes/Launch");
            int frames = 0;
            plat::UIPanel* hub = nullptr;
            for (; frames < 600 && !hub; ++frames) {
                engine.Step();
                hub = plat::PanelKit::FindPanel("HomeView");
            }
            if (!hub) {
                state.SkipWithError("the hub did not open");
                break;
            }
            engine.Step();  // the hub's first frame
            state.counters["frames"] = frames + 1;
        }
        plat::SceneManager::SetDocumentSource(nullptr);
    }
    Reset();
    plat::Log::SetMinimumLevel(plat::LogLevel::Info);
}
BENCHMARK(BM_InProcessStartToHub)->Unit(benchmark::kMillisecond);

}  // namespace
