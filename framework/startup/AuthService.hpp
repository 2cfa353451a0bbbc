#pragma once
// The authorisation service the window framework's container offers as IAuthService. Nothing in the game asks
// for it, so it is a stub: it holds no keys, generates none and never talks to a server (keeping private keys
// out of memory, logs and storage). IAuthRepository is the store it would use.
#include <memory>

namespace ore {

class IAuthRepository {
public:
    virtual ~IAuthRepository() = default;
};

class AuthRepository final : public IAuthRepository {};

class IAuthService {
public:
    virtual ~IAuthService() = default;
    virtual bool IsAuthorized() const = 0;
};

class AuthService final : public IAuthService {
public:
    explicit AuthService(std::shared_ptr<IAuthRepository> repository) : repository_(std::move(repository)) {}
    bool IsAuthorized() const override { return false; }

private:
    std::shared_ptr<IAuthRepository> repository_;
};

}  // namespace ore
