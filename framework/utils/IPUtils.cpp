/*
 * Produces one parsed geolocation record for a waiting promise, from a saved reply or from the
 * network. GetIPData asks Saved for a text and, without one, sends a GET to the endpoint held in
 * EndpointSlot. Either text goes through IPData::FromJson, and a fetched one is written to the
 * preferences only after it has parsed. SetEndpoint has to run before a fetch is needed, while a
 * usable saved reply works without it.
 */
#include "framework/utils/IPUtils.hpp"

#include <nlohmann/json.hpp>

#include <memory>
#include <stdexcept>

#include "platform/core/Awaiters.hpp"
#include "platform/core/DeviceClock.hpp"
#include "platform/http/Http.hpp"
#include "platform/prefs/Prefs.hpp"

namespace ore {
namespace {

std::string& EndpointSlot() {
    static std::string url;
    return url;
}

// Looks the key up with find because operator[] on a const json must not be given a missing key. A
// missing or null member leaves `out` as it was; one of the wrong type throws out of get, which
// GetIPData turns into a faulted promise.
template <typename T>
void Read(const nlohmann::json& j, const char* key, T& out) {
    auto it = j.find(key);
    if (it != j.end() && !it->is_null()) out = it->get<T>();
}

// Chosen for optional fields as the more specialised overload, so T is the inner type. The field
// stays disengaged without a value, which keeps a latitude of 0 apart from an unknown one.
template <typename T>
void Read(const nlohmann::json& j, const char* key, std::optional<T>& out) {
    auto it = j.find(key);
    if (it != j.end() && !it->is_null()) out = it->get<T>();
}

// A saved reply still young enough, or nothing.
std::optional<std::string> Saved() {
    if (!plat::Prefs::IsOpen() || !plat::Prefs::HasKey("ipData")) return std::nullopt;
    int64_t savedAt = 0;
    try {
        // Without a stored time the default "0" makes the reply as old as the epoch, so it is
        // fetched again. Text that is no number, or too large for one, makes stoll throw and also
        // counts as nothing saved.
        savedAt = std::stoll(plat::Prefs::GetString("ipDataTime", "0"));
    } catch (const std::exception&) {
        return std::nullopt;
    }
    int64_t age = plat::DeviceClock::UtcSeconds() - savedAt;
    // A negative age means the device clock was set back since saving. The limit is exclusive:
    // saved at 1000, a reply is used at 87399 (age 86399) but not at 87400 (age 86400).
    if (age < 0 || age >= IPUtils::CacheSeconds) return std::nullopt;
    return plat::Prefs::GetString("ipData");
}

}  // namespace

IPData IPData::FromJson(const std::string& text) {
    nlohmann::json j = nlohmann::json::parse(text);
    if (!j.is_object()) throw std::runtime_error("geolocation reply is not a JSON object");
    IPData d;
    Read(j, "ip", d.ip);
    Read(j, "network", d.network);
    Read(j, "version", d.version);
    Read(j, "city", d.city);
    Read(j, "region", d.region);
    Read(j, "region_code", d.regionCode);
    Read(j, "country", d.country);
    Read(j, "country_name", d.countryName);
    Read(j, "country_code", d.countryCode);
    Read(j, "country_code_iso3", d.countryCodeIso3);
    Read(j, "country_capital", d.countryCapital);
    Read(j, "country_tld", d.countryTld);
    Read(j, "continent_code", d.continentCode);
    Read(j, "in_eu", d.inEu);
    Read(j, "postal", d.postal);
    Read(j, "latitude", d.latitude);
    Read(j, "longitude", d.longitude);
    Read(j, "timezone", d.timezone);
    Read(j, "utc_offset", d.utcOffset);
    Read(j, "country_calling_code", d.countryCallingCode);
    Read(j, "currency", d.currency);
    Read(j, "currency_name", d.currencyName);
    Read(j, "languages", d.languages);
    Read(j, "country_area", d.countryArea);
    Read(j, "country_population", d.countryPopulation);
    Read(j, "asn", d.asn);
    Read(j, "org", d.org);
    return d;
}

void IPUtils::SetEndpoint(std::string url) {
    EndpointSlot() = std::move(url);
}
const std::string& IPUtils::Endpoint() {
    return EndpointSlot();
}

plat::Task<> IPUtils::GetIPData(plat::TaskCompletionSource<IPData> promise) {
    std::optional<std::string> text = Saved();
    const bool fetched = !text;
    if (fetched) {
        if (Endpoint().empty()) {
            promise.TrySetException(std::runtime_error("[IP] no geolocation endpoint is configured"));
            co_return;
        }
        // Shared between this routine and the callback, so the slot stays valid for whichever
        // lives longer. The loop below looks at it once a frame until the callback has filled it.
        auto reply = std::make_shared<std::optional<plat::HttpResponse>>();
        plat::Http::Client().Send(plat::HttpRequest::Get(Endpoint()),
                                  [reply](const plat::HttpResponse& r) { *reply = r; });
        while (!reply->has_value()) co_await plat::NextFrame();
        const plat::HttpResponse& r = **reply;
        if (!r.Succeeded()) {
            promise.TrySetException(
                std::runtime_error("[IP] geolocation request failed: " +
                                   (r.errorMessage.empty() ? std::to_string(r.status) : r.errorMessage)));
            co_return;
        }
        text = r.body;
    }
    try {
        IPData data = IPData::FromJson(*text);
        // A reused reply is not written back; doing so would renew its time and let it outlive the
        // one-day limit.
        if (fetched && plat::Prefs::IsOpen()) {
            plat::Prefs::SetString("ipData", *text);
            plat::Prefs::SetString("ipDataTime", std::to_string(plat::DeviceClock::UtcSeconds()));
        }
        promise.TrySetResult(std::move(data));
    } catch (const std::exception& e) {
        promise.TrySetException(
            std::runtime_error(std::string("[IP] unreadable geolocation reply: ") + e.what()));
    }
}

}  // namespace ore
