/*
 * Shows the coins earned during an absence and pays them out through a single claim. OnInit takes
 * a snapshot of the duration, level, coins and ad state into a new record, and later handlers
 * change only the two flags in it, HasWatchedAds and HasNoAds. Each change of a flag goes through
 * UpdateUI, which derives the reward text and the visible buttons from the record. Payment is
 * separate from doubling: the coins leave only through Claim, which sends the command and closes
 * the screen.
 */
#include "ui/screen/OfflineEarningsView.hpp"

#include "config/Benrow.hpp"
#include "framework/core/TimeExtensions.hpp"
#include "platform/core/Time.hpp"
#include "state/AdsServices.hpp"
#include "state/commands/ResourceCommands.hpp"
#include "state/home/HomeModel.hpp"
#include "state/services/OfflineService.hpp"
#include "ui/widgets/RollNumberUtil.hpp"

#include <fmt/format.h>

#include <algorithm>

namespace ore {

namespace {
// Switches the object that holds the component, not the component's own object, so whatever else
// sits under that parent appears and disappears with the button. An unset reference or an object
// without a parent is skipped.
template <typename T>
void ShowParentOf(const plat::Ref<T>& c, bool on) {
    if (T* o = c.Get())
        if (plat::GameObject* p = o->gameObject()->parent()) p->SetActive(on);
}
}  // namespace

void OfflineEarningsView::DescribeFields(plat::FieldList<OfflineEarningsView>& f) {
    f.Field("FadeBtn", &OfflineEarningsView::FadeBtn)
        .Field("ProgressBar", &OfflineEarningsView::ProgressBar)
        .Field("ProgressBarText", &OfflineEarningsView::ProgressBarText)
        .Field("ProgressBarMaxText", &OfflineEarningsView::ProgressBarMaxText)
        .Field("RewardText", &OfflineEarningsView::RewardText)
        .Field("Getx2AdsBtn", &OfflineEarningsView::Getx2AdsBtn)
        .Field("WaitBtn", &OfflineEarningsView::WaitBtn)
        .Field("GetBtn", &OfflineEarningsView::GetBtn)
        .Field("Getx2NoAdsBtn", &OfflineEarningsView::Getx2NoAdsBtn)
        .Field("MainTitle", &OfflineEarningsView::MainTitle)
        .Field("CloseBtn", &OfflineEarningsView::CloseBtn)
        .Field("FunOpenAdFreeCard", &OfflineEarningsView::FunOpenAdFreeCard)
        .Field("OpenAdFreeCardBtn", &OfflineEarningsView::OpenAdFreeCardBtn);
}

void OfflineEarningsView::OnInit(const plat::PanelDataPtr&) {
    // The claim is the screen's own: whatever the opener passed is replaced.
    SetmData(std::make_shared<OfflineEarningsViewData>());
    m_HomeModel = &RuntimeApp::Instance().GetModel<HomeModel>();
    OnClick(CloseBtn, [this] { Claim(1); });
    OnClick(FadeBtn, [this] {
        if (Data().HasNoAds) Claim(1);
    });
    // UpdateUI shows this button only once HasWatchedAds is set, so a tap on the visible button
    // claims with multiplier 2, the same factor the label used.
    OnClick(GetBtn, [this] { Claim(Data().HasNoAds || Data().HasWatchedAds ? 2 : 1); });
    OnClick(Getx2AdsBtn, [this] {
        // The reward callback only sets the flag and redraws; no coins are paid until the player
        // then taps Get.
        AdsServices::RewardedAds().ShowRV(Placement, Guarded([this] {
                                              Data().HasWatchedAds = true;
                                              UpdateUI();
                                          }),
                                          nullptr);
    });
    // The free doubling sets the same flag as a watched ad, so UpdateUI and the Get button have
    // one state to test for both.
    OnClick(Getx2NoAdsBtn, [this] {
        Data().HasWatchedAds = true;
        UpdateUI();
    });
    OnClick(OpenAdFreeCardBtn, [] { plat::PanelKit::OpenPanel("SkipAdSlotView", plat::PanelLevel::Dialog); });
    // Both bound handlers read the record and m_HomeModel, so the bindings must come after those
    // two are set.
    Bind(m_HomeModel->IsRewardedAdsReady, [this](const bool&) { UpdateUI(); });
    // Buying the ad-free card (from the offer here or anywhere) switches to the ad-free layout.
    Bind(m_HomeModel->IsAdsFree, [this](const bool&) { OnBuyAdFreeComplete(); });

    auto& data = Data();
    data.MaxDuration = Benrow::Tables()->TbDataConfig()->OfflineTimeLimit();
    // The absence is read once and the coins are computed from the stored value, so the time on
    // the bar and the coins paid belong to the same duration.
    data.Duration = OfflineService::Instance().GetOfflineDuration();
    data.CurrentLv = m_HomeModel->CurrentLv.Value();
    data.Coins = m_HomeModel->GetProductionCoinsForDuration(data.Duration);
    data.HasWatchedAds = false;
    data.HasNoAds = m_HomeModel->IsAdsFree.Value();
}

void OfflineEarningsView::OnOpen(const plat::PanelDataPtr&) {
    const auto& data = Data();
    // CurrentLv counts from 0 and the title from 1: level 0 reads "FORESTRY 1".
    if (plat::Label* t = MainTitle.Get()) t->SetText(fmt::format("FORESTRY {}", data.CurrentLv + 1));
    if (plat::Label* t = ProgressBarText.Get())
        t->SetText(TimeExtensions::FormatHMMS(static_cast<float>(data.Duration)));
    if (plat::Label* t = ProgressBarMaxText.Get())
        t->SetText("MAX " + TimeExtensions::FormatHMMS(static_cast<float>(data.MaxDuration)));
    // The casts matter, because a division of the integers would give 0 for any absence shorter
    // than the limit. With 1800 out of 7200 the bar fills to 0.25; a limit of 0 gives an empty bar
    // instead of a division by zero.
    if (ore::ProgressBar* bar = ProgressBar.Get())
        bar->SetFillAmount(data.MaxDuration > 0
                               ? static_cast<float>(data.Duration) / static_cast<float>(data.MaxDuration)
                               : 0.0f);
    UpdateUI();
    if (!data.HasNoAds)
        AdsServices::RewardedAds().ImpressRV(Placement, m_HomeModel->IsRewardedAdsReady.Value());
}

void OfflineEarningsView::OnBuyAdFreeComplete() {
    // Read again from the model, not simply set to true, so the handler is right for either value.
    // HasWatchedAds is left alone, so a player who has already doubled keeps the Get button and
    // the double amount.
    Data().HasNoAds = m_HomeModel->IsAdsFree.Value();
    UpdateUI();
}

void OfflineEarningsView::UpdateUI() {
    const auto& data = Data();
    if (plat::Label* t = RewardText.Get()) {
        t->SetText(BNumber::Zero.ToString(true));
        // The base amount in the record is never overwritten, so repeated redraws can't double it
        // twice. With 500 coins the label rolls to 500, and after doubling to 1000.
        const BNumber to = data.Coins * BNumber(data.HasWatchedAds ? 2.0 : 1.0);
        // RollRichText returns a callable, and the trailing parentheses run it; without them the
        // label would stay at zero.
        RollNumberUtil::RollRichText<BNumber>(t, BNumber::Zero, to, RollDuration,
                                              [](const BNumber& v) { return v.ToString(true); })();
    }
    if (plat::GameObject* offer = FunOpenAdFreeCard.Get()) offer->SetActive(!data.HasNoAds);
    const bool ready = m_HomeModel->IsRewardedAdsReady.Value();
    bool close = false, wait = false, get = false, x2Ad = false, x2Free = false;
    // The doubled state is tested first because an ad-free player reaches it too. With the order
    // reversed, such a player would be offered the free doubling again and never see Get.
    if (data.HasWatchedAds)
        get = true;
    else if (data.HasNoAds)
        x2Free = true;
    else {
        // The single claim is offered at once, whether or not an ad is ready; readiness only
        // decides which of the other two buttons stands beside it.
        close = true;
        (ready ? x2Ad : wait) = true;
    }
    ShowParentOf(CloseBtn, close);
    ShowParentOf(WaitBtn, wait);
    ShowParentOf(GetBtn, get);
    ShowParentOf(Getx2AdsBtn, x2Ad);
    ShowParentOf(Getx2NoAdsBtn, x2Free);
}

// Multiplies the stored base amount, not the figure on the label, which may still be rolling. For
// 500 coins, a multiplier of 2 sends 1000. Without a reward label the command keeps its default
// start position and the coins are still sent.
void OfflineEarningsView::SendRewards(int multiplier) {
    CollectResourceCmd collect;
    collect.Type = ResourceItem::Coin;
    if (plat::Label* label = RewardText.Get())
        collect.StartPos = label->gameObject()->transform()->position();
    collect.UseScreenPos = true;
    collect.Num = (Data().Coins * BNumber(static_cast<double>(multiplier))).ToString();
    collect.DoNotModifyOnComplete = false;
    SendCommand(collect);
}

void OfflineEarningsView::Claim(int multiplier) {
    // One claim per screen, whatever is tapped in the frame it closes.
    if (claimed_) return;
    // Set before the command goes out, so a claim triggered while SendRewards is running is turned
    // away as well.
    claimed_ = true;
    SendRewards(multiplier);
    CloseSelf();
}

void OfflineEarningsView::ClearUIComponents() {
    // Only the component references are dropped. claimed_ keeps its value, so clearing the
    // components doesn't open a second claim.
    FadeBtn = Getx2AdsBtn = WaitBtn = GetBtn = Getx2NoAdsBtn = CloseBtn = OpenAdFreeCardBtn = nullptr;
    ProgressBar = nullptr;
    ProgressBarText = ProgressBarMaxText = RewardText = MainTitle = nullptr;
    FunOpenAdFreeCard = nullptr;
    View::ClearUIComponents();
}

}  // namespace ore
