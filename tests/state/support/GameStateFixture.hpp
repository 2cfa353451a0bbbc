#pragma once
// A game state for tests: the shipped tables, a throw-away preferences store, a manual device clock and every
// process-wide piece of the state (architecture, repositories, handlers, services, event bus) fresh per test.
// Restart() drops everything in memory and keeps the store, as a restart of the program would.
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "framework/core/GT.hpp"
#include "platform/arch/EventBus.hpp"
#include "platform/core/DeviceClock.hpp"
#include "state/AdsServices.hpp"
#include "state/DictRepositories.hpp"
#include "state/PropHandler.hpp"
#include "state/RuntimeApp.hpp"
#include "state/SceneInfosHandler.hpp"
#include "state/home/HomeModel.hpp"
#include "state/rules/BonusHandler.hpp"
#include "state/rules/BuildingHandler.hpp"
#include "state/rules/CardHandler.hpp"
#include "state/rules/DataFuncService.hpp"
#include "state/rules/MineGateHandler.hpp"
#include "state/services/EffectsService.hpp"
#include "state/services/IncomeService.hpp"
#include "tests/state/support/ShippedTables.hpp"
#include "tests/support/ScopedTempPrefs.hpp"

namespace ore::test {

// 2023-11-14 22:13:20 UTC.
inline constexpr int64_t kStartTime = 1'700'000'000;

inline void ResetGameState() {
    RuntimeApp::ResetForTests();
    ResetAllReposForTests();
    PropHandler::ResetForTests();
    SceneInfosHandler::ResetForTests();
    Singleton<BonusHandler>::DestroyInstance();
    Singleton<CardHandler>::DestroyInstance();
    Singleton<MineGateHandler>::DestroyInstance();
    Singleton<BuildingHandler>::DestroyInstance();
    plat::ArchSingleton<EffectsService>::ResetForTests();
    plat::ArchSingleton<IncomeService>::ResetForTests();
    plat::ArchSingleton<ShopService>::ResetForTests();
    plat::ArchSingleton<DataFuncService>::ResetForTests();
    plat::EventBus::ResetForTests();
    GT::SetServerTimeOffset(0);
}

// The layout rows of each segment of a shipped level asset (Main_Level_0N).
inline std::vector<HomeModel::SegmentLayout> LevelLayout(int n) {
    const std::string path = std::string(ORE_SOURCE_DIR) +
                             "/content/packages/DefaultPackage/Assets/MorvaneAssets/Packages/GamePlay/Levels/"
                             "Main_Level_0" +
                             std::to_string(n) + ".asset";
    std::ifstream in(path);
    const nlohmann::json asset = nlohmann::json::parse(in);
    std::vector<HomeModel::SegmentLayout> layout;
    for (const auto& segment : asset.at("Segments")) {
        const auto rows = nlohmann::json::parse(segment.at("s_Values").get<std::string>());
        layout.emplace_back(segment.at("m_SegmentIndex").get<int32_t>(),
                            rows.get<std::vector<std::vector<std::string>>>());
    }
    return layout;
}

class GameStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseShippedTables();
        ResetGameState();
    }
    void TearDown() override { ResetGameState(); }

    // Drops everything in memory; the preferences store stays.
    void Restart() { ResetGameState(); }

    HomeModel& Home() { return RuntimeApp::Instance().GetModel<HomeModel>(); }

    // Writes the run record before the models load it.
    template <typename F>
    void SeedMain(F&& edit) {
        InGameData main = InGameRepo::Main();
        edit(main);
        InGameRepo::Instance().SetAndSave("Main", main);
        InGameRepo::ResetForTests();
    }

    // Lays out a shipped level as the world does.
    void LayOut(int n) {
        Home().ResetGridInfo(LevelLayout(n));
        Home().ResetPostGridInfo();
    }

    plat::ScopedTempPrefs prefs;
    plat::ScopedManualClock clock{kStartTime};
};

}  // namespace ore::test
