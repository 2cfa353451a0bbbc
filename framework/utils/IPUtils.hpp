#pragma once
// The device's approximate location from a geolocation service. GetIPData is a routine over later frames that
// resolves the promise with the parsed reply: a reply saved in the preferences under "ipData" less than a day
// ago is used as it is; otherwise an HTTP GET goes to the configured endpoint (https; the HTTP client refuses
// anything else but loopback) and a reply that parses is saved (with its time under "ipDataTime") and used.
// A missing endpoint, a failed request or a reply that is not a JSON object faults the promise
// (std::runtime_error) instead of leaving it pending. Location data is not kept longer than a day. Main
// thread only; the preferences store is used only while it is open.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/Task.hpp"
#include "platform/core/TaskCompletionSource.hpp"

namespace ore {

struct IPData {
    std::string ip, network, version, city, region, regionCode, country, countryName, countryCode,
        countryCodeIso3, countryCapital, countryTld, continentCode;
    std::optional<bool> inEu;
    std::string postal;
    std::optional<float> latitude, longitude;
    std::string timezone, utcOffset, countryCallingCode, currency, currencyName, languages;
    std::optional<float> countryArea;
    std::optional<int64_t> countryPopulation;
    std::string asn, org;

    // From the service's JSON object (snake_case member names; missing members stay empty).
    static IPData FromJson(const std::string& text);
};

class IPUtils {
public:
    static constexpr int64_t CacheSeconds = 24 * 60 * 60;

    static plat::Task<> GetIPData(plat::TaskCompletionSource<IPData> promise);
    // The geolocation endpoint (a setting; empty until configured).
    static void SetEndpoint(std::string url);
    static const std::string& Endpoint();
};

}  // namespace ore
