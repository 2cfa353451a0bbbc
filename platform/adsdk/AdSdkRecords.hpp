#pragma once
// The ad SDK's own records of an ad, an error, a reward and the mediation waterfall, as its callbacks hand
// them out. Plain values; the game copies them into records of its own.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace plat {

struct AdSdkErrorInfo {
    int code = 0;
    std::string message;
};

struct AdSdkMediatedNetwork {
    std::string name;
    std::string adapterClassName;
    std::string adapterVersion;
    std::string sdkVersion;
    int initializationStatus = 0;
};

struct AdSdkNetworkResponse {
    int adLoadState = 0;
    std::optional<AdSdkMediatedNetwork> mediatedNetwork;
    std::map<std::string, std::string> credentials;
    bool isBidding = false;
    int64_t latencyMillis = 0;
    std::optional<AdSdkErrorInfo> error;
};

struct AdSdkWaterfall {
    std::string name;
    std::string testName;
    std::vector<AdSdkNetworkResponse> networkResponses;
    int64_t latencyMillis = 0;
};

struct AdSdkInfo {
    std::string adUnitId;
    std::string adFormat;  // "INTER", "REWARDED" or "BANNER"
    std::string networkName;
    std::string networkPlacement;
    std::string placement;
    std::string creativeId;
    double revenue = 0;
    std::string revenuePrecision;
    std::optional<AdSdkWaterfall> waterfall;
    int64_t latencyMillis = 0;
    std::string dspName;
};

struct AdSdkError {
    int code = 0;
    std::string message;
    int mediatedNetworkErrorCode = 0;
    std::string mediatedNetworkErrorMessage;
    std::string adLoadFailureInfo;
    std::optional<AdSdkWaterfall> waterfall;
    int64_t latencyMillis = 0;
};

struct AdSdkReward {
    std::string label;
    int amount = 0;
};

}  // namespace plat
