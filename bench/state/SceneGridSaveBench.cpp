// Saving a full level's grid: SceneGridRepo with 300 cells serialised, written to the preferences store and
// committed (one SQLite transaction), as the scene autosave does every 10 s.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/prefs/Prefs.hpp"
#include "state/DictRepositories.hpp"
#include "state/SceneGridInfoComposer.hpp"
#include "state/SceneInfosHandler.hpp"
#include "tests/support/ScopedTempPrefs.hpp"

namespace {

// Fills 300 different cells in turn with a mineral, a pick-up and a building, 100 of each, so that
// the saved text mixes all three kinds of record.
void FillGrid() {
    auto& cells = ore::SceneInfosHandler::Instance();
    for (int i = 0; i < 300; ++i) {
        // Lays i out as segments of 70 cells, ten rows of seven: i = 299 becomes {4, 2, 5}.
        // Because 70 is a multiple of 7, i % 7 is also the column within the segment, and no two
        // values of i share a cell.
        const glm::ivec3 c{i / 70, (i % 70) / 7, i % 7};
        std::shared_ptr<ore::SceneGridInfo> info;
        switch (i % 3) {
            case 0:
                info = ore::SceneGridInfoComposer::ComposeMineral(
                    "Stone_01", 201, i, ore::LevelUnitType::MineStone, 123456789, false, c);
                break;
            case 1:
                info = ore::SceneGridInfoComposer::ComposePickUps(
                    "Coin_01", "Coin", 0, ore::LevelUnitType::Coin, ore::LevelUnitType::Coin, 0, "1.234567M",
                    false, c);
                break;
            default:
                info = ore::SceneGridInfoComposer::ComposeBuilding("Foundry_01", 12,
                                                                   ore::LevelUnitType::Foundry, c, i);
                break;
        }
        cells.SetInfoAt(c, info, false);
    }
}

void BM_SaveSceneGrid300(benchmark::State& state) {
    plat::ScopedTempPrefs prefs;
    FillGrid();
    auto& cells = ore::SceneInfosHandler::Instance();
    int hp = 0;
    for (auto _ : state) {
        // FillGrid put a mineral here at i = 0, so the cell is filled; the change goes through the
        // returned pointer into the stored record.
        cells.GetInfoAt({0, 0, 0})->HP = ++hp;  // a change per save, as in play
        // SaveInfo has to come before the commit, which would otherwise write the grid without
        // this round's HP.
        cells.SaveInfo();
        plat::Prefs::Save();
    }
    // Both singletons outlive this function, and the library may call it several times; dropping
    // them keeps one run's grid out of the next.
    ore::SceneInfosHandler::DestroyInstance();
    ore::SceneGridRepo::ResetForTests();
}
BENCHMARK(BM_SaveSceneGrid300)->Unit(benchmark::kMicrosecond);

}  // namespace
