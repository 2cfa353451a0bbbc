// Loading a dictionary repository from the store: SceneGridRepo with N cells read back at start (the stored
// text parsed and every record built). The load must grow linearly with N (200,000 cells included).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/prefs/Prefs.hpp"
#include "state/DictRepositories.hpp"
#include "state/SceneGridInfoComposer.hpp"
#include "tests/support/ScopedTempPrefs.hpp"

namespace {

std::string GridText(int cells) {
    ore::SceneGridRepo::Map map;
    map.reserve(static_cast<size_t>(cells));
    for (int i = 0; i < cells; ++i) {
        const glm::ivec3 c{i / 1000, (i % 1000) / 7, i % 7};
        map.emplace_back(std::to_string(c.x) + "_" + std::to_string(c.y) + "," + std::to_string(c.z),
                         ore::SceneGridInfoComposer::ComposeMineral(
                             "Stone_01", 201, i, ore::LevelUnitType::MineStone, 123456789, false, c));
    }
    return ore::SceneGridRepo::Instance().Serialize(map);
}

void BM_LoadSceneGrid(benchmark::State& state) {
    plat::ScopedTempPrefs prefs;
    const int cells = static_cast<int>(state.range(0));
    const std::string text = GridText(cells);
    plat::Prefs::SetString("SceneGridRepo", text);
    for (auto _ : state) {
        ore::SceneGridRepo::ResetForTests();
        benchmark::DoNotOptimize(ore::SceneGridRepo::Instance().Count());
    }
    if (ore::SceneGridRepo::Instance().Count() != cells) state.SkipWithError("not every cell was read back");
    ore::SceneGridRepo::ResetForTests();
    state.SetComplexityN(cells);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_LoadSceneGrid)
    ->Arg(2'000)
    ->Arg(20'000)
    ->Arg(200'000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

}  // namespace
