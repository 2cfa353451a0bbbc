/*
 * Runs the wheel of fortune, where the prize is drawn before the wheel turns and the spin only
 * leads up to it. A button handler sends the spin command, then DoSpin draws the reward, finds its
 * slot and starts the rotor. From there control passes through OnStop, OnShowRewardComplete and
 * OnShowWheelComplete, linked by delays and named feedbacks. IsSpinWaiting is set in DoSpin and
 * cleared in the last step, and while it is set the buttons refuse new spins and closing. The
 * Payout is shared with the delayed callbacks, so it can pay without the view.
 */
#include "ui/wheel/WheelOfFortuneView.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "config/Benrow.hpp"
#include "framework/core/GT.hpp"
#include "framework/core/TimeExtensions.hpp"
#include "framework/startup/ResourceLoader.hpp"
#include "platform/anim/FeedbackPlayer.hpp"
#include "platform/core/DelayedActions.hpp"
#include "platform/core/Log.hpp"
#include "platform/panels/PanelKit.hpp"
#include "state/AdsServices.hpp"
#include "state/DrawRewardsHandler.hpp"
#include "state/TypeHandler.hpp"
#include "state/commands/ResourceCommands.hpp"
#include "state/commands/ShopCommands.hpp"
#include "state/home/HomeModel.hpp"
#include "ui/screen/ScreenSprites.hpp"

