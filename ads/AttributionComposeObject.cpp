/*
 * Builds up one analytics event and, on Send, passes it to the attribution SDK and then appends
 * the game's own record to a file. The live flag gates the calls that change or send the event.
 * The output file and its path are shared by the whole process.
 */
#include "ads/AttributionComposeObject.hpp"

#include <memory>

#include "platform/attribution/JsonLinesFile.hpp"
#include "platform/core/AppPaths.hpp"
#include "platform/core/DeviceClock.hpp"

namespace ore {

namespace {
std::string& Path() {
    static std::string path;
    return path;
}
std::unique_ptr<plat::JsonLinesFile>& File() {
    static std::unique_ptr<plat::JsonLinesFile> file;
    return file;
}
}  // namespace

AttributionComposeObject& AttributionComposeObject::Add(const std::string& argKey,
                                                        const std::string& argValue) {
    if (live_) target.AddPartnerParameter(argKey, argValue);
    return *this;
}

AttributionComposeObject& AttributionComposeObject::SetRevenue(double amount, const std::string& currency) {
    if (live_) target.SetRevenue(amount, currency);
    return *this;
}

void AttributionComposeObject::Send() {
    if (!live_) return;
    live_ = false;  // an event goes out once
    try {
        plat::AttributionSdk::TrackEvent(target);
        // AnalyticsFile() works the path out afresh, so the file is opened on first use and
        // replaced once the path differs.
        if (!File() || File()->Path() != AnalyticsFile())
            File() = std::make_unique<plat::JsonLinesFile>(AnalyticsFile());
        // The ordered object keeps the parameters in the order the event lists them; a repeated
        // key would keep its last value. Revenue is not written to this record.
        nlohmann::ordered_json parameters = nlohmann::ordered_json::object();
        for (const auto& [key, value] : target.PartnerParameters()) parameters[key] = value;
        File()->Append(
            {{"time", plat::DeviceClock::UtcMilliseconds()}, {"event", keyName}, {"parameters", parameters}});
    } catch (...) {
        // Reporting never stops play.
    }
}

// Dropping the open file makes the next Send open the new path.
void AttributionComposeObject::SetAnalyticsFile(std::string path) {
    Path() = std::move(path);
    File().reset();
}

std::string AttributionComposeObject::AnalyticsFile() {
    return Path().empty() ? plat::AppPaths::InData("analytics.jsonl") : Path();
}

}  // namespace ore
