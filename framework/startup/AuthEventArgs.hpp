#pragma once
// The outcome of an authorisation: whether it succeeded and the record it was about.
#include <memory>

#include "framework/startup/AuthorizationInfo.hpp"

namespace ore {

struct AuthEventArgs {
    bool IsSucceed = false;
    std::shared_ptr<ore::AuthorizationInfo> AuthorizationInfo;
};

}  // namespace ore
