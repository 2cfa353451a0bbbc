#pragma once
// BaseServerRM<TReq, TResp>: a model of a game-server call; its request data (TReq, derived from
// CommonRMRequestData) carries the common block, stamped from CommonRepo and the saved run "Main" at the
// moment of the send. The request data must exist by then (Compose or the caller makes it): a model sent
// without it is a programming error.
#include <stdexcept>

#include "net/models/BaseRM.hpp"
#include "net/models/CommonRMRequestData.hpp"

namespace ore::net {

// Writes the common block into `data`.
void StampFingerprints(CommonRMRequestData& data);

template <typename TReq, typename TResp>
class BaseServerRM : public BaseRM<TReq, TResp> {
    static_assert(std::is_base_of_v<CommonRMRequestData, TReq>, "a server request carries the common block");

protected:
    void ComposeFingerprints() override {
        if (!this->RequestData)
            throw std::logic_error("request data must be set before " + this->Endpoint() + " is sent");
        StampFingerprints(*this->RequestData);
    }
};

}  // namespace ore::net
