#pragma once
// The three ad formats the game knows; their names are part of the ad wrapper's callback keys.
namespace ore {

enum class AdType { Interstitial = 0, Rewarded = 1, Banner = 2 };

inline const char* AdTypeName(AdType type) {
    switch (type) {
        case AdType::Interstitial:
            return "Interstitial";
        case AdType::Rewarded:
            return "Rewarded";
        default:
            return "Banner";
    }
}

}  // namespace ore
