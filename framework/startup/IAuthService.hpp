#pragma once
// The authorisation service offered by the window framework's container as IAuthService.
// - Auth(): makes a new RSA key pair and authorises a new record holding it.
// - Auth(info): hands out a result completed at once with the record, then saves the record.
// - AuthFinished: listeners of the authorisation outcome.
#include <functional>

#include "framework/startup/AuthEventArgs.hpp"
#include "framework/startup/IAuthRepository.hpp"

namespace ore {

class IAuthService {
public:
    using AuthFinishedHandler = std::function<void(const AuthEventArgs&)>;
    virtual ~IAuthService() = default;
    virtual void AddAuthFinished(AuthFinishedHandler handler) = 0;
    virtual AuthInfoResult Auth() = 0;
    virtual AuthInfoResult Auth(AuthInfoPtr info) = 0;
};

}  // namespace ore
