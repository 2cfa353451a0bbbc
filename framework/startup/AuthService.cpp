/*
 * Completes an authorisation for a given or freshly generated key record before starting to store
 * that record, so the caller's result does not depend on how the save ends.
 */
#include "framework/startup/AuthService.hpp"

#include "framework/utils/IAsyncResultExtensions.hpp"
#include "framework/utils/SecurityUtil.hpp"

namespace ore {

AuthInfoResult AuthService::Auth() {
    RsaKeyPair pair = SecurityUtil::RSAGenerateKey();
    auto info = std::make_shared<AuthorizationInfo>();
    info->SetPrivateKey(std::move(pair.privateKey));
    info->SetPublicKey(std::move(pair.publicKey));
    return Auth(std::move(info));
}

AuthInfoResult AuthService::Auth(AuthInfoPtr info) {
    auto result = std::make_shared<AsyncResultOf<AuthInfoPtr>>();
    result->SetResult(info);
    // The pointer is moved away here, so this has to stay after SetResult, which still needs it.
    SaveRoutine(repository_, std::move(info));
    return result;
}

// Takes its arguments by value so that the coroutine holds its own references while suspended.
plat::Task<> AuthService::SaveRoutine(std::shared_ptr<IAuthRepository> repository, AuthInfoPtr info) {
    auto saved = IAsyncResultExtensions::ToAwaitable(repository->Save(std::move(info)));
    try {
        co_await saved;
    } catch (...) {
        // The save's outcome is deliberately not acted on (a record that already exists is fine).
    }
}

}  // namespace ore
