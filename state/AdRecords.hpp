#pragma once
// The game's own records of an advertisement, copied field by field from the ad SDK's records by the ad
// wrapper (ads/AdMediationWrapper) and handed to whoever listens to it: an ad that loaded or showed (AdInfo),
// an error (AdError), a granted reward (AdReward) and the waterfall the mediation ran (AdWaterfallInfo with
// one AdNetworkResponseInfo per network asked). An absent nested record stays absent. Plain values.
#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ore {

struct AdNetworkResponseInfo;

struct AdWaterfallInfo {
    std::string Name;
    std::string TestName;
    std::vector<AdNetworkResponseInfo> NetworkResponses;
    int64_t LatencyMillis = 0;
};

struct AdMediatedNetworkInfo {
    std::string Name;
    std::string AdapterClassName;
    std::string AdapterVersion;
    std::string SdkVersion;
    int InitializationStatus = 0;
};

struct AdError {
    AdError() = default;
    AdError(int code, std::string message, int mediatedCode, std::string mediatedMessage,
            std::string loadFailureInfo, std::shared_ptr<AdWaterfallInfo> waterfall, int64_t latencyMillis)
        : Code(code),
          Message(std::move(message)),
          MediatedNetworkErrorCode(mediatedCode),
          MediatedNetworkErrorMessage(std::move(mediatedMessage)),
          AdLoadFailureInfo(std::move(loadFailureInfo)),
          WaterfallInfo(std::move(waterfall)),
          LatencyMillis(latencyMillis) {}

    int Code = 0;
    std::string Message;
    int MediatedNetworkErrorCode = 0;
    std::string MediatedNetworkErrorMessage;
    std::string AdLoadFailureInfo;
    std::shared_ptr<AdWaterfallInfo> WaterfallInfo;
    int64_t LatencyMillis = 0;
};

struct AdNetworkResponseInfo {
    int AdLoadState = 0;
    std::shared_ptr<AdMediatedNetworkInfo> MediatedNetwork;
    std::map<std::string, std::any> Credentials;
    bool IsBidding = false;
    int64_t LatencyMillis = 0;
    std::shared_ptr<AdError> Error;
};

struct AdInfo {
    std::string AdUnitId;
    std::string AdFormat;
    std::string NetworkName;
    std::string NetworkPlacement;
    std::string Placement;
    std::string CreativeId;
    double Revenue = 0;
    std::string RevenuePrecision;
    std::shared_ptr<AdWaterfallInfo> WaterfallInfo;
    int64_t LatencyMillis = 0;
    std::string DspName;
};

struct AdReward {
    std::string Label;
    int Amount = 0;
    bool IsValid() const { return !Label.empty() && Amount > 0; }
};

}  // namespace ore
