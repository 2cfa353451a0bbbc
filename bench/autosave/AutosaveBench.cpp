// The scene autosave of a full grid: 300 cells, each holding a real item (coins and barrels on the pick-up
// layer), found by the grid's probes, asked for their records, written into the saved grid and persisted,
// then committed to the store (one SQLite transaction) as the end of the frame does. Budget: 1 ms (aim 0.5
// ms).
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "config/Benrow.hpp"
#include "config/SheetLoader.hpp"
#include "platform/core/DeviceClock.hpp"
#include "platform/physics/SphereCollider.hpp"
#include "platform/prefs/Prefs.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Transform.hpp"
#include "state/DictRepositories.hpp"
#include "state/RuntimeApp.hpp"
#include "state/SceneInfosHandler.hpp"
#include "state/home/HomeModel.hpp"
#include "tests/support/ScopedTempPrefs.hpp"
#include "world/LevelData.hpp"
#include "world/SceneGrid.hpp"
#include "world/SceneSaver.hpp"
#include "world/WorldComponents.hpp"
#include "world/WorldLayers.hpp"
#include "world/pickups/Barrel.hpp"
#include "world/pickups/DropCoin.hpp"

namespace {

const std::string kPackage = std::string(ORE_SOURCE_DIR) + "/content/packages/DefaultPackage";
// 60 rows of 5 columns make the 300 cells.
constexpr int kRows = 60, kColumns = 5;

// Builds a level of one segment in which every cell reads "0,0", so the items come from the
// benchmark itself. s_Values holds the rows as JSON text inside the JSON object, hence the inner
// dump().
ore::LevelData FullLevel() {
    std::vector<std::vector<std::string>> rows(kRows, std::vector<std::string>(kColumns, "0,0"));
    nlohmann::json segment = {{"m_SegmentIndex", 0},
                              {"s_Values", nlohmann::json(rows).dump()},
                              {"m_Dist", {{"x", 1}, {"y", 1}}},
                              {"m_Template", ""},
                              {"m_Offset", 0},
                              {"m_BlockOffset", 0},
                              {"m_CameraZOffset", -2.5},
                              {"m_InitGrids", false}};
    return ore::LevelData::FromJson({{"$type", "LevelData"},
                                     {"Segments", {segment}},
                                     {"HasCustomBounds", false},
                                     {"Bounds", {{"x", -2.5}, {"y", 3}}}},
                                    "bench");
}

// The benchmark function runs more than once in the process: every run starts from an empty store.
void ResetState() {
    ore::RuntimeApp::ResetForTests();
    ore::SceneInfosHandler::DestroyInstance();
    ore::SceneGridRepo::ResetForTests();
}

void BM_AutosaveFullGrid(benchmark::State& state) {
    // Declared first and so destroyed last: the temporary store outlives the engine and the state
    // that is reset at the end.
    plat::ScopedTempPrefs prefs;
    ResetState();
    plat::ScopedManualClock clock(1'700'000'000);
    ore::Benrow::ResetForTests();
    // Reads the sheets straight from the source tree's package folder, so no resource loader has
    // to be started.
    ore::Benrow::SetLoader(ore::DirectorySheetLoader(kPackage + "/Assets/MorvaneAssets/Packages/Sheets"));
    plat::Engine engine;
    ore::RegisterWorldComponents();
    auto& home = ore::RuntimeApp::Instance().GetModel<ore::HomeModel>();
    const ore::LevelData level = FullLevel();
    home.CurrentLv.Set(0);
    // The home model gets its layout from the same level that the scene grid loads below, so both
    // describe the same cells.
    home.ResetGridInfo(level.Layouts());
    home.ResetPostGridInfo();
    auto* grid = plat::GameObject::Create("SceneGrid")->AddComponent<ore::SceneGrid>();
    grid->SetUp(0, 0)->Load(&level);
    plat::Transform* pickups = grid->FindNodeBySegment(ore::SceneGrid::SegmentNode::PickUps, 0);
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            const glm::ivec3 cell{0, r, c};
            plat::GameObject* g = plat::GameObject::Create("Item");
            g->transform()->SetParent(pickups);
            // Puts the item at the grid's own position for this cell; with the pick-up layer and
            // the collider, this is what the grid's probes need to find it.
            g->transform()->SetPosition(grid->FindSegmentGridPos(cell));
            g->SetLayer(ore::WorldLayers::PickUps);
            g->AddComponent<plat::SphereCollider>()->SetRadius(0.3f);
            // Odd r + c gives a barrel, even a coin: (0,0) is a coin and (0,1) a barrel, 150 of
            // each in total. The cast is needed because the two pointer types have no common type
            // for the conditional operator.
            ore::BasePickUpUnit* item =
                (r + c) % 2 ? static_cast<ore::BasePickUpUnit*>(g->AddComponent<ore::Barrel>())
                            : g->AddComponent<ore::DropCoin>();
            // Key, unit type and resource type follow the same parity as the component, so each
            // record describes the item that is really there. All of it is set before Initialize.
            item->SetKey((r + c) % 2 ? "Barrel_Green_1x1" : "DropCoin_1x1")
                ->SetUnitType((r + c) % 2 ? ore::LevelUnitType::Capsule : ore::LevelUnitType::Coin)
                ->SetResourceType((r + c) % 2 ? ore::LevelUnitType::Zombie : ore::LevelUnitType::Coin, 0)
                ->SetNum("1.234567M")
                ->SetCoords(cell);
            item->Initialize(nullptr);
        }
    }
    auto* saver = plat::GameObject::Create("SceneSaver")->AddComponent<ore::SceneSaver>();
    saver->UseService(grid);
    // One frame and one commit run before timing starts, which keeps first-frame work and the
    // set-up's own writes out of the measurement.
    engine.Step();
    plat::Prefs::Save();
    for (auto _ : state) {
        // A timed pass is the forced save of the whole grid plus the commit that stores it.
        saver->ForceSave();
        plat::Prefs::Save();
    }
    // Guards against a fast but meaningless result: unless the model holds exactly 300 saved
    // cells, the run is reported as an error.
    if (home.SceneGrids.Count() != kRows * kColumns) state.SkipWithError("not every cell was saved");
    // Counts cells, not saves, so 10 iterations report 3000 items. The cast comes first to keep
    // the product in 64 bits.
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kRows * kColumns);
    ResetState();
}
BENCHMARK(BM_AutosaveFullGrid)->Unit(benchmark::kMicrosecond);

}  // namespace
