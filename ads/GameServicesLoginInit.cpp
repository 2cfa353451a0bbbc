/*
 * Logs a line at start and leaves the outcome to a delayed action; the status there is a constant,
 * so the result logged is the cancelled one.
 */
#include "ads/GameServicesLoginInit.hpp"

#include "platform/core/DelayedActions.hpp"
#include "platform/core/Log.hpp"

namespace ore {

void GameServicesLoginInit::Start() {
    plat::Log::Info("[GameServices] sign-in debug logging on");
    plat::DelayedActions::Run(0.0f, [] {
        const int status = 1;  // Canceled: no game services on this platform
        if (status == 0) {
            plat::Log::Info("[GameServices] signed in; the game services can be used");
        } else {
            plat::Log::Info("登录失败/取消，状态：Canceled");
        }
    });
}

}  // namespace ore
