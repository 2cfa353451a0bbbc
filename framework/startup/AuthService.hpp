#pragma once
// IAuthService over a repository. Auth() generates a key pair with SecurityUtil::RSAGenerateKey. Auth(info)
// completes its result with the record at once, then saves the record through the repository and awaits the
// save (its outcome, such as a record that already exists, is not acted on). Nothing raises AuthFinished.
// Keys are never logged. Main thread only.
#include <memory>
#include <vector>

#include "framework/startup/IAuthRepository.hpp"
#include "framework/startup/IAuthService.hpp"
#include "platform/core/Task.hpp"

namespace ore {

class AuthService final : public IAuthService {
public:
    explicit AuthService(std::shared_ptr<IAuthRepository> repository) : repository_(std::move(repository)) {}
    void AddAuthFinished(AuthFinishedHandler handler) override {
        authFinished_.push_back(std::move(handler));
    }
    AuthInfoResult Auth() override;
    AuthInfoResult Auth(AuthInfoPtr info) override;

private:
    static plat::Task<> SaveRoutine(std::shared_ptr<IAuthRepository> repository, AuthInfoPtr info);
    std::shared_ptr<IAuthRepository> repository_;
    std::vector<AuthFinishedHandler> authFinished_;
};

}  // namespace ore
