/*
 * Owns the connection to the attribution SDK: loads the settings, initialises the SDK and turns
 * event names into tokens. Slot() remembers the one component that counts; Awake claims it, Start
 * works for its holder alone and OnDestroy releases it. Until Start has filled
 * attributionConfigData, lookups by name find nothing. The Track helpers send straight to the SDK,
 * so their events get no line in the file that AttributionComposeObject::Send writes.
 */
#include "ads/AttributionTrackInit.hpp"

#include <stdexcept>

#include "ads/SettingsFile.hpp"
#include "platform/core/Log.hpp"
#include "platform/scene/GameObject.hpp"

namespace ore {

namespace {
plat::Ref<AttributionTrackInit>& Slot() {
    static plat::Ref<AttributionTrackInit> slot;
    return slot;
}
}  // namespace

// The slot is tried first; the search covers a component that is in the scene but has not claimed
// the slot.
AttributionTrackInit* AttributionTrackInit::Existing() {
    AttributionTrackInit* live = Slot().Get();
    if (live && !live->IsDestroyed()) return live;
    return plat::GameObject::FindObjectOfType<AttributionTrackInit>();
}

AttributionTrackInit& AttributionTrackInit::Instance() {
    if (AttributionTrackInit* live = Existing()) return *live;
    plat::GameObject* go = plat::GameObject::Create("AttributionTrackInit");
    return *go->AddComponent<AttributionTrackInit>();
}

// The first component to wake keeps the slot. A later one destroys its whole object, so nothing
// else that must survive should sit on that object.
void AttributionTrackInit::Awake() {
    AttributionTrackInit* live = Slot().Get();
    if (live && live != this && !live->IsDestroyed()) {
        plat::Object::Destroy(gameObject());
        return;
    }
    Slot() = this;
    plat::Object::DontDestroyOnLoad(gameObject());
}

// The test keeps a destroyed duplicate from clearing the slot that the surviving component holds.
void AttributionTrackInit::OnDestroy() {
    if (Slot().Get() == this) Slot() = {};
}

void AttributionTrackInit::Start() {
    // A duplicate stops here, which avoids initialising the SDK a second time.
    if (Slot().Get() != this) return;
    auto json = LoadSettings(AttributionConfigData::kResourcePath, AttributionConfigData::kDataFile);
    if (!json) {
        plat::Log::Error(
            "[Attribution] the attribution settings (AttributionConfigData) are missing from the resources");
        return;
    }
    // If FromJson throws, nothing is assigned, so later lookups find no settings instead of
    // half-read ones.
    try {
        attributionConfigData = AttributionConfigData::FromJson(*json);
    } catch (const std::exception& e) {
        plat::Log::Error("[Attribution] the attribution settings cannot be read: {}", e.what());
        return;
    }
    // The log gets a copy without the event table, passed through MaskedSettings; the settings in
    // use are untouched.
    nlohmann::json shown = *json;
    shown.erase("eventTrackKeys");
    plat::Log::Info("[Attribution] settings: {}", MaskedSettings(shown));
    const AttributionConfigData& c = *attributionConfigData;
    // An empty table brings a warning and no more: the SDK is still initialised, but no event can
    // be found by name.
    if (c.eventTrackKeys.empty()) plat::Log::Warning("事件追踪键列表为空，请在配置文件中添加事件追踪键！");
    plat::AttributionConfig config(c.appToken, c.environment);
    if (!c.fbAppId.empty()) config.fbAppId = c.fbAppId;
    config.logLevel = c.logLevel;
    plat::AttributionSdk::Initialize(config);
    // Comes after Initialize, and sends the entry's token, not the game's event name.
    if (!c.eventTrackKeys.empty()) TrackEvent(c.eventTrackKeys.front().trackKey);
}

// Takes the first entry with that name, so later duplicates are ignored. The token returned may be
// an empty string, which is why callers test for both no value and an empty one.
std::optional<std::string> AttributionTrackInit::GetTrackKeyByName(const std::string& keyName) const {
    if (!attributionConfigData || keyName.empty()) return std::nullopt;
    for (const auto& entry : attributionConfigData->eventTrackKeys)
        if (entry.keyName == keyName) return entry.trackKey;
    return std::nullopt;
}

// RuntimeAnalytics::NewRaw catches this throw and carries on with an inert event.
AttributionComposeObject AttributionTrackInit::Compose(const std::string& keyName) const {
    auto token = GetTrackKeyByName(keyName);
    if (!token || token->empty()) throw std::invalid_argument("找不到名称为 " + keyName + " 的事件追踪键！");
    return AttributionComposeObject(*token, keyName);
}

void AttributionTrackInit::TrackEvent(const std::string& trackKey) {
    if (trackKey.empty()) {
        plat::Log::Warning("跟踪事件键不能为空！");
        return;
    }
    plat::AttributionSdk::TrackEvent(plat::AttributionEvent(trackKey));
}

void AttributionTrackInit::TrackEventByName(const std::string& keyName) {
    auto token = GetTrackKeyByName(keyName);
    if (!token || token->empty()) {
        plat::Log::Warning("找不到名称为 " + keyName + " 的事件追踪键！");
        return;
    }
    TrackEvent(*token);
}

// An empty value drops the parameter, but the event still goes out.
void AttributionTrackInit::TrackEventAddPartnerParameter(const std::string& trackKey,
                                                         const std::string& trackParamKey,
                                                         const std::string& trackParamValue) {
    if (trackKey.empty()) {
        plat::Log::Warning("跟踪事件键不能为空！");
        return;
    }
    plat::AttributionEvent event(trackKey);
    if (!trackParamValue.empty()) event.AddPartnerParameter(trackParamKey, trackParamValue);
    plat::AttributionSdk::TrackEvent(event);
}

// Revenue needs both "amount" and "currency"; with either missing the event goes out without it.
void AttributionTrackInit::TrackEventRevenue(const std::string& trackKey, const std::string& trackValue,
                                             const std::map<std::string, std::string>& eventParams) {
    if (trackKey.empty()) {
        plat::Log::Warning("跟踪事件键不能为空！");
        return;
    }
    plat::AttributionEvent event(trackKey);
    if (!trackValue.empty()) event.AddPartnerParameter("parameters", trackValue);
    auto amount = eventParams.find("amount");
    auto currency = eventParams.find("currency");
    if (amount != eventParams.end() && currency != eventParams.end()) {
        // stof throws on text such as "abc" and on numbers out of range; the error is logged and
        // the event below is still sent, without revenue.
        try {
            event.SetRevenue(std::stof(amount->second), currency->second);
        } catch (const std::exception& e) {
            plat::Log::Error(std::string("设置收入数据时出错: ") + e.what());
        }
    }
    plat::AttributionSdk::TrackEvent(event);
}

void AttributionTrackInit::TrackEventRevenueByName(const std::string& keyName, const std::string& trackValue,
                                                   const std::map<std::string, std::string>& eventParams) {
    auto token = GetTrackKeyByName(keyName);
    if (!token || token->empty()) {
        plat::Log::Warning("找不到名称为 " + keyName + " 的事件追踪键！");
        return;
    }
    TrackEventRevenue(*token, trackValue, eventParams);
}

}  // namespace ore
