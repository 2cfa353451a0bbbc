#pragma once
// The network settings asset ("Assets/MorvaneAssets/Modules/Configs/Network/NetworkConfig.asset" of
// "DefaultPackage"): the active environment, the time-out and concurrency limit of the request pipeline, the
// base URL and headers of each environment and the table of endpoint keys. An endpoint's URL is the active
// base URL and the endpoint's path run together, nothing added or removed; the first entry of a key wins and
// keys compare exactly. Production and testing base URLs must be https; only development may use plain http
// to this machine (the request pipeline refuses anything else). JSON form: the members below by name;
// `environment` is a name ("Development", "Testing", "Production") or its number, any other number selecting
// development; `headers` is a list of [name, value] pairs, sent in order.
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ore::net {

enum class EnvironmentType { Development = 0, Testing = 1, Production = 2 };

const char* EnvironmentName(EnvironmentType environment);

struct EnvironmentConfig {
    std::string baseUrl = "http://127.0.0.1:18080";
    std::vector<std::pair<std::string, std::string>> headers;
};

struct ApiEndpoint {
    std::string key;
    std::string path;
};

class NetworkConfig {
public:
    EnvironmentType environment = EnvironmentType::Development;
    int timeout = 15;
    int maxConcurrentRequests = 5;
    EnvironmentConfig developmentEnv;
    EnvironmentConfig testingEnv;
    EnvironmentConfig productionEnv;
    std::vector<ApiEndpoint> apiEndpoints;

    const std::string& GetBaseUrl() const;
    const std::vector<std::pair<std::string, std::string>>& GetHeaders() const;
    // Logs "未找到API端点配置: " + key and answers nothing when the key is not in the table.
    std::optional<std::string> GetEndpointUrl(const std::string& endpointKey) const;

    // Overwrites the members present in the JSON object (others keep their values); throws nlohmann's error
    // on a member of the wrong type.
    void ReadJson(const nlohmann::json& json);
    nlohmann::ordered_json ToJson() const;

private:
    const EnvironmentConfig& Active() const;
};

}  // namespace ore::net
