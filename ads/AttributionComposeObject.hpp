#pragma once
// An analytics event under construction: the SDK's event for the token of a game event name, with partner
// parameters added in order (Add chains), optional revenue, then Send. Send hands it to the attribution SDK
// and writes the game's own record of it, {"time", "event", "parameters"}, as one JSON line to
// "analytics.jsonl" in the data folder. An inert event (made when the name could not be composed) ignores
// every call. Never throws.
#include <string>

#include "platform/attribution/AttributionSdk.hpp"

namespace ore {

class AttributionComposeObject {
public:
    AttributionComposeObject(std::string token, std::string keyName_)
        : target(std::move(token)), keyName(std::move(keyName_)), live_(true) {}
    static AttributionComposeObject Inert(std::string keyName_) {
        AttributionComposeObject o("", std::move(keyName_));
        o.live_ = false;
        return o;
    }

    AttributionComposeObject& Add(const std::string& argKey, const std::string& argValue);
    AttributionComposeObject& SetRevenue(double amount, const std::string& currency);
    void Send();
    bool IsInert() const { return !live_; }

    // Where the game's event records go (empty: "analytics.jsonl" in the data folder).
    static void SetAnalyticsFile(std::string path);
    static std::string AnalyticsFile();

    plat::AttributionEvent target;
    std::string keyName;

private:
    bool live_;
};

}  // namespace ore
