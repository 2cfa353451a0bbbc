/*
 * Drives three boost popups: buying and using a time-skip prop, showing what the skip earned, and
 * starting or extending the income bonus. The first two form a chain, where the purchase view
 * sends the buy and skip commands and hands the resulting coins and duration to the result view.
 * The bonus view stands alone and redraws from HomeModel and IncomeService. In all three, OnInit
 * takes the data record before anything else, since OnOpen and the click handlers read it through
 * Data().
 */
#include "ui/shop/TimeSkipViews.hpp"

#include "config/Benrow.hpp"
#include "framework/core/TimeExtensions.hpp"
#include "state/AdsServices.hpp"
#include "state/CurrencyModel.hpp"
#include "state/HomeModel.hpp"
#include "state/commands/ResourceCommands.hpp"
#include "state/commands/ShopCommands.hpp"
#include "state/services/IncomeService.hpp"
#include "state/services/TimeSkipCommands.hpp"
#include "ui/screen/TipViews.hpp"
#include "ui/shop/OfferPopups.hpp"
#include "ui/shop/UiBits.hpp"
#include "ui/widgets/RollNumberUtil.hpp"

namespace ore {

// --- buy and use a prop ---

void PurchaseAccelerationPropsView::DescribeFields(plat::FieldList<PurchaseAccelerationPropsView>& f) {
    using C = PurchaseAccelerationPropsView;
    // The names here and the resets in ClearUIComponents cover the same set of references; a new
    // reference belongs in both.
    f.Field("CommonTopHUD", &C::CommonTopHUD)
        .Field("GoodsTitle", &C::GoodsTitle)
        .Field("TimeTxt", &C::TimeTxt)
        .Field("GetBtn", &C::GetBtn)
        .Field("CurrencyIcon", &C::CurrencyIcon)
        .Field("Price", &C::Price)
        .Field("CloseBtn", &C::CloseBtn);
}

// Drops this view's own references first and then lets the base class clear its part.
void PurchaseAccelerationPropsView::ClearUIComponents() {
    CommonTopHUD = nullptr;
    GoodsTitle = TimeTxt = Price = nullptr;
    GetBtn = CloseBtn = nullptr;
    CurrencyIcon = nullptr;
    View::ClearUIComponents();
}

// The goods row is found by the enum's name, not its number. CostGems is overwritten from that row
// whatever the opener put there, so the price drawn by OnOpen and the amount charged in
// OnGetBtnClick are one value.
void PurchaseAccelerationPropsView::OnInit(const plat::PanelDataPtr& data) {
    TakeRecord(data);
    OnClick(GetBtn, [this] { OnGetBtnClick(); });
    OnClick(CloseBtn, [this] { CloseSelf(); });
    const auto& goods = Benrow::Tables()->TbStoreGoods()->Get(std::string(EnumName(Data().GoodsId)));
    Data().CostGems = BNumber::Parse(goods->ExchangeCost.Num.Str());
}

// Needs the CostGems that OnInit worked out.
void PurchaseAccelerationPropsView::OnOpen(const plat::PanelDataPtr&) {
    if (ore::CommonTopHUD* hud = CommonTopHUD.Get()) hud->UpdateUI();
    const auto& tables = *Benrow::Tables();
    const auto& goods = tables.TbStoreGoods()->Get(std::string(EnumName(Data().GoodsId)));
    const auto& prop = tables.TbPropMould()->Get(static_cast<int32_t>(Data().PropItem));
    uibits::SetText(GoodsTitle, goods->Name.Str());
    // ItemParam holds the prop's duration as text, the same text OnGetBtnClick parses for the
    // skip. std::stoll throws when the text does not begin with a number, so the table row must
    // carry a whole number.
    uibits::SetText(TimeTxt,
                    TimeExtensions::FormatHMMS(static_cast<float>(std::stoll(prop->ItemParam.Str()))));
    uibits::SetText(Price, Data().CostGems.ToString(true));
    uibits::SetCostColour(Price, GetModel<CurrencyModel>().Gems().Value(), Data().CostGems);
    uibits::SetResourceIcon(CurrencyIcon, goods->ExchangeCost.Type);
}

// Runs purchase, skip and result in that order, and closes this view on either path. A balance
// equal to the price is enough: 50 gems against a cost of 50 goes on to buy, while 49 opens the
// tip and sends no command.
void PurchaseAccelerationPropsView::OnGetBtnClick() {
    if (GetModel<CurrencyModel>().Gems().Value() < Data().CostGems) {
        plat::PanelKit::OpenPanel<NotEnoughGemsView>(plat::PanelLevel::View);
        CloseSelf();
        return;
    }
    const auto& prop = Benrow::Tables()->TbPropMould()->Get(static_cast<int32_t>(Data().PropItem));
    // The purchase has to come before the skip, because the skip names the prop that was just
    // bought.
    PurchaseTimeSkipCmd buy;
    buy.PropItem = Data().PropItem;
    buy.CostGems = Data().CostGems;
    buy.Num = 1;
    SendCommand(buy);
    TimeSkipCmd skip;
    skip.PropId = prop->Id;
    skip.Duration = std::stoll(prop->ItemParam.Str());
    const TimeSkipResult result = SendCommand(skip);
    // The result view opens only for a skip that reports Done. It gets the coins and duration from
    // the command's result, not from the prop's table row.
    if (result.Done) {
        auto data = std::make_shared<UseAccelerationPropsViewData>();
        data->Coins = result.Coins;
        data->Duration = result.Duration;
        plat::PanelKit::OpenPanel<UseAccelerationPropsView>(plat::PanelLevel::View, data);
    }
    CloseSelf();
}

// --- the skip's result ---

void UseAccelerationPropsView::ClearUIComponents() {
    CommonTopHUD = nullptr;
    Time = RewardTxt = nullptr;
    BtnClose = nullptr;
    View::ClearUIComponents();
}

void UseAccelerationPropsView::OnInit(const plat::PanelDataPtr& data) {
    TakeRecord(data);
    OnClick(BtnClose, [this] { OnCloseBtnClick(); });
}

// The label is set to zero before the roll begins, so no template text shows in the meantime. The
// roll formats with the same ToString(true), which keeps the look of the number steady from the
// first step to the last.
void UseAccelerationPropsView::OnOpen(const plat::PanelDataPtr&) {
    uibits::SetText(Time, TimeExtensions::FormatHMMS(static_cast<float>(Data().Duration)));
    uibits::SetText(RewardTxt, BNumber::Zero.ToString(true));
    RollNumberUtil::RollRichText<BNumber>(RewardTxt.Get(), BNumber::Zero, Data().Coins, RollDuration,
                                          [](const BNumber& v) { return v.ToString(true); })();
    if (ore::CommonTopHUD* hud = CommonTopHUD.Get()) hud->UpdateUI();
}

// The start position is read from the reward label and the command is sent before CloseSelf, while
// the label is still there. Without a currency bar EndPos keeps its default value.
void UseAccelerationPropsView::OnCloseBtnClick() {
    CollectResourceCmd cmd;
    cmd.Type = ResourceItem::Coin;
    cmd.Num = Data().Coins.ToString();
    cmd.StartPos = uibits::PositionOf(RewardTxt);
    if (ore::CommonTopHUD* hud = CommonTopHUD.Get()) cmd.EndPos = hud->GoldCoinPos();
    cmd.UseScreenPos = true;
    cmd.DoNotModifyOnComplete = true;  // the skip paid the coins; the flight only shows them
    SendCommand(cmd);
    CloseSelf();
}

// --- income bonus ---

void IncomeBonusView::DescribeFields(plat::FieldList<IncomeBonusView>& f) {
    using C = IncomeBonusView;
    f.Field("FadeBtn", &C::FadeBtn)
        .Field("AdsContent", &C::AdsContent)
        .Field("FreeBtn", &C::FreeBtn)
        .Field("AdsDisabledBtn", &C::AdsDisabledBtn)
        .Field("AdsWaitBtn", &C::AdsWaitBtn)
        .Field("AdsActivateBtn", &C::AdsActivateBtn)
        .Field("AdsExtendBtn", &C::AdsExtendBtn)
        .Field("AdsProgressBarBox", &C::AdsProgressBarBox)
        .Field("AdsFreeContent", &C::AdsFreeContent)
        .Field("AdsFreeProgressBarBox", &C::AdsFreeProgressBarBox)
        .Field("AdsFreeActivateBtn", &C::AdsFreeActivateBtn)
        .Field("AdsFreeDisabledBtn", &C::AdsFreeDisabledBtn)
        .Field("ExtractClickHolder", &C::ExtractClickHolder)
        .Field("ExtractText", &C::ExtractText)
        .Field("CloseBtn", &C::CloseBtn)
        .Field("FunOpenAdsCard", &C::FunOpenAdsCard)
        .Field("OpenAdFreeCardBtn", &C::OpenAdFreeCardBtn);
}

void IncomeBonusView::ClearUIComponents() {
    FadeBtn = FreeBtn = AdsDisabledBtn = AdsWaitBtn = AdsActivateBtn = AdsExtendBtn = nullptr;
    AdsFreeActivateBtn = AdsFreeDisabledBtn = CloseBtn = OpenAdFreeCardBtn = nullptr;
    AdsContent = AdsProgressBarBox = AdsFreeContent = AdsFreeProgressBarBox = ExtractClickHolder = nullptr;
    FunOpenAdsCard = nullptr;
    ExtractText = nullptr;
    View::ClearUIComponents();
}

// HasNoAds is a snapshot taken here; afterwards this view changes it only in the purchase callback
// of OnOpenAdFreeCardBtnClick. UpdateUI reads the snapshot, not the model.
void IncomeBonusView::OnInit(const plat::PanelDataPtr& data) {
    TakeRecord(data);
    auto& home = GetModel<HomeModel>();
    Data().HasWatchedAds = false;
    Data().HasNoAds = home.IsAdsFree.Value();
    OnClick(CloseBtn, [this] { CloseSelf(); });
    OnClick(FadeBtn, [this] { CloseSelf(); });
    OnClick(AdsActivateBtn, [this] { OnAdsBtnClick(); });
    OnClick(AdsExtendBtn, [this] { OnAdsBtnClick(); });
    OnClick(AdsFreeActivateBtn, [this] { OnAdsFreeActivateBtnClick(); });
    OnClick(OpenAdFreeCardBtn, [this] { OnOpenAdFreeCardBtnClick(); });
    // OnOpen ignores its argument, so nullptr will do. Going through OnOpen instead of UpdateUI is
    // what reports the impression again once the bonus end moves.
    Bind(home.IncomeAdvertiseTimeTs, [this](int64_t) { OnOpen(nullptr); });
    Bind(home.IsRewardedAdsReady, [this](bool) { UpdateUI(); });
}

// Owners of the ad-free pass are not offered an ad, so no impression is reported for them.
void IncomeBonusView::OnOpen(const plat::PanelDataPtr&) {
    UpdateUI();
    if (!Data().HasNoAds)
        AdsServices::RewardedAds().ImpressRV("Profit", GetModel<HomeModel>().IsRewardedAdsReady.Value());
}

// Draws the whole state afresh on each call, so callers need not know what changed. Of the
// disabled, extend, activate and wait buttons exactly one is switched on. With the bonus
// extendable, a countdown of 120 and an ad ready, that is AdsExtendBtn; at countdown 0 it is
// AdsActivateBtn; with no ad ready it is AdsWaitBtn. Once the bonus cannot be extended,
// AdsDisabledBtn wins whatever the ad's state.
void IncomeBonusView::UpdateUI() {
    const auto& income = IncomeService::Instance();
    const bool canExtend = income.CanExtend();
    const int64_t countdown = income.Countdown();
    const bool noAds = Data().HasNoAds;
    const bool ready = GetModel<HomeModel>().IsRewardedAdsReady.Value();
    uibits::Show(AdsContent, !noAds);
    uibits::Show(AdsFreeContent, noAds);
    uibits::Show(ExtractClickHolder, canExtend);
    uibits::SetText(ExtractText, "MAXIMUM\nBONUS\nVALIDITY!");
    uibits::ShowOf(FreeBtn, false);
    // The pass has its own pair of buttons, which depend on canExtend alone, since no ad has to be
    // ready.
    uibits::ShowOf(AdsFreeDisabledBtn, noAds && !canExtend);
    uibits::ShowOf(AdsFreeActivateBtn, noAds && canExtend);
    uibits::Show(FunOpenAdsCard, !noAds);
    uibits::ShowOf(AdsDisabledBtn, !canExtend);
    uibits::ShowOf(AdsExtendBtn, canExtend && countdown > 0 && ready);
    uibits::ShowOf(AdsActivateBtn, canExtend && countdown <= 0 && ready);
    uibits::ShowOf(AdsWaitBtn, canExtend && !ready);
}

// The reward callback captures nothing and sends through RuntimeApp, so it does not depend on this
// view still being open when the ad ends. The view redraws through its binding to the bonus end.
void IncomeBonusView::OnAdsBtnClick() {
    AdsServices::RewardedAds().ShowRV("Profit", [] { RuntimeApp::Instance().SendCommand(IncomeBonusCmd{}); },
                                      {});
}

// Sends the same command as a watched ad, without showing one.
void IncomeBonusView::OnAdsFreeActivateBtnClick() {
    SendCommand(IncomeBonusCmd{});
}

void IncomeBonusView::OnOpenAdFreeCardBtnClick() {
    auto data = std::make_shared<SkipAdSlotViewData>();
    data->IsActiveOpen = true;
    // The pass is read again from the model instead of being assumed bought, and the redraw then
    // swaps the ad content for the ad-free content.
    data->OnBuyComplete = Guarded([this] {
        Data().HasNoAds = GetModel<HomeModel>().IsAdsFree.Value();
        UpdateUI();
    });
    plat::PanelKit::OpenPanel<SkipAdSlotView>(plat::PanelLevel::Dialog, data);
}

}  // namespace ore
