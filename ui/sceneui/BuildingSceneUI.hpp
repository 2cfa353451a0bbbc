#pragma once
// BuildingSceneUI<T>: what the coin forge's widget (ForgeUI) and the mineshaft's (MineshaftUI) share over
// their building: the round's progress on a slider, the level ("LVL n"), the count of levels the next upgrade
// buys ("+n", at least 1) and its price, the upgrade button's affordable look, the floating texts of a
// collected amount and of a production rate, and the two level bars.
//
// The affordable look: InitActivated sets it without an effect (the button's animator plays "GetIdle" when
// affordable, else "UpgradeIdle"); SetActivated changes it only when it differs from the last one, then sets
// the button's interactable flag and plays the feedback sequence "get_fb" or "upgrade_fb". The floating texts
// are the feedback players named by _FloatingRewardxtFB and _FloatingGoldTxtFB in Feedbacks (a name that no
// player carries is broken data: std::out_of_range). Missing labels, sliders and bars are skipped. Main
// thread.
#include "framework/core/BNumber.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/Slider.hpp"
#include "ui/sceneui/BaseSceneUI.hpp"
#include "ui/widgets/ProgressBar.hpp"
#include "ui/widgets/UIFeedbacks.hpp"

#include <algorithm>
#include <string>

#include <fmt/format.h>

namespace ore {

template <typename T>
class BuildingSceneUI : public BaseSceneUI<T> {
public:
    plat::Ref<plat::Button> BtnAction;      // the upgrade button; carries an animator
    plat::Ref<plat::GameObject> Activated;  // not written
    plat::Ref<plat::Slider> SliderTime;
    plat::Ref<ProgressBar> CurrentSlider;
    plat::Ref<ProgressBar> LevelUpSlide;
    plat::Ref<plat::Label> LvTxt;
    plat::Ref<plat::Label> TimeTxt;  // the production
    plat::Ref<plat::Label> NumTxt;
    plat::Ref<plat::Label> CostTxt;
    std::string _FloatingGoldTxtFB;
    std::string _FloatingRewardxtFB;
    plat::Ref<UIFeedbacks> Feedbacks;
    bool grayState = false;  // the last affordable state

    // Slider at passed / max (0 without a round).
    void SetProgress(float passed, float max) {
        if (plat::Slider* s = SliderTime.Get()) s->SetValue(max > 0 ? passed / max : 0.0f);
    }
    void SetLv(int levelIndex, int /*unused*/ = 0, int /*unused*/ = 0) {
        SetText(LvTxt, fmt::format("LVL {}", levelIndex + 1));
    }
    void SetNum(int count) { SetText(NumTxt, fmt::format("+{}", std::max(1, count))); }
    void SetCost(const BNumber& price) { SetText(CostTxt, price.ToString(true)); }
    void InitActivated(bool affordable) {
        grayState = affordable;
        if (plat::Button* b = BtnAction.Get()) {
            if (auto* animator = b->gameObject()->template GetComponent<plat::Animator>()) {
                animator->Play(affordable ? "GetIdle" : "UpgradeIdle");
            }
        }
    }
    void SetActivated(bool affordable) {
        if (affordable == grayState) return;
        grayState = affordable;
        if (plat::Button* b = BtnAction.Get()) b->SetInteractable(affordable);
        if (UIFeedbacks* f = Feedbacks.Get()) f->CallFB(affordable ? "get_fb" : "upgrade_fb");
    }
    void PlayRewardFloatingFeedBack(const std::string& amount) {
        PlayFloating(_FloatingRewardxtFB, "+" + amount);
    }
    void PlayRateFloatingFeedBack(float rate) { PlayFloating(_FloatingGoldTxtFB, fmt::format("x{}", rate)); }
    void SetCurrentSlider(float value) {
        if (ProgressBar* p = CurrentSlider.Get()) p->SetFillAmount(value);
    }
    void SetLevelUpSlider(float value) {
        if (ProgressBar* p = LevelUpSlide.Get()) p->SetFillAmount(value);
    }

protected:
    // A shared field as a member of the widget, for the widget's DescribeFields.
    template <typename M>
    static M T::*Own(M BuildingSceneUI::*member) {
        return static_cast<M T::*>(member);
    }
    static void SetText(const plat::Ref<plat::Label>& label, std::string text) {
        if (plat::Label* l = label.Get()) l->SetText(std::move(text));
    }
    void PlayFloating(const std::string& player, std::string text) {
        UIFeedbacks* f = Feedbacks.Get();
        if (!f) return;
        plat::FeedbackPlayer* p = f->GetFB(player);
        p->SetFloatingText(std::move(text));
        p->Play();
    }
};

}  // namespace ore
