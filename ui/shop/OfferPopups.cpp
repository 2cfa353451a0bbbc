/*
 * Runs four offer popups that share one path: OnInit takes the record, wires the buttons and
 * settles which goods are sold, opening draws them, and the buy click sends the purchase through
 * BuyAtOnce and closes the popup. The goods must be settled in OnInit, since drawing and buying
 * both read them back from the record. The level gift also keeps a remaining count and an end time
 * in StorePackageRepo. It checks them before selling and updates them only from the success
 * callback.
 */
#include "ui/shop/OfferPopups.hpp"

#include "config/Benrow.hpp"
#include "framework/core/GT.hpp"
#include "framework/core/TimeExtensions.hpp"
#include "platform/core/Log.hpp"
#include "state/DictRepositories.hpp"
#include "state/GoodsHandler.hpp"
#include "state/HomeModel.hpp"
#include "state/commands/ShopCommands.hpp"
#include "ui/shop/ShopChestViews.hpp"
#include "ui/shop/UiBits.hpp"

#include <fmt/format.h>

namespace ore {

namespace {

constexpr int32_t kChest = static_cast<int32_t>(ResourceItem::Chest);
constexpr int32_t kCard = static_cast<int32_t>(ResourceItem::Card);

// Shared purchase step of all four popups. The command's result is not looked at here, so callers
// close whatever the outcome, and follow-up work belongs in onSuccess. The from position becomes
// the command's StartPos.
void BuyAtOnce(const std::string& goodsId, glm::vec3 from, std::function<void()> onSuccess) {
    PurchaseGoodsCmd cmd;
    cmd.GoodsId = goodsId;
    cmd.InstantModify = true;
    cmd.StartPos = from;
    cmd.OnSuccess = std::move(onSuccess);
    RuntimeApp::Instance().SendCommand(cmd);
}

}  // namespace

// --- ad-free pack ---

void SkipAdSlotView::DescribeFields(plat::FieldList<SkipAdSlotView>& f) {
    using C = SkipAdSlotView;
    // The base popup's fields are registered along with this view's own; each string is the name a
    // field is bound under, so renaming one side alone breaks the pairing.
    DescribePopperFields(f);
    f.Field("ForAllMinesBox", &C::ForAllMinesBox)
        .Field("OriginelBuyBtn", &C::OriginelBuyBtn)
        .Field("OriginelPrice", &C::OriginelPrice)
        .Field("FinalOfferBox", &C::FinalOfferBox)
        .Field("BuyBtn", &C::BuyBtn)
        .Field("Price", &C::Price)
        .Field("Price1", &C::Price1);
}

// Drops this view's references first, then lets the base drop its own; a newly added field needs a
// line here as well as in DescribeFields.
void SkipAdSlotView::ClearUIComponents() {
    ForAllMinesBox = FinalOfferBox = nullptr;
    OriginelBuyBtn = BuyBtn = nullptr;
    OriginelPrice = Price = Price1 = nullptr;
    ShopPopperView::ClearUIComponents();
}

void SkipAdSlotView::OnInit(const plat::PanelDataPtr& data) {
    // Must come first, because the goods are written into the record below.
    TakeRecord(data);
    OnClick(OriginelBuyBtn, [this] { OnBuyBtnClick(); });
    WireShopPopperButtons();
    // The enum's name doubles as the goods id, so renaming the enum value would change which goods
    // are looked up. Goods already in the record are overwritten.
    Data().GoodsInfoData =
        GoodsHandler::Instance().GetGoods(std::string(EnumName(StoreGoodsId::TURN_OFF_ADS)));
}

void SkipAdSlotView::OnOpen(const plat::PanelDataPtr&) {
    uibits::SetText(OriginelPrice, GoodsPriceText(Data().GoodsInfoData.Id));
}

void SkipAdSlotView::OnBuyBtnClick() {
    // The id, position and callback are read before CloseSelf, while the view and its record are
    // still in use.
    BuyAtOnce(Data().GoodsInfoData.Id, gameObject()->transform()->position(), Data().OnBuyComplete);
    CloseSelf();
}

// --- double profit ---

void DoubleIncomeAdView::DescribeFields(plat::FieldList<DoubleIncomeAdView>& f) {
    using C = DoubleIncomeAdView;
    DescribePopperFields(f);
    f.Field("GoodsTitle", &C::GoodsTitle)
        .Field("RewardCount", &C::RewardCount)
        .Field("RewardIcon", &C::RewardIcon)
        .Field("BuyBtn", &C::BuyBtn)
        .Field("Price", &C::Price)
        .Field("RemainTitle", &C::RemainTitle)
        .Field("DiscountTitle", &C::DiscountTitle);
}

void DoubleIncomeAdView::ClearUIComponents() {
    GoodsTitle = RewardCount = Price = RemainTitle = DiscountTitle = nullptr;
    RewardIcon = nullptr;
    BuyBtn = nullptr;
    ShopPopperView::ClearUIComponents();
}

void DoubleIncomeAdView::OnInit(const plat::PanelDataPtr& data) {
    TakeRecord(data);
    OnClick(BuyBtn, [this] { OnBuyBtnClick(); });
    WireShopPopperButtons();
    Data().GoodsInfoData =
        GoodsHandler::Instance().GetGoods(std::string(EnumName(StoreGoodsId::DOUBLE_PROFIT_CARD)));
}

// Texts come from the goods table row, found by the id that OnInit stored; only that id is used
// from the record's goods.
void DoubleIncomeAdView::UpdateView() {
    const auto& row = Benrow::Tables()->TbStoreGoods()->Get(Data().GoodsInfoData.Id);
    uibits::SetText(GoodsTitle, row->Name.Str());
    uibits::SetText(DiscountTitle, row->DiscountShow.Str());
    uibits::SetText(Price, GoodsPriceText(row->Id.Str()));
    // There is no break, so a later match overwrites an earlier one. If the row holds nothing but
    // chests and cards, the icon and count keep what they showed before.
    for (const CommonReward& r : row->RewardMould) {
        if (r.Type == kChest || r.Type == kCard) continue;
        uibits::SetRewardIcon(RewardIcon, r.Type, r.Subtype);
        uibits::SetText(RewardCount, r.Num.Str());
    }
}

void DoubleIncomeAdView::OnBuyBtnClick() {
    // The purchase starts from the buy button's position, not from the popup's own as in the other
    // offers.
    BuyAtOnce(Data().GoodsInfoData.Id, uibits::PositionOf(BuyBtn), Data().OnComplete);
    CloseSelf();
}

// --- level gift ---

void LevelGiftAdView::DescribeFields(plat::FieldList<LevelGiftAdView>& f) {
    using C = LevelGiftAdView;
    DescribePopperFields(f);
    f.Field("LevelGiftCell", &C::LevelGiftCell)
        .Field("Timer", &C::Timer)
        .Field("RemainTime", &C::RemainTime)
        .Field("LimitTimes", &C::LimitTimes);
}

void LevelGiftAdView::ClearUIComponents() {
    LevelGiftCell = nullptr;
    Timer = nullptr;
    RemainTime = LimitTimes = nullptr;
    ShopPopperView::ClearUIComponents();
}

void LevelGiftAdView::OnInit(const plat::PanelDataPtr& data) {
    TakeRecord(data);
    // The ore:: prefix is needed because the member LevelGiftCell hides the type of the same name
    // inside this class. Without a cell the buy and chest buttons are simply not wired.
    if (ore::LevelGiftCell* cell = LevelGiftCell.Get()) {
        OnClick(cell->BuyBtn, [this] { OnBuyBtnClick(); });
        OnClick(cell->ChestBtn, [this] { OnInfoBtnClick(); });
    }
    WireShopPopperButtons();
    // The listener captures this, so its registration is tied to the game object's lifetime.
    if (SimpleUITimer* t = Timer.Get())
        t->OnLoopEvt.AddListener(Guarded([this] { OnTimerLoop(); })).UnregisterWhenDestroyed(*gameObject());
    // The goods follow the player's current level, and InitStorePackageData needs their id, so
    // this order matters.
    Data().GoodsInfoData = GoodsHandler::Instance().GetChapterGoods(GetModel<HomeModel>().CurrentLv.Value());
    InitStorePackageData();
}

// Loads the gift's saved state, or starts a new one, and writes it back at once so that the end
// time is fixed from the first opening and does not restart with each popup.
void LevelGiftAdView::InitStorePackageData() {
    const std::string id = Data().GoodsInfoData.Id;
    const auto& row = Benrow::Tables()->TbStoreGoods()->Get(id);
    auto& repo = StorePackageRepo::Instance();
    // EndTime is a length, not a moment: with now at 1000 and EndTime 3600 the gift ends at 4600.
    // This value is only the fallback; an entry already stored under the id wins.
    const ore::StorePackageData fresh{id, GT::Now() + row->EndTime, static_cast<int32_t>(row->LimitTimes)};
    Data().StorePackageData = repo.GetIfContains(id, fresh);
    repo.SetAndSave(id, Data().StorePackageData);
}

// Both conditions must hold. The end itself still counts: with EndTs 4600 the gift sells at 4600
// and not at 4601. The const_cast serves to reach Data() from a const method; nothing is changed
// through it.
bool LevelGiftAdView::OnSale() const {
    auto* self = const_cast<LevelGiftAdView*>(this);
    const ore::StorePackageData& s = self->Data().StorePackageData;
    return s.RemainingBuyCnt > 0 && s.EndTs >= GT::Now();
}

void LevelGiftAdView::UpdateView() {
    // Writes the remaining time right away instead of waiting for the timer's first loop.
    OnTimerLoop();
    uibits::SetText(LimitTimes, fmt::format("Available:{}", Data().StorePackageData.RemainingBuyCnt));
    if (ore::LevelGiftCell* cell = LevelGiftCell.Get()) {
        cell->UpdateView(Data().GoodsInfoData);
        // Set when the view is drawn, not on timer loops, so OnBuyBtnClick checks OnSale again for
        // a gift that ends while the popup is open.
        if (plat::Button* b = cell->BuyBtn.Get()) b->SetInteractable(OnSale());
    }
}

void LevelGiftAdView::OnTimerLoop() {
    // Clamped so that a gift past its end reads as zero time: EndTs 4600 at 4610 would otherwise
    // give -10.
    const int64_t left = std::max<int64_t>(0, Data().StorePackageData.EndTs - GT::Now());
    uibits::SetText(RemainTime, "ENDS IN: " + TimeExtensions::FormatHMMS(static_cast<float>(left)));
}

// Opens the information dialog for the first chest among the rewards and stops there; goods
// without a chest only log a warning.
void LevelGiftAdView::OnInfoBtnClick() {
    const auto& row = Benrow::Tables()->TbStoreGoods()->Get(Data().GoodsInfoData.Id);
    for (const CommonReward& r : row->RewardMould) {
        if (r.Type != kChest) continue;
        auto data = std::make_shared<ShopChestInformationViewData>();
        data->ChestId = r.Subtype;
        plat::PanelKit::OpenPanel<ShopChestInformationView>(plat::PanelLevel::Dialog, data);
        return;
    }
    plat::Log::Warning("LevelGiftAdView: goods {} hold no chest to show", row->Id.Str());
}

// Refuses and closes when the gift is no longer on sale; otherwise the count is lowered only once
// the purchase succeeds, so a refused one costs nothing.
void LevelGiftAdView::OnBuyBtnClick() {
    if (!OnSale()) {
        plat::Log::Warning(
            "LevelGiftAdView: the level gift has no purchase left or has ended; nothing is sold");
        CloseSelf();
        return;
    }
    const std::string id = Data().GoodsInfoData.Id;
    // The callback holds copies of the id and state plus the record itself, not this, so it does
    // not depend on the view, which closes right after the command is sent.
    ore::StorePackageData state = Data().StorePackageData;
    auto record = mData();
    BuyAtOnce(id, gameObject()->transform()->position(), [id, state, record]() mutable {
        // 2 becomes 1 and 0 stays 0. The record and the repository both get the new state before
        // OnComplete runs, so a refresh there reads the lowered count.
        state.RemainingBuyCnt = std::max(0, state.RemainingBuyCnt - 1);
        record->StorePackageData = state;
        StorePackageRepo::Instance().SetAndSave(id, state);
        if (record->OnComplete) record->OnComplete();
    });
    CloseSelf();
}

// --- level gift card ---

void LevelGiftCardAdView::DescribeFields(plat::FieldList<LevelGiftCardAdView>& f) {
    DescribePopperFields(f);
    f.Field("LevelGiftCell", &LevelGiftCardAdView::LevelGiftCell)
        .Field("BuyBtn", &LevelGiftCardAdView::BuyBtn);
}

void LevelGiftCardAdView::ClearUIComponents() {
    LevelGiftCell = nullptr;
    BuyBtn = nullptr;
    ShopPopperView::ClearUIComponents();
}

void LevelGiftCardAdView::OnInit(const plat::PanelDataPtr& data) {
    TakeRecord(data);
    OnClick(BuyBtn, [this] { OnBuyBtnClick(); });
    WireShopPopperButtons();
    // Goods passed in by the opener are kept; only an empty id falls back to the gift for the
    // current level.
    if (Data().GoodsInfoData.Id.empty())
        Data().GoodsInfoData =
            GoodsHandler::Instance().GetChapterGoods(GetModel<HomeModel>().CurrentLv.Value());
}

void LevelGiftCardAdView::UpdateView() {
    // The cell does all the drawing; without one there is nothing to update.
    if (ore::LevelGiftCell* cell = LevelGiftCell.Get()) cell->UpdateView(Data().GoodsInfoData);
}

void LevelGiftCardAdView::OnBuyBtnClick() {
    // Unlike LevelGiftAdView, this popup neither checks nor lowers the saved purchase count; it
    // passes the record's callback on unchanged.
    BuyAtOnce(Data().GoodsInfoData.Id, gameObject()->transform()->position(), Data().OnComplete);
    CloseSelf();
}

}  // namespace ore
