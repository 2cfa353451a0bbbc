/*
 * Keeps the global header map and switches the environment on the settings object held by
 * ConfigManager. Reaching for that object can trigger its first load, and both environment methods
 * log an error when it is empty.
 */
#include "net/NetworkManager.hpp"

#include "net/ConfigManager.hpp"

namespace ore::net {

void NetworkManager::SetGlobalHeader(const std::string& key, const std::string& value) {
    if (key.empty()) {
        LogUtil::LogError("请求头键不能为空");
        return;
    }
    globalHeaders[key] = value;
    LogUtil::Log("全局请求头已设置: " + key + " = ****");  // a header may carry a token
}

void NetworkManager::RemoveGlobalHeader(const std::string& key) {
    // Removing an unknown key does nothing and logs nothing.
    if (globalHeaders.erase(key) > 0) LogUtil::Log("全局请求头已移除: " + key);
}

void NetworkManager::SetEnvironment(EnvironmentType environment) {
    auto config = ConfigManager::Instance().networkConfig;
    if (!config) {
        LogUtil::LogError("无法设置环境，网络配置未初始化");
        return;
    }
    config->environment = environment;
    LogUtil::Log(std::string("环境已设置为: ") + EnvironmentName(environment));
}

EnvironmentType NetworkManager::GetCurrentEnvironment() const {
    auto config = ConfigManager::Instance().networkConfig;
    if (!config) {
        LogUtil::LogError("无法获取当前环境，网络配置未初始化");
        // Callers get Development here too; only the log line tells it from a real selection.
        return EnvironmentType::Development;
    }
    return config->environment;
}

}  // namespace ore::net
