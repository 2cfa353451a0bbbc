#pragma once
// OfflineEarningsView: the claim of the coins the buildings produced while the game was closed or in the
// background. The popup queue opens it (promotion "OffLineProfit") at level View with no record; the screen
// fixes the claim when it is created (the counted absence, capped at OfflineTimeLimit and 0 below
// OfflineTimeMin, and the coins produced in it) and offers it once:
//   Close: the single amount; the background (ad-free players only): the single amount;
//   Get: the double amount once doubled (by an "Offline" rewarded ad, or for free with the ad-free card),
//   else the single one. Each ending sends exactly one CollectResourceCmd (coins flying from the reward
//   label).
// The buttons by state (Close / Wait / Get / x2 ad / x2 free):
//   ad-free, not doubled: x2 free;   ad-free or ads, doubled: Get;
//   ads, not doubled, an ad ready: Close and x2 ad;   ads, not doubled, no ad ready: Close and Wait.
// The reward label rolls from 0 to the amount on every redraw; a change of the ad readiness redraws. Without
// the ad-free card the screen reports an impression of "Offline" when it opens and offers the card (buying it
// switches the screen to the ad-free layout). An ad that fails leaves the screen as it was. Main thread only.
#include "framework/core/BNumber.hpp"
#include "platform/ui/Label.hpp"
#include "ui/screen/View.hpp"
#include "ui/widgets/ProgressBar.hpp"

#include <cstdint>

namespace ore {

class HomeModel;

struct OfflineEarningsViewData : plat::PanelData {
    int64_t MaxDuration = 0;
    int64_t Duration = 0;
    int32_t CurrentLv = 0;
    BNumber Coins;
    bool HasWatchedAds = false;
    bool HasNoAds = false;
};

class OfflineEarningsView : public View<OfflineEarningsViewData> {
public:
    static constexpr const char* Name = "OfflineEarningsView";
    static constexpr const char* Placement = "Offline";
    static constexpr float RollDuration = 1.0f;

    plat::Ref<plat::Button> FadeBtn;
    plat::Ref<ore::ProgressBar> ProgressBar;
    plat::Ref<plat::Label> ProgressBarText, ProgressBarMaxText, RewardText;
    plat::Ref<plat::Button> Getx2AdsBtn, WaitBtn, GetBtn, Getx2NoAdsBtn;
    plat::Ref<plat::Label> MainTitle;
    plat::Ref<plat::Button> CloseBtn;
    plat::Ref<plat::GameObject> FunOpenAdFreeCard;
    plat::Ref<plat::Button> OpenAdFreeCardBtn;
    static void DescribeFields(plat::FieldList<OfflineEarningsView>& f);

    void OnInit(const plat::PanelDataPtr& data) override;
    void OnOpen(const plat::PanelDataPtr& data) override;
    void OnShow() override {}
    void OnHide() override {}
    void OnClose() override {}
    void ClearUIComponents() override;

    void UpdateUI();
    void SendRewards(int multiplier);
    void OnBuyAdFreeComplete();

private:
    void Claim(int multiplier);
    HomeModel* m_HomeModel = nullptr;
    bool claimed_ = false;
};

}  // namespace ore
