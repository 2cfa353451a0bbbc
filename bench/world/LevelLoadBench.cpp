// Loading the largest shipped level as the game scene does: the level asset read into its segments, the
// model's grid reset from the layout and the saved cells (a run in progress, with miners standing on the
// first segment), and the scene grid laid out with every unit restored from its template. Budget: 20 ms (aim
// 5 ms).
#include <benchmark/benchmark.h>

#include <memory>

#include "config/Benrow.hpp"
#include "config/SheetLoader.hpp"
#include "platform/assets/AssetPackage.hpp"
#include "platform/assets/AssetPackages.hpp"
#include "platform/core/DeviceClock.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/scene/GameObject.hpp"
#include "state/ChapterHandler.hpp"
#include "state/RuntimeApp.hpp"
#include "state/SceneGridInfoComposer.hpp"
#include "state/SceneInfosHandler.hpp"
#include "state/home/HomeModel.hpp"
#include "tests/support/ScopedTempPrefs.hpp"
#include "world/LevelData.hpp"
#include "world/SceneGrid.hpp"
#include "world/WorldComponents.hpp"

namespace {

const std::string kPackage = std::string(ORE_SOURCE_DIR) + "/content/packages/DefaultPackage";

void OpenPackage(plat::Engine& engine) {
    plat::AssetPackages::ResetForTests();  // the benchmark runs more than once in the process
    auto package = plat::AssetPackages::CreatePackage("DefaultPackage");
    plat::AssetPackages::SetDefaultPackage(package);
    plat::PackageInitParameters params;
    params.playMode = plat::PlayMode::EditorSimulation;
    params.root = kPackage;
    auto init = package->Initialize(params);
    for (int i = 0; i < 10 && !init->IsDone(); ++i) engine.Step();
}

void BM_LoadLargestLevel(benchmark::State& state) {
    plat::ScopedTempPrefs prefs;
    plat::ScopedManualClock clock(1'700'000'000);
    ore::Benrow::ResetForTests();
    ore::Benrow::SetLoader(ore::DirectorySheetLoader(kPackage + "/Assets/MorvaneAssets/Packages/Sheets"));
    plat::Engine engine;
    OpenPackage(engine);
    ore::RegisterWorldComponents();

    // The level with the most cells that hold a unit.
    int lv = 0;
    size_t most = 0;
    const auto& rows = ore::ChapterHandler::Instance().GetByChapter(0);
    for (size_t i = 0; i < rows.size(); ++i) {
        size_t units = 0;
        for (const auto& [segment, cells] :
             ore::LevelData::Load(std::string(rows[i]->LevelAsset)).Layouts()) {
            for (const auto& row : cells) {
                for (const auto& cell : row) units += !cell.empty() && cell[0] != '0' && cell[0] != '-';
            }
        }
        if (units > most) most = units, lv = static_cast<int>(i);
    }
    const std::string location(rows[static_cast<size_t>(lv)]->LevelAsset);
    auto& home = ore::RuntimeApp::Instance().GetModel<ore::HomeModel>();
    home.CurrentLv.Set(lv);
    // A run in progress: the layout saved once, then miners on the free rows 3 to 6 of segment 0.
    home.ResetGridInfo(ore::LevelData::Load(location).Layouts());
    for (int r = 3; r <= 6; ++r) {
        for (int c = 0; c < 7; ++c) {
            ore::SceneInfosHandler::Instance().SetInfoAt(
                {0, r, c}, ore::SceneGridInfoComposer::ComposeCharacter(1 + c), false);
        }
    }
    plat::GameObject* gridObject = plat::GameObject::Create("SceneGrid");
    auto* grid = gridObject->AddComponent<ore::SceneGrid>();

    for (auto _ : state) {
        const ore::LevelData level = ore::LevelData::Load(location);
        home.ResetGridInfo(level.Layouts());
        home.ResetPostGridInfo();
        grid->SetUp(lv, 0)->Load(&level);
        state.PauseTiming();
        grid->Clear();
        engine.Step();  // the cleared level goes at the end of the frame
        state.ResumeTiming();
    }
    state.counters["units"] = static_cast<double>(most + 28);
    ore::RuntimeApp::ResetForTests();
    ore::Benrow::ResetForTests();
}
BENCHMARK(BM_LoadLargestLevel)->Unit(benchmark::kMillisecond);

}  // namespace
