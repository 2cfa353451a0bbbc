#pragma once
// WheelOfFortuneView (View, from the hub's wheel button, no record): the daily free spins, then spins paid
// with a rewarded ad of the placement "Wheel" (taken without an ad with the ad-free pass). The eight slots
// show the rewards of the wheel band that holds the current level.
//
// Buttons (only one of FreeBtn, AdsBtn, AdsFreeBtn, AdsWaitBtn, WaitBtn, NoSpinsBtn shows): NoSpinsBtn once
// every free and ad spin is used; WaitBtn while a spin runs; FreeBtn while free spins are left; then
// AdsFreeBtn with the pass, else AdsBtn while an ad is ready and AdsWaitBtn while none is (redrawn when the
// readiness changes). Hints: TipsFree while free spins are left, else TipsNormal, SpinsText "Spins: a/b" and,
// once an ad spin was used, the countdown to the next ad spin (rewritten on every loop of Timer).
//
// A spin: the command counts it (SpinFortuneWheelCmd), the reward is drawn (DrawRandomReward; its slot is the
// first entry equal in type, subtype and amount), the result box and the lit rim show it, the rotor turns to
// the slot; 1 s after it stops "show_reward_fb" plays, 2 s after that "show_wheel_fb" plays and the reward
// (miner variants resolved) flies from the screen to its currency bar target (CollectResourceCmd); when
// "show_wheel_fb" ends the wheel is idle again. While a spin runs CloseBtn and the ad-free offer do nothing.
// An ad pays one spin however often its reward is reported; a failed or skipped ad spends nothing. A spin
// that was counted is always paid, also when the screen is gone before the reward was shown.
//
// ResultPanel (the group of the result display) shows from "show_reward_fb" until the wheel is idle again.
// Feedbacks holds the named effects: each child object named "reset_fb", "show_reward_fb" or "show_wheel_fb"
// carries a FeedbackPlayer; a missing one completes at once.
#include "platform/scene/GameObject.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Label.hpp"
#include "state/RuntimeRecords.hpp"
#include "ui/controls/BaseUITimer.hpp"
#include "ui/screen/View.hpp"
#include "ui/wheel/SpinArrowControl.hpp"
#include "ui/wheel/SpinLightControl.hpp"
#include "ui/wheel/SpinWheelControl.hpp"
#include "ui/wheel/WheelRewardBox.hpp"
#include "ui/widgets/CommonTopHUD.hpp"

#include <functional>
#include <memory>
#include <string>

namespace ore {

struct RandomReward;

struct WheelOfFortuneViewData : plat::PanelData {
    bool HasWatchedAds = false;
    bool HasNoAds = false;
    bool IsSpinWaiting = false;
    std::shared_ptr<const RandomReward> Rewards;
    RuntimeReward TargetReward;
    int32_t SmLv = 0;
    int32_t MinZbLv = 0;
};

class WheelOfFortuneView : public View<WheelOfFortuneViewData> {
public:
    static constexpr const char* Name = "WheelOfFortuneView";

    plat::Ref<SpinWheelControl> WheelBox;
    plat::Ref<SpinLightControl> LightBox;
    plat::Ref<plat::GameObject> RewardContent, ResultPanel, IconBox, AccelerateBox, FunOpenAdsCard, Feedbacks;
    plat::Ref<plat::Image> IconBoxIcon;
    plat::Ref<plat::Label> IconBoxTxt, AccelerateBoxTxt2, AccelerateBoxTxt;
    plat::Ref<plat::Label> TipsFree, TipsNormal, SpinsText, NextSpinInText;
    plat::Ref<plat::Button> FreeBtn, AdsFreeBtn, AdsBtn, AdsWaitBtn, WaitBtn, NoSpinsBtn, CloseBtn,
        OpenAdFreeCardBtn;
    plat::Ref<SimpleUITimer> Timer;
    plat::Ref<ore::CommonTopHUD> CommonTopHUD;
    static void DescribeFields(plat::FieldList<WheelOfFortuneView>& f) {
        using V = WheelOfFortuneView;
        f.Field("WheelBox", &V::WheelBox)
            .Field("LightBox", &V::LightBox)
            .Field("RewardContent", &V::RewardContent)
            .Field("ResultPanel", &V::ResultPanel)
            .Field("IconBox", &V::IconBox)
            .Field("IconBoxIcon", &V::IconBoxIcon)
            .Field("IconBoxTxt", &V::IconBoxTxt)
            .Field("AccelerateBox", &V::AccelerateBox)
            .Field("AccelerateBoxTxt2", &V::AccelerateBoxTxt2)
            .Field("AccelerateBoxTxt", &V::AccelerateBoxTxt)
            .Field("TipsFree", &V::TipsFree)
            .Field("TipsNormal", &V::TipsNormal)
            .Field("SpinsText", &V::SpinsText)
            .Field("NextSpinInText", &V::NextSpinInText)
            .Field("FreeBtn", &V::FreeBtn)
            .Field("AdsFreeBtn", &V::AdsFreeBtn)
            .Field("AdsBtn", &V::AdsBtn)
            .Field("AdsWaitBtn", &V::AdsWaitBtn)
            .Field("WaitBtn", &V::WaitBtn)
            .Field("NoSpinsBtn", &V::NoSpinsBtn)
            .Field("CommonTopHUD", &V::CommonTopHUD)
            .Field("CloseBtn", &V::CloseBtn)
            .Field("FunOpenAdsCard", &V::FunOpenAdsCard)
            .Field("OpenAdFreeCardBtn", &V::OpenAdFreeCardBtn)
            .Field("Feedbacks", &V::Feedbacks)
            .Field("Timer", &V::Timer);
    }

    void OnInit(const plat::PanelDataPtr& data) override;
    void OnOpen(const plat::PanelDataPtr& data) override;
    void ClearUIComponents() override;

    void UpdateBtns();
    void UpdateHints();
    void UpdateReward(const RuntimeReward& reward);
    void OnFreeBtnClick();
    void OnAdsBtnClick();
    void OnAdsFreeBtnClick();
    // The slot a reward stops on: the first entry equal in type, subtype and amount (0 when none is).
    int SlotOf(const RuntimeReward& reward);

private:
    void DoSpin();
    void OnStop(int slot);
    void OnShowRewardComplete();
    void OnShowWheelComplete();
    void OnTimerLoop();
    // Plays the named effect of Feedbacks; `done` runs when it completes (at once when there is none).
    void PlayFeedback(const std::string& name, std::function<void()> done = nullptr);
    std::string NextSpinText() const;

    // The reward of the running spin, paid exactly once (shared with the delayed steps).
    struct Payout {
        RuntimeReward reward;
        glm::vec3 from{0.0f};
        bool paid = false;
        void Pay();
    };
    std::shared_ptr<Payout> payout_;
};

}  // namespace ore
