// A production round and a gold upgrade of every coin building of the last shipped level (the forge and its
// three mineshafts, built where their stones stand, automated so that every round pays): each building's tick
// that completes its round (the production computed afresh, the coins paid) and an upgrade click that buys
// the levels up to the rank point (the plan, the command, the display redrawn by the gold's change). Each
// iteration first puts the buildings back at level 4 with gold to spare (every gold change redraws every
// building's upgrade display). Budget: 250 us; a round comes every few seconds.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "config/Benrow.hpp"
#include "config/SheetLoader.hpp"
#include "framework/core/Updatable.hpp"
#include "platform/assets/AssetPackage.hpp"
#include "platform/assets/AssetPackages.hpp"
#include "platform/core/DeviceClock.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/scene/GameObject.hpp"
#include "state/ChapterHandler.hpp"
#include "state/CurrencyModel.hpp"
#include "state/RuntimeApp.hpp"
#include "state/commands/BuildingCommands.hpp"
#include "state/home/HomeModel.hpp"
#include "state/rules/DataFuncService.hpp"
#include "tests/support/ScopedTempPrefs.hpp"
#include "world/LevelData.hpp"
#include "world/SceneGrid.hpp"
#include "world/WorldComponents.hpp"
#include "world/buildings/BaseForge.hpp"
#include "world/buildings/BaseMineshaft.hpp"

namespace {

// The built package: its atlases hold the buildings' product icons.
const std::string kPackage = std::string(ORE_BINARY_DIR) + "/content/packages/DefaultPackage";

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

void BM_RoundAndUpgradeOfEveryBuilding(benchmark::State& state) {
    plat::ScopedTempPrefs prefs;
    plat::ScopedManualClock clock(1'700'000'000);
    ore::Benrow::ResetForTests();
    ore::Benrow::SetLoader(ore::DirectorySheetLoader(kPackage + "/Assets/MorvaneAssets/Packages/Sheets"));
    plat::Engine engine;
    OpenPackage(engine);
    ore::RegisterWorldComponents();

    const auto& rows = ore::ChapterHandler::Instance().GetByChapter(0);
    const int lv = static_cast<int>(rows.size()) - 1;
    const ore::LevelData level = ore::LevelData::Load(std::string(rows.back()->LevelAsset));
    auto& app = ore::RuntimeApp::Instance();
    auto& home = app.GetModel<ore::HomeModel>();
    auto& gold = app.GetModel<ore::CurrencyModel>().GoldCoins();
    home.CurrentLv.Set(lv);
    home.ResetGridInfo(level.Layouts());
    home.ResetOtherInfo();
    home.ResetPostGridInfo();
    plat::GameObject* gridObject = plat::GameObject::Create("SceneGrid");
    auto* grid = gridObject->AddComponent<ore::SceneGrid>();
    grid->SetUp(lv, 0)->Load(&level);

    // The shafts where the stones stand, as the stones' ends build them.
    std::vector<std::pair<glm::ivec3, std::string>> stones;
    for (const auto& [c, info] : home.SceneGrids)
        if (info && info->UType == ore::LevelUnitType::MineshaftStone)
            stones.emplace_back(
                c, info->SKey.value_or("") == "MineshaftStoneL_3x3" ? "MineshaftL_3x3" : "MineshaftR_3x3");
    for (const auto& [c, key] : stones) {
        const int32_t id = home.SceneGrids.At(c)->SId;
        ore::BuildingSetUpCmd cmd;
        cmd.UnitId = id;
        cmd.UnitSubId = ore::Benrow::Tables()->TbLevelUnit()->Get(lv + 1)->Unit(id).UnitSubId;
        cmd.UnitType = ore::LevelUnitType::Mineshaft;
        cmd.Key = key;
        cmd.Coords = c;
        app.SendCommand(cmd);
    }
    engine.Step();  // every building starts
    // A shaft's rank-up raises this progress event; something listens in the game (else each one logs).
    ore::DataFuncService::Instance().AddListener("LevelMineshafts", "", [](ore::FuncContext&) {});

    std::vector<ore::BaseForge*> forges = plat::GameObject::FindObjectsOfType<ore::BaseForge>();
    std::vector<ore::BaseMineshaft*> shafts = plat::GameObject::FindObjectsOfType<ore::BaseMineshaft>();
    for (auto* f : forges) f->GetComponent<ore::Updatable>()->Pause();
    for (auto* s : shafts) {
        s->GetComponent<ore::Updatable>()->Pause();
        s->OnCardMounted();  // automated: every round pays at once
    }
    std::vector<int32_t> ids;
    for (const auto& [id, info] : home.SceneBuildings) ids.push_back(id);
    auto reset = [&] {
        for (int32_t id : ids) {
            ore::SceneBuildingInfo info = home.SceneBuildings.At(id);
            info.UnitLv = 4;
            info.UnitRank = 0;
            home.SceneBuildings.Set(id, info);
        }
        gold.Set(ore::BNumber(1e12));
    };
    for (auto _ : state) {
        reset();
        for (auto* f : forges) {
            f->OnUpdate(f->Production().RoundDuration);
            f->OnBtnUpgradeClick();
        }
        for (auto* s : shafts) {
            s->OnUpdate(s->Production().RoundDuration);
            s->OnBtnUpgradeClick();
        }
    }
    state.counters["forges"] = static_cast<double>(forges.size());
    state.counters["shafts"] = static_cast<double>(shafts.size());
    state.counters["levelAfter"] = home.SceneBuildings.At(ids.back()).UnitLv;
}
BENCHMARK(BM_RoundAndUpgradeOfEveryBuilding)->Unit(benchmark::kMicrosecond);

}  // namespace
