#pragma once
// LoginRM: the login call (endpoint "Login", POST, pid 507). A successful reply stores the server time and
// the server's links and sets the game clock's offset (NetworkServices::ApplyLoginSuccess: a reply without a
// positive server time keeps the stored time and the offset; only links that may be opened are stored) before
// the caller's callback runs. A reply without data, or without a positive server time (warning logged), is a
// parse error: nothing is stored and the error callback runs.
#include <cstdint>
#include <optional>
#include <string>

#include "net/models/BaseServerRM.hpp"

namespace ore::net {

struct LoginRMRequestData : CommonRMRequestData {
    int pid = 507;
};
void to_json(nlohmann::ordered_json& j, const LoginRMRequestData& d);

struct ClientConfig {
    std::string storeUrl;
    std::string privacyPolicyUrl;
    std::string accountUrl;
};

struct LoginRMResponseData : CommonRMResponseData {
    int64_t absoluteNowTime = 0;
    std::optional<ClientConfig> clientConfig;
};
void from_json(const nlohmann::json& j, LoginRMResponseData& d);

class LoginRM final : public BaseServerRM<LoginRMRequestData, LoginRMResponseData> {
protected:
    plat::HttpMethod Method() const override { return plat::HttpMethod::Post; }
    std::string Endpoint() const override { return "Login"; }
    void Compose() override;
    void MOnSuccess(const ApiResponse<LoginRMResponseData>& reply) override;
};

}  // namespace ore::net
