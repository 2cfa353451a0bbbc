#pragma once
// What the game's rules need of the network client: the login request. A login is created by the registered
// factory, given its two callbacks and sent; exactly one callback runs later, on the main thread. Before the
// caller's OnSuccess the request runs ApplyLoginSuccess (the network client's own success step): it stores
// "LastServerTime" (and, when the reply carries a client configuration, "StoreUrl", "PrivacyPolicyUrl" and
// "AccountUrl") in CommonRepo, saves it, recomputes the game clock's offset (GT::UpdateTimeOffset, its only
// caller) and logs the new time and offset. A failed login leaves the offset as it was; so does a reply
// without a positive server time (logged). A link is stored only when it may be opened (an absolute https URL
// with a host, plat::CheckExternalLink); a refused one keeps the stored link. InstallServerTimeSource lets
// the game clock read the stored "LastServerTime". Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace ore {

struct LoginClientConfig {
    std::string StoreUrl;
    std::string PrivacyPolicyUrl;
    std::string AccountUrl;
};

struct LoginReply {
    int64_t ServerTime = 0;  // absolute server time, Unix seconds
    std::optional<LoginClientConfig> Config;
};

class ILoginRequest {
public:
    virtual ~ILoginRequest() = default;
    std::function<void(const LoginReply&)> OnSuccess;
    std::function<void(const std::string& error)> OnError;
    virtual void Send() = 0;
};

class NetworkServices {
public:
    using LoginFactory = std::function<std::unique_ptr<ILoginRequest>()>;

    // A new login request (LoginRM); without a registered factory, a request that fails with "offline" on the
    // frame after it is sent.
    static std::unique_ptr<ILoginRequest> NewLogin();
    static void SetLoginFactory(LoginFactory factory);

    // The success step every login runs before its caller's OnSuccess.
    static void ApplyLoginSuccess(const LoginReply& reply);
    static void InstallServerTimeSource();
    static void ResetForTests();
};

}  // namespace ore
