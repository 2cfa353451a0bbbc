/*
 * Converts the settings between JSON and memory and answers lookups for the selected environment.
 * ReadJson overlays the members it finds, and ToJson writes a form that ReadJson accepts again.
 * GetBaseUrl and GetHeaders both go through Active, and endpoint URLs are joined at lookup time,
 * so a changed environment takes effect at the next call.
 */
#include "net/NetworkConfig.hpp"

#include "net/LogUtil.hpp"

namespace ore::net {

namespace {

// Names compare exactly, so "production" in lower case selects Development, as does the number 7.
// A value that is neither text nor convertible to a number, such as a list, throws.
EnvironmentType ReadEnvironment(const nlohmann::json& j) {
    if (j.is_string()) {
        const std::string name = j.get<std::string>();
        if (name == "Testing") return EnvironmentType::Testing;
        if (name == "Production") return EnvironmentType::Production;
        return EnvironmentType::Development;
    }
    const int value = j.get<int>();
    return value == 1   ? EnvironmentType::Testing
           : value == 2 ? EnvironmentType::Production
                        : EnvironmentType::Development;
}

void ReadEnv(const nlohmann::json& j, EnvironmentConfig& env) {
    if (j.contains("baseUrl")) env.baseUrl = j.at("baseUrl").get<std::string>();
    if (j.contains("headers")) {
        // A present "headers" replaces the old list instead of adding to it: an empty list removes
        // them all, while an absent member keeps them.
        env.headers.clear();
        const auto& headers = j.at("headers");
        // An object is accepted as well as a list of pairs, but nlohmann's default object iterates
        // in key order, so {"B": "1", "A": "2"} yields A before B.
        if (headers.is_object()) {
            for (auto it = headers.begin(); it != headers.end(); ++it)
                env.headers.emplace_back(it.key(), it.value().get<std::string>());
        } else {
            // A pair with fewer than two elements makes at() throw; elements after the second are
            // ignored.
            for (const auto& pair : headers)
                env.headers.emplace_back(pair.at(0).get<std::string>(), pair.at(1).get<std::string>());
        }
    }
}

nlohmann::ordered_json EnvJson(const EnvironmentConfig& env) {
    nlohmann::ordered_json headers = nlohmann::ordered_json::array();
    // Appending to an array turns each pair into a two-element list such as ["A", "2"], which
    // keeps the order and is what ReadEnv reads back.
    for (const auto& [name, value] : env.headers) headers.push_back({name, value});
    return {{"baseUrl", env.baseUrl}, {"headers", headers}};
}

}  // namespace

const char* EnvironmentName(EnvironmentType environment) {
    switch (environment) {
        case EnvironmentType::Testing:
            return "Testing";
        case EnvironmentType::Production:
            return "Production";
        default:
            return "Development";
    }
}

// Returns a reference into this object, so it must not outlive the settings.
const EnvironmentConfig& NetworkConfig::Active() const {
    switch (environment) {
        case EnvironmentType::Production:
            return productionEnv;
        case EnvironmentType::Testing:
            return testingEnv;
        default:
            return developmentEnv;
    }
}

const std::string& NetworkConfig::GetBaseUrl() const {
    return Active().baseUrl;
}

const std::vector<std::pair<std::string, std::string>>& NetworkConfig::GetHeaders() const {
    return Active().headers;
}

std::optional<std::string> NetworkConfig::GetEndpointUrl(const std::string& endpointKey) const {
    for (const auto& endpoint : apiEndpoints) {
        if (endpoint.key == endpointKey) return GetBaseUrl() + endpoint.path;
    }
    LogUtil::LogError("未找到API端点配置: " + endpointKey);
    return std::nullopt;
}

// Members are assigned one by one into this object, so a throw part-way leaves the earlier ones
// set; the ConfigManager constructor discards its object in that case.
void NetworkConfig::ReadJson(const nlohmann::json& j) {
    if (j.contains("environment")) environment = ReadEnvironment(j.at("environment"));
    if (j.contains("timeout")) timeout = j.at("timeout").get<int>();
    if (j.contains("maxConcurrentRequests")) maxConcurrentRequests = j.at("maxConcurrentRequests").get<int>();
    if (j.contains("developmentEnv")) ReadEnv(j.at("developmentEnv"), developmentEnv);
    if (j.contains("testingEnv")) ReadEnv(j.at("testingEnv"), testingEnv);
    if (j.contains("productionEnv")) ReadEnv(j.at("productionEnv"), productionEnv);
    if (j.contains("apiEndpoints")) {
        apiEndpoints.clear();
        // An entry without "path" gets an empty one, so its key resolves to the bare base URL.
        for (const auto& e : j.at("apiEndpoints"))
            apiEndpoints.push_back({e.value("key", ""), e.value("path", "")});
    }
}

nlohmann::ordered_json NetworkConfig::ToJson() const {
    nlohmann::ordered_json endpoints = nlohmann::ordered_json::array();
    for (const auto& e : apiEndpoints) endpoints.push_back({{"key", e.key}, {"path", e.path}});
    // ReadJson does not look at "$type". The environment goes out as its name, which
    // ReadEnvironment maps back to the same value.
    return {{"$type", "NetworkConfig"},
            {"environment", EnvironmentName(environment)},
            {"timeout", timeout},
            {"maxConcurrentRequests", maxConcurrentRequests},
            {"developmentEnv", EnvJson(developmentEnv)},
            {"testingEnv", EnvJson(testingEnv)},
            {"productionEnv", EnvJson(productionEnv)},
            {"apiEndpoints", endpoints}};
}

}  // namespace ore::net
