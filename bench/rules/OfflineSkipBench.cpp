// The return from a 24-hour absence on the largest shipped level: OfflineSkipCmd pays the rounds of every
// building (cannon, forge and three automated mineshafts), banks the leftovers and banks the duration for
// every standing mineral of the laid-out level. Budget: under 1 ms.
#include <benchmark/benchmark.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "config/Benrow.hpp"
#include "platform/arch/EventBus.hpp"
#include "platform/core/DeviceClock.hpp"
#include "state/DictRepositories.hpp"
#include "state/RuntimeApp.hpp"
#include "state/home/HomeModel.hpp"
#include "state/services/TimeSkipCommands.hpp"
#include "tests/support/ScopedTempPrefs.hpp"

namespace {

const std::string kPackage =
    std::string(ORE_SOURCE_DIR) + "/content/packages/DefaultPackage/Assets/MorvaneAssets/Packages";

// Builds the segment list of one level asset, in file order. Each segment's s_Values is a string
// that itself holds JSON, so it is parsed a second time into rows of cell texts. The file name
// carries a fixed zero before n, so n has to be a single digit: 6 gives Main_Level_06.asset. A
// missing key or malformed JSON throws.
std::vector<ore::HomeModel::SegmentLayout> Layout(int n) {
    std::ifstream in(kPackage + "/GamePlay/Levels/Main_Level_0" + std::to_string(n) + ".asset");
    const nlohmann::json asset = nlohmann::json::parse(in);
    std::vector<ore::HomeModel::SegmentLayout> layout;
    for (const auto& segment : asset.at("Segments")) {
        layout.emplace_back(segment.at("m_SegmentIndex").get<int32_t>(),
                            nlohmann::json::parse(segment.at("s_Values").get<std::string>())
                                .get<std::vector<std::vector<std::string>>>());
    }
    return layout;
}

void BM_OfflineSkip24h(benchmark::State& state) {
    plat::ScopedTempPrefs prefs;
    plat::ScopedManualClock clock(1'700'000'000);
    // The reset comes first because it clears the loader as well as the tables; after SetLoader it
    // would take the new loader away again.
    ore::Benrow::ResetForTests();
    ore::Benrow::SetLoader(ore::DirectorySheetLoader(kPackage + "/Sheets"));
    {
        ore::InGameData main = ore::InGameRepo::Main();
        main.CurrentLv = 5;  // Main_Level_06
        // One day is 86,400 seconds, so the stored time is 1,699,913,600 against the manual
        // clock's 1,700,000,000.
        main.OfflineTs = 1'700'000'000 - 86'400;
        ore::InGameRepo::Instance().SetAndSave("Main", main);
    }
    auto& app = ore::RuntimeApp::Instance();
    auto& home = app.GetModel<ore::HomeModel>();
    home.ResetGridInfo(Layout(6));
    for (int32_t id : home.SceneBuildings.Keys()) {
        // This is a copy, so the two flags reach the model only through the Set below.
        ore::SceneBuildingInfo info = home.SceneBuildings.At(id);
        info.IsUnlocked = true;
        info.IsAuto = true;
        home.SceneBuildings.Set(id, info);
    }
    home.ResetPostGridInfo();
    // The state is set up once, outside the loop: each command works on what the one before it
    // left behind.
    for (auto _ : state) {
        app.SendCommand(ore::OfflineSkipCmd{});
    }
    // Read before the resets below, while home still refers to the live model.
    state.counters["buildings"] = static_cast<double>(home.SceneBuildings.Count());
    state.counters["minerals"] = static_cast<double>(home.SceneMineralSkips.Count());
    ore::RuntimeApp::ResetForTests();
    ore::ResetAllReposForTests();
    plat::EventBus::ResetForTests();
}
BENCHMARK(BM_OfflineSkip24h)->Unit(benchmark::kMicrosecond);

}  // namespace
