/*
 * Writes feedback data as JSON: the common block first, then email and text.
 */
#include "net/models/FeedbackRM.hpp"

namespace ore::net {

void to_json(nlohmann::ordered_json& j, const FeedbackRMRequestData& d) {
    to_json(j, static_cast<const CommonRMRequestData&>(d));
    j["email"] = d.email;
    j["text"] = d.text;
}

}  // namespace ore::net
