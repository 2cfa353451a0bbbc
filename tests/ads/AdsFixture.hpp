#pragma once
// A test bed for the ads and analytics: the saved state of StateTest, a headless frame loop, a throw-away
// data folder holding the ad and attribution settings files (keys, unit ids and token are test values), the
// shipped built-in settings, and readers of the analytics and attribution event files.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ads/AdMediationWrapper.hpp"
#include "ads/AdUnitIds.hpp"
#include "ads/AdsStartup.hpp"
#include "ads/AttributionComposeObject.hpp"
#include "ads/AttributionTrackInit.hpp"
#include "ads/RuntimeAnalytics.hpp"
#include "platform/adsdk/AdSdk.hpp"
#include "platform/assets/Resources.hpp"
#include "platform/attribution/AttributionSdk.hpp"
#include "platform/core/AppPaths.hpp"
#include "platform/core/DelayedActions.hpp"
#include "platform/core/Log.hpp"
#include "platform/scene/Engine.hpp"
#include "state/CommonRepo.hpp"
#include "state/services/OfflineService.hpp"
#include "tests/state/StateFixture.hpp"

namespace ore::test {

class AdsTest : public StateTest {
protected:
    void SetUp() override {
        StateTest::SetUp();
        data = std::filesystem::temp_directory_path() /
               ("orefall-ads-" + std::to_string(::getpid()) + "-" + std::to_string(++counter_));
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        plat::AppPaths::SetDataFolder(data.string());
        Write("ads.json", {{"androidSdkKey", "sim-key"},
                           {"androidInterstitialAdUnitId", "sim-int"},
                           {"androidRewardedAdUnitId", "sim-rv"},
                           {"androidBannerAdUnitId", "sim-banner"}});
        Write("attribution.json", {{"appToken", "sim-token-1234"}});
        plat::Resources::SetRoot(std::filesystem::path(ORE_SOURCE_DIR) / "content/resources");
        ResetAds();
        engine = std::make_unique<plat::Engine>();
        AdsStartup::Install();
    }
    void TearDown() override {
        engine.reset();
        ResetAds();
        OfflineService::ResetForTests();
        plat::Resources::ResetForTests();
        plat::AppPaths::SetDataFolder("");
        std::filesystem::remove_all(data);
        StateTest::TearDown();
    }
    static void ResetAds() {
        plat::AdSdk::ResetForTests();
        plat::AttributionSdk::ResetForTests();
        AdMediationConfigUtil::SetConfig(nullptr);
        AttributionComposeObject::SetAnalyticsFile("");
        AdMediationWrapper::SetEnableDebug(true);
        AdMediationWrapper::SetCreatedHook({});
    }

    void Write(const std::string& name, const nlohmann::json& json) {
        std::ofstream(data / name) << json.dump();
    }
    // Starts the attribution sink, the analytics and the ad system, and runs the frames of `seconds`.
    void StartAds(plat::AdSdkSettings settings = {}, double seconds = 2.0) {
        plat::AdSdk::Configure(settings);
        AdsStartup::StartComponents();
        engine->StepSeconds(seconds);
    }

    std::vector<nlohmann::json> Lines(const std::string& name) const {
        std::vector<nlohmann::json> out;
        std::ifstream in(data / name);
        for (std::string line; std::getline(in, line);)
            if (!line.empty()) out.push_back(nlohmann::json::parse(line));
        return out;
    }
    // The analytics events written so far: "name" or "name:Param=Value".
    std::vector<nlohmann::json> Events() const { return Lines("analytics.jsonl"); }
    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (const auto& e : Events()) names.push_back(e["event"]);
        return names;
    }
    void ClearEvents() { std::filesystem::remove(data / "analytics.jsonl"); }

    std::unique_ptr<plat::Engine> engine;
    std::filesystem::path data;

private:
    static inline int counter_ = 0;
};

}  // namespace ore::test
