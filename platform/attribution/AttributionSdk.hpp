#pragma once
// The attribution SDK stand-in. Initialise it once with a configuration (application token, sandbox or
// production, optional partner application id, log level); it refuses an empty token (one error line) and
// then stays uninitialised, dropping every event. Each tracked event (its token, partner parameters in the
// order they were added, optional revenue) is written as one JSON line to the output file, by default
// "attribution.jsonl" in the data folder:
//   {"time": <unix ms>, "environment": "sandbox", "token": "...", "partnerParameters": {...}, "revenue":
//   {...}}
// The token itself is never logged. Main thread only.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace plat {

enum class AttributionEnvironment { Sandbox = 0, Production = 1 };
enum class AttributionLogLevel {
    Verbose = 0,
    Debug = 1,
    Info = 2,
    Warn = 3,
    Error = 4,
    Assert = 5,
    Suppress = 6
};

struct AttributionConfig {
    AttributionConfig(std::string token, AttributionEnvironment environment_)
        : appToken(std::move(token)), environment(environment_) {}
    std::string appToken;
    AttributionEnvironment environment;
    std::string fbAppId;
    AttributionLogLevel logLevel = AttributionLogLevel::Debug;
};

class AttributionEvent {
public:
    explicit AttributionEvent(std::string token) : token_(std::move(token)) {}
    void AddPartnerParameter(std::string key, std::string value) {
        partners_.emplace_back(std::move(key), std::move(value));
    }
    void SetRevenue(double amount, std::string currency) {
        revenue_ = std::make_pair(amount, std::move(currency));
    }

    const std::string& Token() const { return token_; }
    const std::vector<std::pair<std::string, std::string>>& PartnerParameters() const { return partners_; }
    const std::optional<std::pair<double, std::string>>& Revenue() const { return revenue_; }

private:
    std::string token_;
    std::vector<std::pair<std::string, std::string>> partners_;
    std::optional<std::pair<double, std::string>> revenue_;
};

class AttributionSdk {
public:
    // False (and one error line) for an empty token.
    static bool Initialize(const AttributionConfig& config);
    static bool IsInitialized();
    static void TrackEvent(const AttributionEvent& event);
    // Where tracked events go (empty: "attribution.jsonl" in the data folder).
    static void SetOutputFile(std::string path);
    static std::string OutputFile();
    // Events tracked since start (also those dropped before initialisation are not counted).
    static int TrackedCount();
    static void ResetForTests();
};

}  // namespace plat
