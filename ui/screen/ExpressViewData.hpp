#pragma once
// The record of the express barrel's offer: the barrel's reward and the opener's three answers (taken,
// closed, later; each may be empty). HasNoAds and HasWatchedAds are the screen's own state (set when it
// initialises, whatever the opener gave).
#include "platform/panels/PanelData.hpp"
#include "state/RuntimeRecords.hpp"

#include <functional>

namespace ore {

struct ExpressViewData : plat::PanelData {
    RuntimeReward Reward;
    std::function<void()> OnConfirm;
    std::function<void()> OnCancel;
    std::function<void()> OnClose;  // "later"
    bool HasNoAds = false;
    bool HasWatchedAds = false;
};

}  // namespace ore
