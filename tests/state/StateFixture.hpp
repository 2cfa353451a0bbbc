#pragma once
// A test bed for the saved state: a throw-away preferences store, a repository clock the test steps by hand,
// a manual device clock, fixed application facts and the shipped design tables. Restart() drops every
// repository and reopens the store, as a new start of the program over the same file would.
#include <gtest/gtest.h>

#include <string>

#include "config/Benrow.hpp"
#include "config/SheetLoader.hpp"
#include "framework/core/GT.hpp"
#include "platform/arch/EventBus.hpp"
#include "platform/core/DeviceClock.hpp"
#include "platform/core/FrameHooks.hpp"
#include "platform/prefs/Prefs.hpp"
#include "state/AdsServices.hpp"
#include "state/AppFacts.hpp"
#include "state/ChapterHandler.hpp"
#include "state/DictRepositories.hpp"
#include "state/DrawRewardsHandler.hpp"
#include "state/GoodsHandler.hpp"
#include "state/GuideHandler.hpp"
#include "state/NetworkServices.hpp"
#include "state/PropHandler.hpp"
#include "state/RepoBase.hpp"
#include "state/RepoClock.hpp"
#include "state/RuntimeApp.hpp"
#include "state/SceneInfosHandler.hpp"
#include "state/TutorialServices.hpp"
#include "tests/support/ScopedTempPrefs.hpp"

namespace ore::test {

inline std::string ShippedSheets() {
    return std::string(ORE_SOURCE_DIR) +
           "/content/packages/DefaultPackage/Assets/MorvaneAssets/Packages/Sheets";
}

inline void ResetStateSingletons() {
    RuntimeApp::ResetForTests();
    ResetAllReposForTests();
    SceneInfosHandler::ResetForTests();
    PropHandler::ResetForTests();
    GoodsHandler::ResetForTests();
    GuideHandler::ResetForTests();
    ChapterHandler::ResetForTests();
    DrawRewardsHandler::ResetForTests();
    TutorialServices::ResetForTests();
    NetworkServices::ResetForTests();
    AdsServices::ResetForTests();
    plat::EventBus::ResetForTests();
}

class StateTest : public ::testing::Test {
protected:
    static constexpr int64_t kStart = 1'700'000'000;

    void SetUp() override {
        ResetStateSingletons();
        RepoBase::ResetForTests();
        Benrow::ResetForTests();
        Benrow::SetLoader(DirectorySheetLoader(ShippedSheets()));
        RepoClock::Set([this] { return now; });
        AppFacts::Set(AppFactsSource{[] { return std::string("orefall.test"); }, [this] { return version; },
                                     [] { return std::string("device-1"); },
                                     [] { return std::string("English"); }, [] { return 12.5f; },
                                     [] { return std::string("0f8fad5b-d9cb-469f-a165-70867728950e"); }});
        GT::SetServerTimeOffset(0);
    }
    void TearDown() override {
        ResetStateSingletons();
        RepoBase::ResetForTests();
        RepoClock::ResetForTests();
        AppFacts::ResetForTests();
        Benrow::ResetForTests();
        GT::SetServerTimeOffset(0);
    }

    // A new start of the program over the same store file.
    void Restart() {
        ResetStateSingletons();
        prefs.Reopen();
    }
    // The text committed or pending under a key.
    static std::string Stored(const std::string& key) { return plat::Prefs::GetString(key); }

    plat::ScopedTempPrefs prefs;
    plat::ScopedManualClock clock{kStart};
    float now = 0.0f;
    std::string version = "1.2.0";
};

}  // namespace ore::test
