#pragma once
// The store of authorisation records, keyed by private key. Current is the record the last Get fetched (none
// at first). Get, Save hand out asynchronous results that finish later; Update and Delete may be unsupported.
#include <memory>
#include <string>

#include "framework/startup/AuthorizationInfo.hpp"
#include "framework/utils/IAsyncResult.hpp"

namespace ore {

using AuthInfoPtr = std::shared_ptr<AuthorizationInfo>;
using AuthInfoResult = std::shared_ptr<IAsyncResultOf<AuthInfoPtr>>;

class IAuthRepository {
public:
    virtual ~IAuthRepository() = default;
    virtual AuthInfoPtr Current() const = 0;
    virtual AuthInfoResult Get(const std::string& privateKey) = 0;
    virtual AuthInfoResult Save(AuthInfoPtr info) = 0;
    virtual AuthInfoResult Update(AuthInfoPtr info) = 0;
    virtual std::shared_ptr<IAsyncResult> Delete(const std::string& privateKey) = 0;
};

}  // namespace ore
