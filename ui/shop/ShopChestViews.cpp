/*
 * Draws the shop's chest dialogs and the text of the free chest's countdown. OnInit stores the
 * record handed over by the opener, and OnOpen then runs UpdateView, which depends on that record.
 * The two buying dialogs look up the chest's entry for the current chapter, write it back into
 * their record and later send that same record as the purchase command. The lists of contents are
 * shared code, held as one ChestContents per dialog.
 */
#include "ui/shop/ShopChestViews.hpp"

#include "config/Benrow.hpp"
#include "framework/core/TimeExtensions.hpp"
#include "framework/startup/ResourceLoader.hpp"
#include "state/AdsServices.hpp"
#include "state/CurrencyModel.hpp"
#include "state/GoodsHandler.hpp"
#include "state/HomeModel.hpp"
#include "state/commands/ShopCommands.hpp"
#include "state/services/IncomeService.hpp"
#include "ui/screen/TipViews.hpp"
#include "ui/shop/UiBits.hpp"

#include <fmt/format.h>

#include <stdexcept>

namespace ore {

// Both bounds of ChestGoodsId are checked before indexing: in a band of three entries 0 to 2 are
// accepted, while -1 and 3 throw. The entry is returned by value, so callers keep their own copy.
ore::StoreChestInfo CurrentChestSlot(const GoodsData& slot) {
    auto& goods = GoodsHandler::Instance();
    const int32_t chapter = RuntimeApp::Instance().GetModel<HomeModel>().CurrentChapter.Value();
    const auto band = goods.GetCurrentChestGoodsList(chapter);
    if (!band) throw std::out_of_range(fmt::format("no shop chest band holds chapter {}", chapter));
    if (slot.ChestGoodsId < 0 || static_cast<size_t>(slot.ChestGoodsId) >= band->ChestInfo.size())
        throw std::out_of_range(
            fmt::format("shop chest slot {} is not in the band of chapter {}", slot.Id, chapter));
    return band->ChestInfo[static_cast<size_t>(slot.ChestGoodsId)];
}

// Copies the chest's rewards into members, then builds a binder for a list that has none yet. The
// binders' data callbacks capture this, so the object must stay at the same address once it has
// been filled.
void ChestContents::Fill(int32_t chestId, const plat::Ref<plat::Label>& title,
                         const plat::Ref<plat::Transform>& guaranteeContent,
                         const plat::Ref<plat::Transform>& rewardContent) {
    const auto& tables = *Benrow::Tables();
    const auto& chest = tables.TbChestMould()->Get(chestId);
    // Both lists are copied before any binder exists, because UpdateUI below draws from these
    // members.
    rewards = tables.TbSceneReward()->Get(chest->DropId)->RewardItems;
    guarantees = chest->RewardGuarante;
    uibits::SetText(title, chest->NameText.Str());
    if (!vbGuaranteeContent) {
        // A chest without guarantees loads no prefab and gets no binder; its content object is
        // just switched off.
        if (guarantees.empty()) {
            if (plat::Transform* t = guaranteeContent.Get()) t->gameObject()->SetActive(false);
        } else {
            // The template is kept in a member rather than a local, since the binder is given its
            // root and goes on using it after this call.
            guaranteeTemplate = ResourceLoader::Require(
                ResourceLoader::LoadPrefab(uibits::kPackage, CommonIconAttributeBox::Location),
                uibits::kPackage, CommonIconAttributeBox::Location);
            vbGuaranteeContent.emplace();
            vbGuaranteeContent->WithData([this] { return guarantees; })
                .WithItemTemplate(guaranteeTemplate->Root())
                .WithContent(guaranteeContent.Get())
                .WithDataViewBinder([](CommonIconAttributeBox* cell, const CommonReward& r, int) {
                    cell->UpdateItem(r);
                    return cell;
                });
            vbGuaranteeContent->UpdateUI();
        }
    }
    if (!vbRewardContent) {
        rewardTemplate = ResourceLoader::Require(
            ResourceLoader::LoadPrefab(uibits::kPackage, CommonChestRewardIcon::Location), uibits::kPackage,
            CommonChestRewardIcon::Location);
        // emplace comes first because the optional is empty until then. UpdateUI comes last, when
        // data, template, content and cell callback are all set.
        vbRewardContent.emplace();
        vbRewardContent->WithData([this] { return rewards; })
            .WithItemTemplate(rewardTemplate->Root())
            .WithContent(rewardContent.Get())
            .WithDataViewBinder([](CommonChestRewardIcon* cell, const RandomCommonReward& r, int) {
                cell->UpdateItem(r);
                return cell;
            });
        vbRewardContent->UpdateUI();
    }
}

namespace {

// Takes the base record, so the free dialog, whose record derives from it, can use it too. The
// command receives its own copies and no longer depends on the dialog's record.
void BuyChest(const ChestInformationBuyViewData& d) {
    PurchaseShopChestCmd cmd;
    cmd.GoodsData = d.GoodsInfoData;
    cmd.OnComplete = d.OnComplete;
    cmd.StoreChestInfo = d.StoreChestInfo;
    RuntimeApp::Instance().SendCommand(cmd);
}

}  // namespace

// --- priced chest ---

void ChestInformationBuyView::DescribeFields(plat::FieldList<ChestInformationBuyView>& f) {
    using C = ChestInformationBuyView;
    f.Field("FadeBtn", &C::FadeBtn)
        .Field("GoodsTitle", &C::GoodsTitle)
        .Field("RewardContent", &C::RewardContent)
        .Field("GuaranteeContent", &C::GuaranteeContent)
        .Field("GetBtn", &C::GetBtn)
        .Field("CurrencyIcon", &C::CurrencyIcon)
        .Field("Price", &C::Price)
        .Field("BuildTitle", &C::BuildTitle)
        .Field("CloseBtn", &C::CloseBtn);
}

void ChestInformationBuyView::ClearUIComponents() {
    // A chained assignment copies from right to left, so each chain holds references of one type.
    // A new field belongs in the chain of its own type.
    FadeBtn = GetBtn = CloseBtn = nullptr;
    GoodsTitle = Price = BuildTitle = nullptr;
    RewardContent = GuaranteeContent = nullptr;
    CurrencyIcon = nullptr;
    View::ClearUIComponents();
}

void ChestInformationBuyView::OnInit(const plat::PanelDataPtr& data) {
    // The record is taken before the handlers are wired, as OnGetBtnClick reads it through Data().
    TakeRecord(data);
    OnClick(CloseBtn, [this] { CloseSelf(); });
    OnClick(FadeBtn, [this] { CloseSelf(); });
    OnClick(GetBtn, [this] { OnGetBtnClick(); });
}

void ChestInformationBuyView::UpdateView() {
    // The entry is looked up again at opening instead of using the one the opener passed. Storing
    // it in the record means the price drawn here is also the one checked and sent on a press.
    Data().StoreChestInfo = CurrentChestSlot(Data().GoodsInfoData);
    const CommonReward& price = Data().StoreChestInfo.ChestValue;
    uibits::SetText(Price, price.Num.Str());
    uibits::SetCostColour(Price, GetModel<CurrencyModel>().Gems().Value(), BNumber::Parse(price.Num.Str()));
    // Type -1 marks a chest without a currency, so there is no icon to load for it.
    if (price.Type != -1) uibits::SetResourceIcon(CurrencyIcon, price.Type);
    m_Contents.Fill(Data().GoodsInfoData.ChestId, GoodsTitle, GuaranteeContent, RewardContent);
}

// The balance is checked here for gem prices; a price of another type goes straight to the
// command. A balance equal to the price is enough: with a price of 50, 50 gems buy and 49 open the
// NotEnoughGemsView.
void ChestInformationBuyView::OnGetBtnClick() {
    const CommonReward& price = Data().StoreChestInfo.ChestValue;
    if (price.Type == static_cast<int32_t>(ResourceItem::Gem) &&
        GetModel<CurrencyModel>().Gems().Value() < BNumber::Parse(price.Num.Str())) {
        plat::PanelKit::OpenPanel<NotEnoughGemsView>(plat::PanelLevel::View);  // nothing is bought
        CloseSelf();
        return;
    }
    // The command is sent before closing, while the record it is built from is still in use by
    // this dialog.
    BuyChest(Data());
    CloseSelf();
}

// --- free chest ---

void FreeChestView::DescribeFields(plat::FieldList<FreeChestView>& f) {
    using C = FreeChestView;
    f.Field("FadeBtn", &C::FadeBtn)
        .Field("GoodsTitle", &C::GoodsTitle)
        .Field("RewardContent", &C::RewardContent)
        .Field("GuaranteeContent", &C::GuaranteeContent)
        .Field("RemainCountTitle", &C::RemainCountTitle)
        .Field("NextTimeTitle", &C::NextTimeTitle)
        .Field("OpenBox", &C::OpenBox)
        .Field("OpenBtn", &C::OpenBtn)
        .Field("CostTxt", &C::CostTxt)
        .Field("AdsOpenBox", &C::AdsOpenBox)
        .Field("AdsOpenBtn", &C::AdsOpenBtn)
        .Field("NoAdsOpenBox", &C::NoAdsOpenBox)
        .Field("NoAdsOpenBtn", &C::NoAdsOpenBtn)
        .Field("WaitContent", &C::WaitContent)
        .Field("WaitBtn", &C::WaitBtn)
        .Field("PleaseWaitContent", &C::PleaseWaitContent)
        .Field("PleaseWaitBtn", &C::PleaseWaitBtn)
        .Field("BuildTitle", &C::BuildTitle)
        .Field("CloseBtn", &C::CloseBtn)
        .Field("OpenAdFreeCardBtn", &C::OpenAdFreeCardBtn);
}

void FreeChestView::ClearUIComponents() {
    FadeBtn = OpenBtn = AdsOpenBtn = NoAdsOpenBtn = WaitBtn = PleaseWaitBtn = CloseBtn = OpenAdFreeCardBtn =
        nullptr;
    GoodsTitle = RemainCountTitle = NextTimeTitle = CostTxt = BuildTitle = nullptr;
    RewardContent = GuaranteeContent = nullptr;
    OpenBox = AdsOpenBox = NoAdsOpenBox = WaitContent = PleaseWaitContent = nullptr;
    View::ClearUIComponents();
}

// The free button and the ad-free button share one handler, since both buy at once. The ad button
// goes through the ad first.
void FreeChestView::OnInit(const plat::PanelDataPtr& data) {
    TakeRecord(data);
    OnClick(CloseBtn, [this] { CloseSelf(); });
    OnClick(FadeBtn, [this] { CloseSelf(); });
    OnClick(OpenBtn, [this] { OnGetBtnClick(); });
    OnClick(AdsOpenBtn, [this] { OnAdsOpenBtnClick(); });
    OnClick(NoAdsOpenBtn, [this] { OnGetBtnClick(); });
}

void FreeChestView::UpdateView() {
    Data().StoreChestInfo = CurrentChestSlot(Data().GoodsInfoData);
    // The count is the one in the record the opener passed; it is not recomputed here.
    const int64_t left = Data().GoodsInfoData.LimitTimes;
    uibits::SetText(RemainCountTitle, fmt::format("AVAILABLE:{}", left));
    m_Contents.Fill(Data().GoodsInfoData.ChestId, GoodsTitle, GuaranteeContent, RewardContent);
    if (Data().StoreChestInfo.ChestValue.Type != -1) return;
    // The boxes are hidden first, so that at most one of these four is visible after the choice
    // below, whatever an earlier pass showed.
    for (auto* box : {&OpenBox, &AdsOpenBox, &NoAdsOpenBox, &WaitContent}) uibits::Show(*box, false);
    const auto& home = GetModel<HomeModel>();
    const int64_t adPaid = Benrow::Tables()->TbDataConfig()->StoreChestAdTimes();
    // With an ad-paid count of 2, 3 left opens freely, 2 or 1 left needs the pass or an ad, and 0
    // left shows the wait box. The pass is tested before the ad, so its holder is not offered one.
    if (left > adPaid) {
        uibits::Show(OpenBox, true);
    } else if (left <= 0) {
        uibits::Show(WaitContent, true);
    } else if (home.IsAdsFree.Value()) {
        uibits::Show(NoAdsOpenBox, true);
    } else if (home.IsRewardedAdsReady.Value()) {
        uibits::Show(AdsOpenBox, true);
    }
}

// The common end of all three ways to open the chest: the free button, the ad-free button and the
// ad's reward.
void FreeChestView::OnGetBtnClick() {
    BuyChest(Data());
    CloseSelf();
}

void FreeChestView::OnAdsOpenBtnClick() {
    // Pressing the button buys nothing by itself; the purchase waits for the reward callback. That
    // callback runs later and uses this, which is why it is wrapped in Guarded.
    AdsServices::RewardedAds().ShowRV("ShopBox", Guarded([this] { OnGetBtnClick(); }), {});
}

// --- contents only ---

void ShopChestInformationView::DescribeFields(plat::FieldList<ShopChestInformationView>& f) {
    using C = ShopChestInformationView;
    f.Field("FadeBtn", &C::FadeBtn)
        .Field("GoodsTitle", &C::GoodsTitle)
        .Field("RewardContent", &C::RewardContent)
        .Field("GuaranteeContent", &C::GuaranteeContent)
        .Field("LockTips", &C::LockTips)
        .Field("BuildTitle", &C::BuildTitle)
        .Field("CloseBtn", &C::CloseBtn);
}

void ShopChestInformationView::ClearUIComponents() {
    FadeBtn = CloseBtn = nullptr;
    GoodsTitle = LockTips = BuildTitle = nullptr;
    RewardContent = GuaranteeContent = nullptr;
    View::ClearUIComponents();
}

void ShopChestInformationView::OnInit(const plat::PanelDataPtr& data) {
    TakeRecord(data);
    OnClick(CloseBtn, [this] { CloseSelf(); });
    OnClick(FadeBtn, [this] { CloseSelf(); });
}

void ShopChestInformationView::UpdateView() {
    // The chest id comes straight from the record with no chapter lookup, so a chest outside the
    // current band can be shown as well.
    m_Contents.Fill(Data().ChestId, GoodsTitle, GuaranteeContent, RewardContent);
}

// --- countdown ---

void ShopChestTimer::OnStart() {
    // The label is written before the base timer starts, so it does not show old text until the
    // first loop.
    uibits::SetText(countdownTxt, TimeExtensions::FormatHMMS(
                                      static_cast<float>(ShopService::Instance().FreeChestCountdown())));
    BaseUITimer::OnStart();
}

void ShopChestTimer::OnLoop() {
    // The countdown is asked for again on every loop instead of being counted down here, so the
    // label follows the service. The cast to float keeps whole numbers exact up to 16,777,216.
    uibits::SetText(countdownTxt, TimeExtensions::FormatHMMS(
                                      static_cast<float>(ShopService::Instance().FreeChestCountdown())));
    BaseUITimer::OnLoop();
}

}  // namespace ore