namespace ore {

namespace {

constexpr const char* kPlacement = "Wheel";

void Show(plat::GameObject* g, bool shown) {
    if (g) g->SetActive(shown);
}
template <typename C>
void Show(const plat::Ref<C>& c, bool shown) {
    // A GameObject is switched directly, while a component is switched through the object that
    // carries it.
    if constexpr (std::is_same_v<C, plat::GameObject>) {
        Show(c.Get(), shown);
    } else if (C* component = c.Get()) {
        component->gameObject()->SetActive(shown);
    }
}
void SetText(const plat::Ref<plat::Label>& l, std::string text) {
    if (auto* label = l.Get()) label->SetText(std::move(text));
}
void SetIcon(const plat::Ref<plat::Image>& image, int32_t type, int32_t subType) {
    plat::Image* img = image.Get();
    if (!img) return;
    // Kinds without an icon leave the image as it was.
    if (auto icon = DrawRewardsHandler::Instance().GetFormattedIcon(type, subType))
        ShowSprite(img, ResourceLoader::LoadAtlasSprite("DefaultPackage", icon->first, icon->second));
}
HomeModel& Home() {
    return RuntimeAppAccess().GetModel<HomeModel>();
}
const DataConfig& Config() {
    return *Benrow::Tables()->TbDataConfig()->Data();
}

}  // namespace

// Several callbacks hold the same Payout, and the flag lets only the first call pay. It is set
// before the command goes out, so anything the command triggers cannot pay a second time. The
// summon and equipment levels are read at payment, not at the draw.
void WheelOfFortuneView::Payout::Pay() {
    if (paid) return;
    paid = true;
    HomeModel& home = Home();
    const RuntimeReward r =
        DrawRewardsHandler::Instance().ApplyRewardVariants(reward, home.SummonLv(), home.MinZbLv());
    CollectResourceCmd collect;
    collect.Type = static_cast<ResourceItem>(r.Type);
    collect.SubType = r.SubType;
    collect.Num = r.Num;
    collect.TemplateId = r.TemplateId;
    collect.StartPos = from;
    collect.UseScreenPos = true;
    RuntimeAppAccess().SendCommand(std::move(collect));
}

void WheelOfFortuneView::OnInit(const plat::PanelDataPtr& data) {
    TakeRecord(data);
    HomeModel& home = GetModel<HomeModel>();
    // The timer's loop event refreshes the countdown text, and the listener is tied to this
    // object's lifetime.
    if (auto* timer = Timer.Get())
        timer->OnLoopEvt.AddListener(Guarded([this] { OnTimerLoop(); }))
            .UnregisterWhenDestroyed(*gameObject());
    Bind(home.IsRewardedAdsReady, [this](bool) { UpdateBtns(); });
    // Buying the ad-free pass (from the offer opened here or anywhere else) turns the ad spins into free
    // ones.
    Bind(home.IsAdsFree, [this](bool owned) {
        Data().HasNoAds = owned;
        UpdateBtns();
        UpdateHints();
    });
    OnClick(FreeBtn, [this] { OnFreeBtnClick(); });
    OnClick(AdsBtn, [this] { OnAdsBtnClick(); });
    OnClick(AdsFreeBtn, [this] { OnAdsFreeBtnClick(); });
    OnClick(OpenAdFreeCardBtn, [this] {
        // Neither the offer nor closing is available while a spin is under way.
        if (Data().IsSpinWaiting) return;
        plat::PanelKit::OpenPanel("SkipAdSlotView", plat::PanelLevel::Dialog);
    });
    OnClick(CloseBtn, [this] {
        if (!Data().IsSpinWaiting) CloseSelf();
    });

    // The reward group and both levels are fixed for as long as the view is open. The slot labels
    // and the result panel use the same stored levels, so their amounts agree.
    auto& d = Data();
    d.HasNoAds = home.IsAdsFree.Value();
    d.HasWatchedAds = false;
    d.Rewards = DrawRewardsHandler::Instance().GetWheelOfFortuneRewards(home.CurrentLv.Value());
    d.SmLv = home.SummonLv();
    d.MinZbLv = home.MinZbLv();
}

void WheelOfFortuneView::ClearUIComponents() {
    WheelBox = nullptr;
    LightBox = nullptr;
    RewardContent = ResultPanel = IconBox = AccelerateBox = FunOpenAdsCard = Feedbacks = nullptr;
    IconBoxIcon = nullptr;
    IconBoxTxt = AccelerateBoxTxt2 = AccelerateBoxTxt = TipsFree = TipsNormal = SpinsText = NextSpinInText =
        nullptr;
    FreeBtn = AdsFreeBtn = AdsBtn = AdsWaitBtn = WaitBtn = NoSpinsBtn = CloseBtn = OpenAdFreeCardBtn =
        nullptr;
    Timer = nullptr;
    CommonTopHUD = nullptr;
    View::ClearUIComponents();
}

// Fills the slots first, then brings buttons, hints, lights and panels to their resting state.
void WheelOfFortuneView::OnOpen(const plat::PanelDataPtr&) {
    if (ore::CommonTopHUD* hud = CommonTopHUD.Get()) hud->UpdateUI();
    const auto& d = Data();
    if (d.Rewards) {
        plat::GameObject* content = RewardContent.Get();
        const size_t slots = content ? content->transform()->childCount() : 0;
        const auto& entries = d.Rewards->GroupReward;
        if (entries.size() > slots)
            plat::Log::Error("[Wheel] reward group {} has {} entries for {} slots; the rest are not shown",
                             d.Rewards->Id, entries.size(), slots);
        // The bound makes the content pointer usable, as slots is 0 when it is missing. With 10
        // entries and 8 slots the first 8 are drawn.
        for (size_t i = 0; i < std::min(entries.size(), slots); ++i) {
            auto* box = content->transform()
                            ->GetChild(static_cast<int>(i))
                            ->gameObject()
                            ->GetComponent<WheelRewardBox>();
            if (!box) continue;
            const CommonReward& r = entries[i].Reward;
            SetText(box->Value, DrawRewardsHandler::Instance().GetFormattedNumString(
                                    r.Type, r.Subtype, r.Num.Str(), d.SmLv, d.MinZbLv));
            SetIcon(box->Icon, r.Type, r.Subtype);
        }
    }
    UpdateBtns();
    UpdateHints();
    if (auto* lights = LightBox.Get()) lights->ShowIdle();
    HomeModel& home = GetModel<HomeModel>();
    // An impression counts only when the ad spin is what the player is offered: free spins used up
    // and no ad-free pass.
    if (home.WheelFreeCnt.Value() >= Config().WheelFreeTimes && !d.HasNoAds)
        AdsServices::RewardedAds().ImpressRV(kPlacement, home.IsRewardedAdsReady.Value());
    Show(ResultPanel, false);
    PlayFeedback("reset_fb");
}

// Picks a single button by priority: no spins left, spin running, free spin, pass spin, then ad or
// wait for an ad. With free at 1 of 1, ads at 2 of 5, no pass and an ad ready, AdsBtn is chosen.
// The first test comes before the waiting one, so during the day's last spin NoSpinsBtn shows
// instead of WaitBtn.
void WheelOfFortuneView::UpdateBtns() {
    const auto& d = Data();
    HomeModel& home = GetModel<HomeModel>();
    const int free = home.WheelFreeCnt.Value(), freeMax = Config().WheelFreeTimes;
    const int ads = home.WheelAdsCnt.Value(), adsMax = Config().WheelAdTimes;
    Show(FunOpenAdsCard, !d.HasNoAds);
    const plat::Button* only = nullptr;
    if (free >= freeMax && ads >= adsMax) {
        only = NoSpinsBtn.Get();
    } else if (d.IsSpinWaiting) {
        only = WaitBtn.Get();
    } else if (free < freeMax) {
        only = FreeBtn.Get();
    } else if (d.HasNoAds) {
        only = AdsFreeBtn.Get();
    } else {
        only = home.IsRewardedAdsReady.Value() ? AdsBtn.Get() : AdsWaitBtn.Get();
    }
    // If the chosen button is not set in the template, the others are still hidden.
    for (const auto* b : {&NoSpinsBtn, &WaitBtn, &FreeBtn, &AdsFreeBtn, &AdsBtn, &AdsWaitBtn})
        Show(*b, b->Get() && b->Get() == only);
}

std::string WheelOfFortuneView::NextSpinText() const {
    // Clamped at zero, so a time already past does not show as negative.
    const int64_t left =
        std::max<int64_t>(0, RuntimeAppAccess().GetModel<HomeModel>().WheelNxtAdsTs() - GT::Now());
    return "Next spin in: <color=#f47d06>" + TimeExtensions::FormatHMMS(static_cast<float>(left)) +
           "</color>";
}

// The counters hold spins used, not spins left: with 1 of 5 ad spins used the text reads 4/5.
// While free spins remain, the ad count and countdown stay hidden.
void WheelOfFortuneView::UpdateHints() {
    HomeModel& home = GetModel<HomeModel>();
    const int free = home.WheelFreeCnt.Value(), freeMax = Config().WheelFreeTimes;
    const int ads = home.WheelAdsCnt.Value(), adsMax = Config().WheelAdTimes;
    Show(FunOpenAdsCard, !Data().HasNoAds);
    if (free < freeMax) {
        Show(TipsFree, true);
        Show(TipsNormal, false);
        Show(SpinsText, false);
        Show(NextSpinInText, false);
        return;
    }
    Show(TipsNormal, true);
    Show(SpinsText, true);
    Show(TipsFree, false);
    SetText(SpinsText, fmt::format("Spins: <color=#0df900>{}/{}</color>", adsMax - ads, adsMax));
    // Before the first ad spin there is nothing to wait for, hence no countdown.
    if (ads <= 0) {
        Show(NextSpinInText, false);
    } else {
        Show(NextSpinInText, true);
        SetText(NextSpinInText, NextSpinText());
    }
}

void WheelOfFortuneView::OnTimerLoop() {
    SetText(NextSpinInText, NextSpinText());
}

// Fills the result panel ahead of time; DoSpin calls this before the wheel turns, and OnStop later
// makes the panel visible. Profit props show the coins they are worth, other rewards show an icon
// and an amount.
void WheelOfFortuneView::UpdateReward(const RuntimeReward& reward) {
    const auto& d = Data();
    auto& draws = DrawRewardsHandler::Instance();
    const std::string amount =
        draws.GetFormattedNumString(reward.Type, reward.SubType, reward.Num, d.SmLv, d.MinZbLv);
    if (reward.Type == static_cast<int32_t>(ResourceItem::Prop) &&
        TypeHandler::IsProfitProps(reward.SubType)) {
        Show(IconBox, false);
        Show(AccelerateBox, true);
        int64_t seconds = 0;
        if (auto prop = Benrow::Tables()->TbPropMould()->GetOrDefault(reward.SubType)) {
            try {
                // Amount times duration per item: a reward of 2 with an ItemParam of 3600 gives
                // 7200. Text that is not a number is logged and leaves 0, so the panel still gets
                // drawn.
                seconds = std::stoll(reward.Num) * std::stoll(prop->ItemParam.Str());
            } catch (const std::exception&) {
                plat::Log::Error("[Wheel] profit item {} has no whole amount or duration", reward.SubType);
            }
        }
        SetText(AccelerateBoxTxt,
                GetModel<HomeModel>().GetProductionCoinsForDuration(seconds).ToString(true));
        SetText(AccelerateBoxTxt2, amount);
    } else {
        Show(IconBox, true);
        Show(AccelerateBox, false);
        SetIcon(IconBoxIcon, reward.Type, reward.SubType);
        SetText(IconBoxTxt, amount);
    }
}

// Matches on type, subtype and the amount as text, so "10" and "10.0" count as different. Of
// identical entries the first is taken. Without a match slot 0 is used; that affects only where
// the wheel stops, since the payout keeps the drawn reward.
int WheelOfFortuneView::SlotOf(const RuntimeReward& reward) {
    const auto& rewards = Data().Rewards;
    if (!rewards) return 0;
    const auto& entries = rewards->GroupReward;
    for (size_t i = 0; i < entries.size(); ++i) {
        const CommonReward& r = entries[i].Reward;
        if (r.Type == reward.Type && r.Subtype == reward.SubType && r.Num.Str() == reward.Num)
            return static_cast<int>(i);
    }
    return 0;
}

// The guard comes before the command, so a second click during a spin does not use up another free
// spin.
void WheelOfFortuneView::OnFreeBtnClick() {
    if (Data().IsSpinWaiting) return;
    SpinFortuneWheelCmd spin;
    spin.SpinOption = SpinFortuneWheelCmd::Option::Free;
    SendCommand(std::move(spin));
    DoSpin();
}

void WheelOfFortuneView::OnAdsFreeBtnClick() {
    if (Data().IsSpinWaiting) return;
    SpinFortuneWheelCmd spin;
    spin.SpinOption = SpinFortuneWheelCmd::Option::AdsFree;
    SendCommand(std::move(spin));
    DoSpin();
}

void WheelOfFortuneView::OnAdsBtnClick() {
    if (Data().IsSpinWaiting) return;
    // The callback can run after the view is gone, so it gets a checked reference, and the start
    // position for the coin flight is taken now.
    plat::Ref<plat::UIPanel> self(this);
    auto rewarded = std::make_shared<bool>(false);
    const glm::vec3 from = transform()->position();
    AdsServices::RewardedAds().ShowRV(
        kPlacement,
        [self, rewarded, from] {
            if (*rewarded) return;  // one spin per ad, however often the reward is reported
            *rewarded = true;
            SpinFortuneWheelCmd spin;
            spin.SpinOption = SpinFortuneWheelCmd::Option::Ads;
            RuntimeAppAccess().SendCommand(std::move(spin));
            auto* view = dynamic_cast<WheelOfFortuneView*>(self.Get());
            // A view that is closing counts as gone, because a spin started on it would not be
            // seen through.
            if (view && !view->isClosing()) {
                view->DoSpin();
                return;
            }
            // The wheel was closed while the ad played: the watched spin is paid without the show.
            auto rewards = DrawRewardsHandler::Instance().GetWheelOfFortuneRewards(Home().CurrentLv.Value());
            Payout payout{DrawRewardsHandler::Instance().DrawRandomReward(*rewards), from};
            payout.Pay();
        },
        nullptr);
}

// Sets the target and the waiting flag before refreshing, because UpdateBtns reads the flag to
// show WaitBtn.
void WheelOfFortuneView::DoSpin() {
    auto& d = Data();
    if (!d.Rewards || d.IsSpinWaiting) return;
    const RuntimeReward target = DrawRewardsHandler::Instance().DrawRandomReward(*d.Rewards);
    const int slot = SlotOf(target);
    d.TargetReward = target;
    d.IsSpinWaiting = true;
    UpdateBtns();
    UpdateHints();
    UpdateReward(target);
    if (auto* lights = LightBox.Get()) lights->ShowAll();
    // Each spin gets its own Payout. Callbacks copy the pointer instead of reading payout_, which
    // belongs to the view.
    payout_ = std::make_shared<Payout>(Payout{target, transform()->position()});
    plat::Ref<plat::UIPanel> self(this);
    auto payout = payout_;
    // When the view no longer exists the show is skipped and the reward paid at once. With no
    // wheel in the template this runs immediately.
    auto onStop = [self, payout, slot] {
        auto* view = dynamic_cast<WheelOfFortuneView*>(self.Get());
        if (!view) {
            payout->Pay();
            return;
        }
        view->OnStop(slot);
    };
    if (auto* wheel = WheelBox.Get()) {
        wheel->StartSpin(slot, onStop);
    } else {
        onStop();
    }
}

// Blinks the winning slot's light for a second before the result panel opens.
void WheelOfFortuneView::OnStop(int slot) {
    if (auto* lights = LightBox.Get()) lights->ShowSingle(slot);
    plat::Ref<plat::UIPanel> self(this);
    auto payout = payout_;
    plat::DelayedActions::Run(1.0f, [self, payout] {
        auto* view = dynamic_cast<WheelOfFortuneView*>(self.Get());
        if (!view) {
            payout->Pay();
            return;
        }
        Show(view->ResultPanel, true);
        view->PlayFeedback("show_reward_fb", [self] {
            if (auto* v = dynamic_cast<WheelOfFortuneView*>(self.Get())) v->OnShowRewardComplete();
        });
    });
}

// Leaves the result on screen for two seconds, then starts the return to the wheel and pays. The
// payment does not wait for that feedback and happens with or without the view.
void WheelOfFortuneView::OnShowRewardComplete() {
    plat::Ref<plat::UIPanel> self(this);
    auto payout = payout_;
    plat::DelayedActions::Run(2.0f, [self, payout] {
        auto* view = dynamic_cast<WheelOfFortuneView*>(self.Get());
        if (view) {
            view->PlayFeedback("show_wheel_fb", [self] {
                if (auto* v = dynamic_cast<WheelOfFortuneView*>(self.Get())) v->OnShowWheelComplete();
            });
        }
        payout->Pay();
    });
}

// The flag has to be cleared before UpdateBtns, which would otherwise keep WaitBtn on screen.
void WheelOfFortuneView::OnShowWheelComplete() {
    Data().IsSpinWaiting = false;
    Show(ResultPanel, false);
    if (auto* lights = LightBox.Get()) lights->ShowIdle();
    UpdateBtns();
    UpdateHints();
}

// Looks for the named feedback among the direct children of Feedbacks. A missing or inactive
// player would never report completion, so done is called straight away and the chain of steps
// carries on; callers must therefore expect done to run before this returns.
void WheelOfFortuneView::PlayFeedback(const std::string& name, std::function<void()> done) {
    plat::FeedbackPlayer* player = nullptr;
    if (plat::GameObject* holder = Feedbacks.Get()) {
        plat::Transform* t = holder->transform();
        for (int i = 0; i < t->childCount() && !player; ++i) {
            plat::GameObject* child = t->GetChild(i)->gameObject();
            if (child->name() == name) player = child->GetComponent<plat::FeedbackPlayer>();
        }
    }
    if (!player || !player->gameObject()->activeInHierarchy()) {
        if (done) done();
        return;
    }
    if (done) {
        // One completion per call: the listener removes itself.
        auto id = std::make_shared<int>(0);
        // The listener needs its own id, which is known only after it has been added, hence the
        // shared integer filled in below. Removal is put off through a zero delay, so the listener
        // is not taken out during its own call.
        plat::Ref<plat::FeedbackPlayer> ref(player);
        *id = player->AddCompletionListener([ref, id, done] {
            if (ref.Get()) {
                plat::DelayedActions::Run(0.0f, [ref, id] {
                    if (auto* q = ref.Get()) q->RemoveCompletionListener(*id);
                });
            }
            done();
        });
    }
    player->Play();
}

}  // namespace ore
