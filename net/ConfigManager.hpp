#pragma once
// ConfigManager: holds the network settings for the whole process. Made on first use (the first request or
// the request scheduler); it loads the settings asset of "DefaultPackage" once and never retries: without it,
// networkConfig stays empty (one error line) and every request fails when it is sent. Every request shares
// the one loaded object, so a change made to it reaches the requests sent afterwards. Main thread only.
#include <memory>
#include <string>

#include "framework/core/Singleton.hpp"
#include "net/NetworkConfig.hpp"

namespace ore::net {

class ConfigManager : public Singleton<ConfigManager> {
public:
    static constexpr const char* kAssetPath =
        "Assets/MorvaneAssets/Modules/Configs/Network/NetworkConfig.asset";

    std::shared_ptr<NetworkConfig> networkConfig;

    std::shared_ptr<NetworkConfig> GetNetworkConfig() const { return networkConfig; }
    // Overwrites the loaded settings with the members of a JSON file (a maintainer's tool; nothing in the
    // game calls it). A missing file or missing settings are logged and change nothing.
    void LoadConfigFromJson(const std::string& jsonPath);
    // Writes the settings as indented JSON; header values are written as they are (they belong in the file).
    void SaveConfigToJson(const std::string& jsonPath) const;

private:
    friend class Singleton<ConfigManager>;
    ConfigManager();
};

}  // namespace ore::net
