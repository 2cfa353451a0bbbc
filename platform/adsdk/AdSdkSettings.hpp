#pragma once
// How the simulated ad SDK behaves, so every path of the game's ad flows can be played and tested. Read from
// a settings file (by default "adsdk.json" in the data folder; a missing file gives the defaults below);
// members by name, all optional:
//   "initSeconds"     seconds until the SDK reports it is initialised (negative: never)             0.5
//   "loadSeconds"     seconds a load takes                                                          1.0
//   "fillRate"        chance (0..1) that a load finds an ad; an unfilled load fails with 204        1.0
//   "failLoads"       the next N loads fail (code -5001)                                            0
//   "failDisplays"    the next N shows fail to display (code -23)                                   0
//   "adSeconds"       the countdown of a shown ad before it can pay and close                       5.0
//   "rewardsPerShow"  rewards granted when a rewarded countdown ends                                1
//   "focusEvents"     a shown ad takes the focus from the game (focus lost, then regained)         true
//   "seed"            the seed of the fill draws                                                    1
// It holds no SDK key or ad unit id (those are the game's settings).
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

namespace plat {

struct AdSdkSettings {
    double initSeconds = 0.5;
    double loadSeconds = 1.0;
    double fillRate = 1.0;
    int failLoads = 0;
    int failDisplays = 0;
    double adSeconds = 5.0;
    int rewardsPerShow = 1;
    bool focusEvents = true;
    uint32_t seed = 1;

    // Throws nlohmann's error for a member of the wrong type.
    static AdSdkSettings FromJson(const nlohmann::json& json);
    // The file's settings; the defaults when there is no file; the defaults and an error line when it is
    // broken.
    static AdSdkSettings LoadFile(const std::string& path);
};

}  // namespace plat
