// Opening a screen from its template and closing it again (the object removed at the end of the frame), over
// the built DefaultPackage: the confirmation tip and the not-enough-gems notice, the heaviest screens of the
// core set (frame, header, labels, buttons; every image resolving its sprite), and the store over a fresh
// game state (its currency bar, the special offers and the four sections with their cells from the package).
#include "config/Benrow.hpp"
#include "framework/startup/PackagePanelLoaderPool.hpp"
#include "framework/startup/StartupHooks.hpp"
#include "platform/assets/AssetPackages.hpp"
#include "platform/core/Log.hpp"
#include "platform/panels/PanelKit.hpp"
#include "platform/panels/PanelRoot.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/CanvasScaler.hpp"
#include "platform/ui/GraphicRaycaster.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/PackageSprites.hpp"
#include "tests/support/ScopedTempPrefs.hpp"
#include "ui/screen/ScreenComponents.hpp"
#include "ui/screen/ShopListViewData.hpp"
#include "ui/screen/TipViews.hpp"
#include "ui/shop/ShopListView.hpp"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

struct World {
    plat::ScopedTempPrefs prefs;  // the store reads and keeps the player's offers
    plat::Engine engine{std::make_unique<plat::HeadlessHost>(1080, 1920)};
    World() {
        const auto dir = std::filesystem::path(ORE_BINARY_DIR) / "content/packages/DefaultPackage";
        ore::Benrow::SetLoader(ore::DirectorySheetLoader(dir / "Assets/MorvaneAssets/Packages/Sheets"));
        ore::Benrow::Load();
        auto package = plat::AssetPackages::CreatePackage("DefaultPackage");
        plat::PackageInitParameters params;
        params.playMode = plat::PlayMode::Offline;
        params.root = dir;
        auto init = package->Initialize(params);
        while (!init->IsDone()) plat::AssetPackages::Update();
        if (!init->Succeeded()) throw std::runtime_error(init->Error());
        plat::AssetPackages::SetDefaultPackage(package);
        ore::RegisterStartupComponents();
        ore::RegisterScreenComponents();
        ore::PackagePanelLoaderPool::InitializeLoader(package);
        plat::Image::SetSpriteResolver(plat::PackageSpriteResolver(package));
        plat::GameObject* g = plat::GameObject::CreateUI("UICanvas");
        auto* root = g->AddComponent<plat::PanelRoot>();
        root->canvas = g->AddComponent<plat::Canvas>();
        root->canvasScaler = g->AddComponent<plat::CanvasScaler>();
        g->AddComponent<plat::GraphicRaycaster>();
        for (int i = 0; i < plat::kPanelLevelCount; ++i) {
            plat::GameObject* layer = plat::GameObject::CreateUI(std::string(plat::kPanelLevelNames[i]), g);
            layer->AddComponent<plat::CanvasGroup>();
            root->SetLevelParent(static_cast<plat::PanelLevel>(i), layer->rectTransform());
        }
    }
};

World& TheWorld() {
    static World world;
    return world;
}

template <typename TView>
void OpenAndClose(benchmark::State& state) {
    plat::Log::SetMinimumLevel(plat::LogLevel::Warning);
    World& world = TheWorld();
    for (auto _ : state) {
        auto* view = plat::PanelKit::OpenPanel<TView>(plat::PanelLevel::System);
        benchmark::DoNotOptimize(view);
        plat::PanelKit::ClosePanel<TView>();
        world.engine.Step();  // the closed screen's objects go at the end of the frame
    }
}

// The store as the hub's button opens it: five new empty lists, filled on opening.
void OpenAndCloseStore(benchmark::State& state) {
    plat::Log::SetMinimumLevel(plat::LogLevel::Warning);
    World& world = TheWorld();
    for (auto _ : state) {
        auto* store = plat::PanelKit::OpenPanel<ore::ShopListView>(plat::PanelLevel::View,
                                                                   std::make_shared<ore::ShopListViewData>());
        if (!store) {
            state.SkipWithError("the store did not open");
            break;
        }
        benchmark::DoNotOptimize(store);
        plat::PanelKit::ClosePanel<ore::ShopListView>();
        world.engine.Step();
    }
}

BENCHMARK(OpenAndCloseStore)->Name("OpenCloseScreen/ShopListView")->Unit(benchmark::kMicrosecond);
BENCHMARK(OpenAndClose<ore::ConfirmTipsView>)
    ->Name("OpenCloseScreen/ConfirmTipsView")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(OpenAndClose<ore::NotEnoughGemsView>)
    ->Name("OpenCloseScreen/NotEnoughGemsView")
    ->Unit(benchmark::kMicrosecond);

}  // namespace
