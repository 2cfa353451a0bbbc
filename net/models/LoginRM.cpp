#include "net/models/LoginRM.hpp"

#include <fmt/format.h>

#include "framework/core/GT.hpp"
#include "net/LogUtil.hpp"
#include "state/NetworkServices.hpp"

namespace ore::net {

namespace {
std::string Text(const nlohmann::json& j, const char* key) {
    auto it = j.find(key);
    return it == j.end() || it->is_null() ? std::string() : it->get<std::string>();
}
}  // namespace

void to_json(nlohmann::ordered_json& j, const LoginRMRequestData& d) {
    to_json(j, static_cast<const CommonRMRequestData&>(d));
    j["pid"] = d.pid;
}

void from_json(const nlohmann::json& j, LoginRMResponseData& d) {
    from_json(j, static_cast<CommonRMResponseData&>(d));
    d.absoluteNowTime = j.value("absoluteNowTime", int64_t{0});
    if (auto it = j.find("clientConfig"); it != j.end() && !it->is_null()) {
        d.clientConfig =
            ClientConfig{Text(*it, "storeUrl"), Text(*it, "privacyPolicyUrl"), Text(*it, "accountUrl")};
    }
}

void LoginRM::Compose() {
    RequestData = LoginRMRequestData{};
}

void LoginRM::MOnSuccess(const ApiResponse<LoginRMResponseData>& reply) {
    if (!reply.data) throw std::runtime_error("login reply without data");
    // A reply without a real server time would move the game clock back to 1970: it counts as a failed login,
    // which keeps the stored time, the links and the offset.
    if (reply.data->absoluteNowTime <= 0) {
        LogUtil::LogWarning("登录响应缺少有效的服务器时间，保留原有时间与偏移");
        throw std::runtime_error("login reply without a positive server time");
    }
    LoginReply login;
    login.ServerTime = reply.data->absoluteNowTime;
    if (reply.data->clientConfig) {
        const ClientConfig& c = *reply.data->clientConfig;
        login.Config = LoginClientConfig{c.storeUrl, c.privacyPolicyUrl, c.accountUrl};
    }
    NetworkServices::ApplyLoginSuccess(login);
}

}  // namespace ore::net
