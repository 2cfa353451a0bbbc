#pragma once
// Puts the ads and analytics behind the game state's ad services (readiness and the wrapper's rewarded-ad
// events for the home model, the rewarded placements for the screens, the analytics for the rules, screens
// and tutorial), and registers the start-up components for scene documents. Install before the first model is
// made; StartComponents puts the attribution sink, the analytics and the ad start-up on objects kept across
// scene loads (needs a running frame loop). The ad SDK stand-in reads its behaviour from "adsdk.json" in the
// data folder. Main thread only.
namespace ore {

class AdsStartup {
public:
    static void Install();
    static void StartComponents();
};

}  // namespace ore
