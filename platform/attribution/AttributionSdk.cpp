/*
 * Writes attribution events as JSON lines once a configuration with a token has been accepted.
 * Initialize stores the configuration, TrackEvent drops events until it is there, and the output
 * file object is made by the first event that gets through. Configuration, path, file and counters
 * share one state, which the test reset replaces whole.
 */
#include "platform/attribution/AttributionSdk.hpp"

#include "platform/attribution/JsonLinesFile.hpp"
#include "platform/core/AppPaths.hpp"
#include "platform/core/DeviceClock.hpp"
#include "platform/core/Log.hpp"

#include <memory>
#include "platform/core/TestResets.hpp"

namespace plat {

namespace {
struct State {
    std::optional<AttributionConfig> config;
    std::string outputPath;
    std::unique_ptr<JsonLinesFile> file;
    int tracked = 0;
    // Keeps the dropped-events warning to one line, however many events arrive early.
    bool warnedUninitialised = false;
};
State& S() {
    static State state;
    return state;
}
}  // namespace

bool AttributionSdk::Initialize(const AttributionConfig& config) {
    // Returns before the state is touched, so a configuration accepted earlier stays in force.
    if (config.appToken.empty()) {
        Log::Error("[Attribution] no application token is configured; attribution stays off");
        return false;
    }
    S().config = config;
    Log::Info("[Attribution] initialised ({}, token ****)",
              config.environment == AttributionEnvironment::Production ? "production" : "sandbox");
    return true;
}

bool AttributionSdk::IsInitialized() {
    return S().config.has_value();
}

void AttributionSdk::TrackEvent(const AttributionEvent& event) {
    State& s = S();
    if (!s.config) {
        if (!s.warnedUninitialised) {
            s.warnedUninitialised = true;
            Log::Warning("[Attribution] events are dropped: the SDK is not initialised");
        }
        return;
    }
    // The path is fixed when this object is made, which is why SetOutputFile has to discard it.
    if (!s.file) s.file = std::make_unique<JsonLinesFile>(OutputFile());
    nlohmann::ordered_json partners = nlohmann::ordered_json::object();
    // A repeated key keeps its first place but takes the last value: a=1, b=2, a=3 is written as
    // a=3, b=2.
    for (const auto& [key, value] : event.PartnerParameters()) partners[key] = value;
    nlohmann::ordered_json line = {
        {"time", DeviceClock::UtcMilliseconds()},
        {"environment",
         s.config->environment == AttributionEnvironment::Production ? "production" : "sandbox"},
        {"token", event.Token()},
        {"partnerParameters", partners}};
    if (const auto& revenue = event.Revenue())
        line["revenue"] = {{"amount", revenue->first}, {"currency", revenue->second}};
    s.file->Append(line);
    // Append's result is not looked at, so this counts events handed to the file, including any
    // whose write failed.
    ++s.tracked;
}

void AttributionSdk::SetOutputFile(std::string path) {
    S().outputPath = std::move(path);
    S().file.reset();
}

std::string AttributionSdk::OutputFile() {
    return S().outputPath.empty() ? AppPaths::InData("attribution.jsonl") : S().outputPath;
}

int AttributionSdk::TrackedCount() {
    return S().tracked;
}

void AttributionSdk::ResetForTests() {
    S() = State{};
}

}  // namespace plat

namespace {
[[maybe_unused]] const bool kTestReset = plat::TestResets::Add(&plat::AttributionSdk::ResetForTests);
}  // namespace
