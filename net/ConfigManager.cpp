/*
 * Builds the settings object that requests share, lets a data folder file replace one address in
 * it, and reads or writes it as JSON on request. The constructor works on a local object and
 * publishes it to networkConfig only after the asset and the override have been handled, so a read
 * that throws leaves the pointer empty. Later loads change the published object in place, so
 * holders of the pointer see them.
 */
#include "net/ConfigManager.hpp"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "framework/startup/ResourceLoader.hpp"
#include "net/LogUtil.hpp"
#include "platform/core/AppPaths.hpp"
#include "platform/core/Files.hpp"
#include "platform/http/UrlPolicy.hpp"

namespace ore::net {

ConfigManager::ConfigManager() {
    plat::AssetPtr asset = ResourceLoader::LoadSO("DefaultPackage", kAssetPath);
    if (asset && asset->HasJson()) {
        try {
            auto config = std::make_shared<NetworkConfig>();
            config->ReadJson(asset->Json());
            // With no data folder the override step is skipped and the asset's address stands.
            if (!plat::AppPaths::DataFolder().empty())
                ApplyLocalOverride(*config, plat::AppPaths::InData(kDataFile));
            networkConfig = std::move(config);
            return;
        } catch (const std::exception& e) {
            LogUtil::LogError(std::string("网络配置文件无法读取: ") + e.what());
        }
    }
    // A read failure also falls through to here, after its own log line.
    LogUtil::LogError("未找到网络配置文件，请创建并设置NetworkConfig");
}

void ConfigManager::LoadConfigFromJson(const std::string& jsonPath) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(jsonPath, ec)) {
        LogUtil::LogError("配置文件不存在: " + jsonPath);
        return;
    }
    if (!networkConfig) {
        LogUtil::LogError("网络配置未初始化");
        return;
    }
    const auto text = plat::ReadFileBytes(jsonPath);
    try {
        if (!text) throw std::runtime_error("cannot be read");
        // The text is parsed in full before ReadJson touches the settings, so malformed JSON
        // changes nothing.
        networkConfig->ReadJson(nlohmann::json::parse(*text));
    } catch (const std::exception& e) {
        LogUtil::LogError("配置文件无法读取: " + jsonPath + ": " + e.what());
        return;
    }
    LogUtil::Log("配置已从JSON文件加载");
}

bool ConfigManager::ApplyLocalOverride(NetworkConfig& config, const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return false;
    std::string url;
    try {
        const auto text = plat::ReadFileBytes(path);
        if (!text) throw std::runtime_error("cannot be read");
        const auto json = nlohmann::json::parse(*text);
        // The type and presence tests must come first: indexing a const JSON object with a missing
        // key is undefined in nlohmann.
        if (!json.is_object() || !json.contains("developmentBaseUrl") ||
            !json["developmentBaseUrl"].is_string())
            throw std::runtime_error("expected {\"developmentBaseUrl\": \"<url>\"}");
        url = json["developmentBaseUrl"].get<std::string>();
    } catch (const std::exception& e) {
        LogUtil::LogError("ignoring " + path + ": " + e.what() + "; the shipped server is kept");
        return false;
    }
    // An empty refusal means accepted. The URL check runs only when the environment is
    // Development; otherwise the environment alone decides.
    std::string refusal;
    if (config.environment != EnvironmentType::Development)
        refusal = std::string("the shipped settings select ") + EnvironmentName(config.environment) +
                  ", only the development server may be replaced";
    else
        refusal = plat::CheckUrlAllowed(url);
    if (!refusal.empty()) {
        LogUtil::LogError("ignoring " + path + ": " + refusal + "; the shipped server is kept");
        return false;
    }
    config.developmentEnv.baseUrl = url;
    LogUtil::Log("development server from " + path + ": " + url);
    return true;
}

void ConfigManager::SaveConfigToJson(const std::string& jsonPath) const {
    if (!networkConfig) {
        LogUtil::LogError("网络配置未初始化");
        return;
    }
    std::ofstream out(jsonPath, std::ios::binary | std::ios::trunc);
    out << networkConfig->ToJson().dump(2);
    // A stream that failed to open stays failed through the write, so this one test covers opening
    // too.
    if (!out) {
        LogUtil::LogError("配置文件无法写入: " + jsonPath);
        return;
    }
    LogUtil::Log("配置已保存到JSON文件");
}

}  // namespace ore::net
