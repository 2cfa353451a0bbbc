// One frame of the largest shipped level while it is dug: every free cell of every segment holds a miner (the
// current segment is the last, so all of them count), every ore and stone has miners around it, and the
// minerals hold out for the whole run. The frame is the engine's headless step (no drawing): the miners'
// turns and searches, the minerals' fifth-frame ticks and passes, the animators and the end-of-frame commit.
// Budget: 1 ms.
#include <benchmark/benchmark.h>

#include <memory>

#include "config/Benrow.hpp"
#include "config/SheetLoader.hpp"
#include "framework/startup/ResourceLoader.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/anim/AnimatorController.hpp"
#include "platform/arch/EventBus.hpp"
#include "platform/assets/AssetPackage.hpp"
#include "platform/assets/AssetPackages.hpp"
#include "platform/core/DeviceClock.hpp"
#include "platform/core/Random.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/scene/GameObject.hpp"
#include "state/ChapterHandler.hpp"
#include "state/Messages.hpp"
#include "state/RuntimeApp.hpp"
#include "state/SceneGridInfoComposer.hpp"
#include "state/TypeHandler.hpp"
#include "state/home/HomeModel.hpp"
#include "tests/support/ScopedTempPrefs.hpp"
#include "world/LevelData.hpp"
#include "world/SceneGrid.hpp"
#include "world/UnitTemplates.hpp"
#include "world/WorldComponents.hpp"
#include "world/units/BaseMinerUnit.hpp"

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

void BM_DigFrameOfTheLargestLevel(benchmark::State& state) {
    plat::ScopedTempPrefs prefs;
    plat::ScopedManualClock clock(1'700'000'000);
    ore::Benrow::ResetForTests();
    ore::Benrow::SetLoader(ore::DirectorySheetLoader(kPackage + "/Assets/MorvaneAssets/Packages/Sheets"));
    plat::Random::Seed(7);
    plat::Engine engine;
    OpenPackage(engine);
    ore::RegisterWorldComponents();
    plat::Animator::SetControllerResolver(
        [](const std::string& location) -> std::shared_ptr<const plat::AnimatorController> {
            plat::AssetPtr asset = ore::ResourceLoader::LoadAny(ore::UnitTemplates::Package, location);
            return asset && asset->HasJson() ? plat::AnimatorController::FromJson(asset->Json(), location)
                                             : nullptr;
        });

    // The level with the most cells.
    int lv = 0;
    size_t most = 0;
    const auto& rows = ore::ChapterHandler::Instance().GetByChapter(0);
    for (size_t i = 0; i < rows.size(); ++i) {
        size_t cells = 0;
        for (const auto& [segment, layout] :
             ore::LevelData::Load(std::string(rows[i]->LevelAsset)).Layouts()) {
            for (const auto& row : layout) cells += row.size();
        }
        if (cells > most) most = cells, lv = static_cast<int>(i);
    }
    const ore::LevelData level = ore::LevelData::Load(std::string(rows[static_cast<size_t>(lv)]->LevelAsset));
    const int lastSegment = static_cast<int>(level.Segments.size()) - 1;
    auto& home = ore::RuntimeApp::Instance().GetModel<ore::HomeModel>();
    home.CurrentLv.Set(lv);
    home.ResetGridInfo(level.Layouts());
    // Miners of mixed levels on every free cell; minerals that outlast the run.
    int miners = 0, minerals = 0;
    for (const auto& [c, info] : home.SceneGrids) {
        if (!info) {
            home.SceneGrids.Set(c, ore::SceneGridInfoComposer::ComposeCharacter(1 + (c.y + c.z) % 11));
            ++miners;
        } else if (info->UType == ore::LevelUnitType::MineStone ||
                   info->UType == ore::LevelUnitType::MineshaftStone) {
            info->HP = int64_t{1} << 50;
            ++minerals;
        }
    }
    plat::GameObject* gridObject = plat::GameObject::Create("SceneGrid");
    auto* grid = gridObject->AddComponent<ore::SceneGrid>();
    grid->minerLayers = 1 << 8;
    grid->SetUp(lv, lastSegment)->Load(&level);
    plat::EventBus::Send(ore::Messages::NextMineLoadedMsg{});
    for (int i = 0; i < 120; ++i) engine.Step();  // every miner has searched, turned and attached

    int digging = 0;
    miners = 0;
    for (auto* m : gridObject->GetComponentsInChildren<ore::BaseMinerUnit>()) {
        ++miners;
        digging += m->State() == ore::BaseMinerUnit::States::Mining;
    }
    for (auto _ : state) engine.Step();
    state.counters["miners"] = miners;
    state.counters["digging"] = digging;
    state.counters["minerals"] = minerals;
    plat::Animator::SetControllerResolver(nullptr);
}
BENCHMARK(BM_DigFrameOfTheLargestLevel)->Unit(benchmark::kMicrosecond);

}  // namespace
