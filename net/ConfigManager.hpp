#pragma once
// ConfigManager: holds the network settings for the whole process. Made on first use (the first request or
// the request scheduler); it loads the settings asset of "DefaultPackage" once and never retries: without it,
// networkConfig stays empty (one error line) and every request fails when it is sent. Every request shares
// the one loaded object, so a change made to it reaches the requests sent afterwards.
//
// A tester or a test points the game at a local server on another port without touching the package: a file
// "network.json" in the data folder, {"developmentBaseUrl": "http://127.0.0.1:40123"}, replaces the
// development base URL when the shipped settings select development and the URL is plain http to this
// machine or https. Anything else (another environment, another URL, a file that does not read) is refused
// with one error line and the shipped address is kept. Main thread only.
#include <memory>
#include <string>

#include "framework/core/Singleton.hpp"
#include "net/NetworkConfig.hpp"

namespace ore::net {

class ConfigManager : public Singleton<ConfigManager> {
public:
    static constexpr const char* kAssetPath =
        "Assets/MorvaneAssets/Modules/Configs/Network/NetworkConfig.asset";
    static constexpr const char* kDataFile = "network.json";

    std::shared_ptr<NetworkConfig> networkConfig;

    std::shared_ptr<NetworkConfig> GetNetworkConfig() const { return networkConfig; }
    // Overwrites the loaded settings with the members of a JSON file (a maintainer's tool; nothing in the
    // game calls it). A missing file or missing settings are logged and change nothing.
    void LoadConfigFromJson(const std::string& jsonPath);
    // Writes the settings as indented JSON; header values are written as they are (they belong in the file).
    void SaveConfigToJson(const std::string& jsonPath) const;
    // Applies the data folder's override file at `path` to `config` (see above); a missing file changes
    // nothing. True when the development base URL was replaced.
    static bool ApplyLocalOverride(NetworkConfig& config, const std::string& path);

private:
    friend class Singleton<ConfigManager>;
    ConfigManager();
};

}  // namespace ore::net
