#pragma once
// AttributionTrackInit: the game's attribution sink, one component kept across scene loads (a second one
// destroys its own object). When it starts it loads its settings, initialises the attribution SDK (which
// refuses an empty token) and tracks the first event of its table. Compose(name) makes an event for the first
// table entry of that name and throws std::invalid_argument "找不到名称为 {name} 的事件追踪键！" when there
// is none or its token is empty (so before the component has started, every Compose throws); the Track
// helpers only warn. Main thread only.
#include <map>
#include <optional>
#include <string>

#include "ads/AttributionComposeObject.hpp"
#include "ads/AttributionConfigData.hpp"
#include "platform/scene/Component.hpp"

namespace ore {

class AttributionTrackInit : public plat::Component {
public:
    static AttributionTrackInit& Instance();
    static AttributionTrackInit* Existing();

    AttributionComposeObject Compose(const std::string& keyName) const;
    std::optional<std::string> GetTrackKeyByName(const std::string& keyName) const;
    void TrackEvent(const std::string& trackKey);
    void TrackEventByName(const std::string& keyName);
    void TrackEventAddPartnerParameter(const std::string& trackKey, const std::string& trackParamKey,
                                       const std::string& trackParamValue);
    void TrackEventRevenue(const std::string& trackKey, const std::string& trackValue,
                           const std::map<std::string, std::string>& eventParams);
    void TrackEventRevenueByName(const std::string& keyName, const std::string& trackValue,
                                 const std::map<std::string, std::string>& eventParams);

    std::optional<AttributionConfigData> attributionConfigData;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

}  // namespace ore
