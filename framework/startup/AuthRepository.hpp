#pragma once
// The in-memory authorisation store (nothing is written to disk, so private keys never reach storage).
// - Get(key): sends an HTTP GET to the settings' authServerAddress through plat::Http::Client() (the reply is
//   not read), waits for it to end, takes the cached record for the key (none when absent), waits one more
//   frame, makes it Current and completes the result with it.
// - Save(info): fails the result with "The authorization information already exists." when a record with the
//   same private key is cached; otherwise caches it and completes with it (at once).
// - Update, Delete: throw std::logic_error (not implemented).
// Must be owned by a shared_ptr (a running Get keeps the repository alive). Main thread only.
#include <map>
#include <memory>

#include "framework/startup/IAuthRepository.hpp"
#include "framework/utils/IAsyncResult.hpp"
#include "platform/core/Task.hpp"

namespace ore {

class AuthRepository final : public IAuthRepository, public std::enable_shared_from_this<AuthRepository> {
public:
    AuthInfoPtr Current() const override { return current_; }
    AuthInfoResult Get(const std::string& privateKey) override;
    AuthInfoResult Save(AuthInfoPtr info) override;
    AuthInfoResult Update(AuthInfoPtr info) override;
    std::shared_ptr<IAsyncResult> Delete(const std::string& privateKey) override;

private:
    static plat::Task<> GetRoutine(std::shared_ptr<AuthRepository> self, std::string privateKey,
                                   std::shared_ptr<AsyncResultOf<AuthInfoPtr>> result);
    std::map<std::string, AuthInfoPtr> cache_;
    AuthInfoPtr current_;
};

}  // namespace ore
