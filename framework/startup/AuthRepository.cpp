/*
 * Keeps authorisation records in a cache by private key and hands them out through asynchronous
 * results. Save completes its result before returning, while Get completes it from a coroutine
 * some frames later.
 */
#include "framework/startup/AuthRepository.hpp"

#include "framework/startup/Environment.hpp"
#include "platform/core/Awaiters.hpp"
#include "platform/http/Http.hpp"

#include <stdexcept>

namespace ore {

AuthInfoResult AuthRepository::Get(const std::string& privateKey) {
    auto result = std::make_shared<AsyncResultOf<AuthInfoPtr>>();
    // shared_from_this needs the repository to be owned by a shared_ptr; otherwise it throws
    // std::bad_weak_ptr.
    GetRoutine(shared_from_this(), privateKey, result);
    return result;
}

// Parameters are taken by value because the coroutine outlives the call: self keeps the repository
// alive across frames, and the key must not refer to the caller's string.
plat::Task<> AuthRepository::GetRoutine(std::shared_ptr<AuthRepository> self, std::string privateKey,
                                        std::shared_ptr<AsyncResultOf<AuthInfoPtr>> result) {
    // Shared with the callback, so the flag stays valid for whichever side finishes last.
    auto finished = std::make_shared<bool>(false);
    plat::Http::Client().Send(plat::HttpRequest::Get(Environment::Settings().authServerAddress),
                              [finished](const plat::HttpResponse&) { *finished = true; });
    while (!*finished) co_await plat::NextFrame();
    auto it = self->cache_.find(privateKey);
    // An unknown key completes the result with null, not with an exception, and current_ becomes
    // null too.
    AuthInfoPtr info = it == self->cache_.end() ? nullptr : it->second;
    co_await plat::NextFrame();
    self->current_ = info;
    result->SetResult(info);
}

AuthInfoResult AuthRepository::Save(AuthInfoPtr info) {
    if (!info) throw std::invalid_argument("AuthRepository::Save needs a record");
    auto result = std::make_shared<AsyncResultOf<AuthInfoPtr>>();
    // A duplicate key leaves the stored record in place and reports the error through the result;
    // only a null record throws directly.
    if (cache_.contains(info->PrivateKey())) {
        result->SetException(
            std::make_exception_ptr(std::runtime_error("The authorization information already exists.")));
    } else {
        cache_.emplace(info->PrivateKey(), info);
        result->SetResult(info);
    }
    return result;
}

AuthInfoResult AuthRepository::Update(AuthInfoPtr) {
    throw std::logic_error("AuthRepository::Update is not implemented");
}

std::shared_ptr<IAsyncResult> AuthRepository::Delete(const std::string&) {
    throw std::logic_error("AuthRepository::Delete is not implemented");
}

}  // namespace ore
