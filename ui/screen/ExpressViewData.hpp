#pragma once
// The record of the express offer screen ("ExpressView"): the reward an express barrel holds and the opener's
// callbacks (each may be empty): OnConfirm when the player takes the reward (after the ad, or with the
// ad-free pass), OnCancel when the player declines it, OnClose when the screen closes. HasNoAds is set by the
// screen itself from the ad-free pass when it opens.
#include <functional>

#include "platform/panels/PanelData.hpp"
#include "state/RuntimeRecords.hpp"

namespace ore {

struct ExpressViewData : plat::PanelData {
    RuntimeReward Reward;
    std::function<void()> OnConfirm;
    std::function<void()> OnCancel;
    std::function<void()> OnClose;
    bool HasNoAds = false;
};

}  // namespace ore
