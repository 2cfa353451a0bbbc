/*
 * Builds a new string around each message and forwards it to the platform log at information,
 * warning or error level, keeping no state.
 */
#include "net/LogUtil.hpp"

#include <string>

#include "platform/core/Log.hpp"

namespace ore::net {

void LogUtil::Log(std::string_view msg) {
    plat::Log::Info("<color=#98FBCB>[Network] " + std::string(msg) + "</color>");
}

void LogUtil::LogWarning(std::string_view msg) {
    plat::Log::Warning("[Network] " + std::string(msg));
}

void LogUtil::LogError(std::string_view msg) {
    plat::Log::Error("[Network] " + std::string(msg));
}

}  // namespace ore::net
