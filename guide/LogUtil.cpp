/*
 * Tags each message with "[Guide]" and passes it to the platform log at the matching level, adding
 * colour markup to information lines only.
 */
#include "guide/LogUtil.hpp"

#include "platform/core/Log.hpp"

#include <string>

namespace ore::Lintor {

void LogUtil::Log(std::string_view message) {
    plat::Log::Info("<color=#f13a22>[Guide] " + std::string(message) + "</color>");
}
void LogUtil::LogWarning(std::string_view message) {
    plat::Log::Warning("[Guide] " + std::string(message));
}
void LogUtil::LogError(std::string_view message) {
    plat::Log::Error("[Guide] " + std::string(message));
}

}  // namespace ore::Lintor
