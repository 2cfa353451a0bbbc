#pragma once
// FeedbackRM: the player's message to the support team (endpoint "Feedback", POST) with the network-loading
// overlay shown while it runs. The caller sets RequestData (e-mail address and text) before Send. The e-mail
// address and the text are never written to the log.
#include <string>

#include "net/models/BaseServerRM.hpp"

namespace ore::net {

struct FeedbackRMRequestData : CommonRMRequestData {
    std::string email;
    std::string text;
};
void to_json(nlohmann::ordered_json& j, const FeedbackRMRequestData& d);

class FeedbackRM final : public BaseServerRM<FeedbackRMRequestData, CommonRMResponseData> {
protected:
    plat::HttpMethod Method() const override { return plat::HttpMethod::Post; }
    std::string Endpoint() const override { return "Feedback"; }
    bool UseNetworkLoading() const override { return true; }
};

}  // namespace ore::net
