/*
 * Draws the cells of the store's chest, time-skip, essence and gem sections and starts their
 * purchases. Awake wires the button, the list binder then hands over a goods record, and the cell
 * keeps a copy of it for later clicks and redraws. Chests, time skips and essences open a dialog
 * with that record, while gems send the purchase command directly. After a purchase the callback
 * reads the record again from GoodsHandler by its id, so the cell shows the new state.
 */
#include "ui/shop/ShopSectionCells.hpp"

#include "config/Benrow.hpp"
#include "framework/core/GT.hpp"
#include "platform/panels/PanelKit.hpp"
#include "state/GoodsHandler.hpp"
#include "state/HomeModel.hpp"
#include "state/PropHandler.hpp"
#include "state/RuntimeApp.hpp"
#include "state/StoreModel.hpp"
#include "state/commands/ShopCommands.hpp"
#include "ui/shop/QuickBuyViews.hpp"
#include "ui/shop/ShopChestViews.hpp"
#include "ui/shop/ShopSpecialCells.hpp"
#include "ui/shop/UiBits.hpp"

#include <fmt/format.h>

namespace ore {

namespace {

// Works for any cell type with an OnBuyBtnClick method. The listener holds a Ref instead of a
// plain pointer and checks it on each click, so a click that arrives after the cell is gone does
// nothing.
template <typename Cell>
void Wire(Cell* cell, const plat::Ref<plat::Button>& button) {
    plat::Ref<Cell> self(cell);
    if (plat::Button* b = button.Get()) {
        b->onClick.AddListener([self] {
            if (Cell* c = self.Get()) c->OnBuyBtnClick();
        });
    }
}

// Returns a reference to the table's row, not a copy, so use it within the call and don't store it
// in a cell.
const StoreGoods& GoodsRow(const GoodsData& data) {
    return *Benrow::Tables()->TbStoreGoods()->Get(data.Id);
}

void DrawGoodsIcon(const plat::Ref<plat::Image>& icon, const StoreGoods& row) {
    uibits::SetSprite(icon, uibits::AtlasLocation(row.IconId.IconAtlas.Str()), row.IconId.IconName.Str());
}

void DrawPrice(const plat::Ref<plat::Image>& currencyIcon, const plat::Ref<plat::Label>& price,
               const StoreGoods& row) {
    // A negative type has no currency icon, so the image is left as it was; the price text is
    // written either way.
    if (row.ExchangeCost.Type >= 0) uibits::SetResourceIcon(currencyIcon, row.ExchangeCost.Type);
    uibits::SetText(price, row.ExchangeCost.Num.Str());
}

// Reads the leading whole number, so "12.5" gives 12. Text that doesn't start with a number, or a
// value too large for 64 bits, throws.
int64_t WholeNumber(const std::string& text) {
    return std::stoll(text);
}

}  // namespace

// --- shop chest ---

void ShopChestCell::DescribeFields(plat::FieldList<ShopChestCell>& f) {
    using C = ShopChestCell;
    f.Field("GoodsTitle", &C::GoodsTitle)
        .Field("GoodsIcon", &C::GoodsIcon)
        .Field("FreeText", &C::FreeText)
        .Field("WaitText", &C::WaitText)
        .Field("CurrencyIcon", &C::CurrencyIcon)
        .Field("Price", &C::Price)
        .Field("ChestTimer", &C::ChestTimer)
        .Field("AdvertiseBtn", &C::AdvertiseBtn)
        .Field("AdsFreeBtn", &C::AdsFreeBtn)
        .Field("WaitBtn", &C::WaitBtn)
        .Field("CardBtn", &C::CardBtn)
        .Field("BuyBox", &C::BuyBox);
}

void ShopChestCell::Awake() {
    Wire(this, CardBtn);
    plat::Ref<ShopChestCell> self(this);
    // An ad becoming ready or unready changes which button the free chest shows, so the cell
    // redraws on it. The registration ends with the game object.
    RuntimeApp::Instance()
        .GetModel<HomeModel>()
        .IsRewardedAdsReady
        .Register([self](bool) {
            // The flag can change before the binder has given the cell a record; an empty id means
            // there is nothing to draw yet.
            if (ShopChestCell* c = self.Get(); c && !c->m_GoodsData.Id.empty()) c->UpdateSelf();
        })
        .UnregisterWhenDestroyed(*gameObject());
}

// Replaces the cell's copy with the stored record before drawing, because a purchase changes the
// record in GoodsHandler and not the copy held here.
void ShopChestCell::UpdateSelf() {
    m_GoodsData = GoodsHandler::Instance().GetChestGoods(m_GoodsData.Id);
    UpdateView();
}

// Adds the free chests regained since the stored time stamp to the count and moves the stamp on.
// It changes the cell's record, so UpdateView calls it before reading the count.
void ShopChestCell::UpdateChestGoodsByCountDown() {
    auto& stamp = RuntimeApp::Instance().GetModel<StoreModel>().FreeChestTimeTs();
    const int64_t ts = stamp.Value();
    const int64_t now = GT::Now();
    // While the stamp is now or later, the countdown is still running and neither the stamp nor
    // the count changes.
    if (ts >= now) return;
    const auto& config = *Benrow::Tables()->TbDataConfig();
    const int64_t cd = config.StoreChestFreeCd();
    // The stamp is moved even if the count turns out to be full, so the next period starts from
    // now.
    stamp.Set(now + cd);
    const int64_t cap = int64_t{config.StoreChestAdTimes()} + config.StoreChestFreeTimes();
    // The test on cd avoids a division by zero when no waiting time is configured.
    const int64_t regained = cd > 0 ? (now - ts) / cd : 0;
    // The count stops at the ad-paid and free openings together. With 2 ad-paid and 1 free the cap
    // is 3, so 1 left plus 5 regained gives 3, not 6.
    const int64_t count = std::min(cap, m_GoodsData.LimitTimes + regained);
    // The record is saved when the count differs, which spares a write on redraws that change
    // nothing.
    if (count != m_GoodsData.LimitTimes) {
        m_GoodsData.LimitTimes = count;
        GoodsHandler::Instance().SaveChestGoods(m_GoodsData);
    }
}

void ShopChestCell::UpdateView() {
    _storeChestInfo = CurrentChestSlot(m_GoodsData);
    const auto& chest = Benrow::Tables()->TbChestMould()->Get(m_GoodsData.ChestId);
    const CommonReward& price = _storeChestInfo.ChestValue;
    uibits::SetText(GoodsTitle, chest->NameText.Str());
    uibits::SetText(Price, price.Num.Str());
    uibits::SetSprite(GoodsIcon, uibits::kIconAtlas, chest->Icon.Str());
    if (price.Type >= 0) uibits::SetResourceIcon(CurrencyIcon, price.Type);
    // A priced chest shows just its buy box. The parts of the free layout are switched off
    // explicitly, since the same cell may have shown them before.
    if (price.Type != -1) {
        uibits::Show(BuyBox, true);
        for (auto* o : {&AdvertiseBtn, &AdsFreeBtn, &ChestTimer, &WaitBtn}) uibits::Show(*o, false);
        uibits::ShowOf(WaitText, false);
        uibits::ShowOf(FreeText, false);
        return;
    }
    // This must come before left is read below, or the cell would draw the count from before the
    // regained chests were added.
    UpdateChestGoodsByCountDown();
    uibits::Show(BuyBox, false);
    uibits::Show(AdvertiseBtn, false);
    uibits::Show(AdsFreeBtn, false);
    uibits::Show(WaitBtn, false);
    uibits::ShowOf(WaitText, false);
    uibits::ShowOf(FreeText, true);
    const auto& config = *Benrow::Tables()->TbDataConfig();
    // With 2 ad-paid and 2 free openings, 4 left shows the free text without a timer, 3 left adds
    // the timer, 2 or 1 left replaces the free text with one of the buttons, and 0 left shows the
    // wait text. The timer is hidden at the full count because there is nothing more to regain.
    const int64_t left = m_GoodsData.LimitTimes;
    const int64_t adPaid = config.StoreChestAdTimes();
    uibits::Show(ChestTimer, left < adPaid + config.StoreChestFreeTimes());
    const auto& home = RuntimeApp::Instance().GetModel<HomeModel>();
    if (left > adPaid) return;
    uibits::ShowOf(FreeText, false);
    if (left <= 0) {
        uibits::ShowOf(WaitText, true);
    } else if (home.IsAdsFree.Value()) {
        uibits::Show(AdsFreeBtn, true);
    } else if (home.IsRewardedAdsReady.Value()) {
        uibits::Show(AdvertiseBtn, true);
    } else {
        // Openings are left but no ad is ready. The listener set up in Awake redraws the cell when
        // that changes.
        uibits::Show(WaitBtn, true);
    }
}

void ShopChestCell::OpenTarget() {
    // The entry is looked up again on opening, as the chapter may have changed since the cell was
    // drawn.
    _storeChestInfo = CurrentChestSlot(m_GoodsData);
    plat::Ref<ShopChestCell> self(this);
    // The two dialogs take different record types, so the filling is a generic lambda used for
    // both. It captures by reference because it runs within this call, whereas OnComplete outlives
    // the call and holds its own Ref to the cell.
    auto fill = [&](auto& data) {
        data->GoodsInfoData = m_GoodsData;
        data->OnComplete = [self] {
            if (ShopChestCell* c = self.Get()) c->UpdateSelf();
        };
        data->StoreChestInfo = _storeChestInfo;
    };
    // Price type -1 selects the free dialog; any other type opens the priced one.
    if (_storeChestInfo.ChestValue.Type == -1) {
        auto data = std::make_shared<FreeChestViewData>();
        fill(data);
        plat::PanelKit::OpenPanel<FreeChestView>(plat::PanelLevel::Dialog, data);
    } else {
        auto data = std::make_shared<ChestInformationBuyViewData>();
        fill(data);
        plat::PanelKit::OpenPanel<ChestInformationBuyView>(plat::PanelLevel::Dialog, data);
    }
}

void ShopChestCell::Clear() {
    GoodsTitle = FreeText = WaitText = Price = nullptr;
    GoodsIcon = CurrencyIcon = nullptr;
    ChestTimer = AdvertiseBtn = AdsFreeBtn = WaitBtn = BuyBox = nullptr;
    CardBtn = nullptr;
}

// --- time skip ---

void ShopTimeSkipCell::DescribeFields(plat::FieldList<ShopTimeSkipCell>& f) {
    using C = ShopTimeSkipCell;
    f.Field("GoodsTitle", &C::GoodsTitle)
        .Field("GoodsIcon", &C::GoodsIcon)
        .Field("SkipTime", &C::SkipTime)
        .Field("BuyBox", &C::BuyBox)
        .Field("UsedText", &C::UsedText)
        .Field("BuyBtn", &C::BuyBtn)
        .Field("CurrencyIcon", &C::CurrencyIcon)
        .Field("Price", &C::Price)
        .Field("RemainTitle", &C::RemainTitle)
        .Field("RemainBox", &C::RemainBox)
        .Field("BuyedBox", &C::BuyedBox)
        .Field("UseBg", &C::UseBg)
        .Field("BuyBg", &C::BuyBg);
}

void ShopTimeSkipCell::Awake() {
    Wire(this, BuyBtn);
}

void ShopTimeSkipCell::UpdateView(const GoodsData& data) {
    // The copy is kept for OnBuyBtnClick and for the overload without arguments, which needs the
    // id.
    _goodsData = data;
    const StoreGoods& row = GoodsRow(data);
    // A time-skip row must have at least one reward; at(0) throws on an empty list.
    const CommonReward& item = row.RewardMould.at(0);
    uibits::SetText(GoodsTitle, row.Name.Str());
    DrawGoodsIcon(GoodsIcon, row);
    // The item's parameter is a length in seconds. 7200 is shown as "2h", and because the division
    // drops the remainder, 5400 is shown as "1h".
    const int64_t seconds = WholeNumber(Benrow::Tables()->TbPropMould()->Get(item.Subtype)->ItemParam.Str());
    uibits::SetText(SkipTime, fmt::format("{}h", seconds / 3600));
    DrawPrice(CurrencyIcon, Price, row);
    // What decides the layout is how many of the item the player holds, not the record's own
    // limit. None held shows the buy layout; 3 held shows the use layout with "Available:3".
    const int64_t held = PropHandler::Instance().GetProp(item.Subtype)->Num;
    for (auto* o : {&RemainBox, &BuyedBox, &BuyBg, &UseBg}) uibits::Show(*o, false);
    uibits::ShowOf(UsedText, false);
    if (held < 1) {
        uibits::Show(BuyBg, true);
        uibits::Show(BuyedBox, true);
    } else {
        uibits::Show(UseBg, true);
        uibits::Show(RemainBox, true);
        uibits::ShowOf(UsedText, true);
        uibits::SetText(RemainTitle, fmt::format("Available:{}", held));
    }
}

void ShopTimeSkipCell::UpdateView() {
    // Reads the record again by id and draws it, which also replaces the kept copy.
    UpdateView(GoodsHandler::Instance().GetGoods(_goodsData.Id));
}

void ShopTimeSkipCell::OnBuyBtnClick() {
    plat::Ref<ShopTimeSkipCell> self(this);
    auto data = std::make_shared<ShortTimeBuyViewData>();
    data->GoodsInfoData = _goodsData;
    // The dialog may finish after the shop's cells are gone, so the callback goes through the Ref
    // and skips a missing cell.
    data->OnComplete = [self] {
        if (ShopTimeSkipCell* c = self.Get()) c->UpdateView();
    };
    plat::PanelKit::OpenPanel<ShortTimeBuyView>(plat::PanelLevel::Dialog, data);
}

void ShopTimeSkipCell::Clear() {
    GoodsTitle = SkipTime = UsedText = Price = RemainTitle = nullptr;
    GoodsIcon = CurrencyIcon = nullptr;
    BuyBox = RemainBox = BuyedBox = UseBg = BuyBg = nullptr;
    BuyBtn = nullptr;
}

// --- essence ---

void ShopEssenceCell::DescribeFields(plat::FieldList<ShopEssenceCell>& f) {
    using C = ShopEssenceCell;
    f.Field("GoodsTitle", &C::GoodsTitle)
        .Field("GoodsIcon", &C::GoodsIcon)
        .Field("GoodsCount", &C::GoodsCount)
        .Field("BuyBtn", &C::BuyBtn)
        .Field("CurrencyIcon", &C::CurrencyIcon)
        .Field("Price", &C::Price);
}

void ShopEssenceCell::Awake() {
    Wire(this, BuyBtn);
}

void ShopEssenceCell::UpdateView(const GoodsData& data) {
    _goodsData = data;
    const StoreGoods& row = GoodsRow(data);
    uibits::SetText(GoodsTitle, row.Name.Str());
    DrawGoodsIcon(GoodsIcon, row);
    // The amount goes through BNumber instead of WholeNumber, so it is not limited to 64 bits.
    uibits::SetText(GoodsCount, BNumber::Parse(row.RewardMould.at(0).Num.Str()).ToString(true));
    DrawPrice(CurrencyIcon, Price, row);
}

void ShopEssenceCell::UpdateView() {
    UpdateView(GoodsHandler::Instance().GetGoods(_goodsData.Id));
}

// The dialog gets a copy of the record as last drawn; the purchase itself is left to the dialog.
void ShopEssenceCell::OnBuyBtnClick() {
    plat::Ref<ShopEssenceCell> self(this);
    auto data = std::make_shared<EssenceBuyViewData>();
    data->GoodsInfoData = _goodsData;
    data->OnComplete = [self] {
        if (ShopEssenceCell* c = self.Get()) c->UpdateView();
    };
    plat::PanelKit::OpenPanel<EssenceBuyView>(plat::PanelLevel::Dialog, data);
}

void ShopEssenceCell::Clear() {
    GoodsTitle = GoodsCount = Price = nullptr;
    GoodsIcon = CurrencyIcon = nullptr;
    BuyBtn = nullptr;
}

// --- gems ---

void ShopGemsCell::DescribeFields(plat::FieldList<ShopGemsCell>& f) {
    using C = ShopGemsCell;
    f.Field("GoodsTitle", &C::GoodsTitle)
        .Field("DiscountBox", &C::DiscountBox)
        .Field("DiscountTitle", &C::DiscountTitle)
        .Field("DiscountIcon", &C::DiscountIcon)
        .Field("DiscountPercent", &C::DiscountPercent)
        .Field("GoodsIcon", &C::GoodsIcon)
        .Field("OriginalCount", &C::OriginalCount)
        .Field("DiscountContent", &C::DiscountContent)
        .Field("DiscountBeforeCount", &C::DiscountBeforeCount)
        .Field("DiscountAfterCount", &C::DiscountAfterCount)
        .Field("BuyBtn", &C::BuyBtn)
        .Field("RemainTitle", &C::RemainTitle)
        .Field("RemainBox", &C::RemainBox)
        .Field("Price", &C::Price);
}

void ShopGemsCell::Awake() {
    Wire(this, BuyBtn);
}

void ShopGemsCell::UpdateView(const GoodsData& data) {
    _goodsData = data;
    const StoreGoods& row = GoodsRow(data);
    const std::string first = row.RewardMould.at(0).Num.Str();
    DrawGoodsIcon(GoodsIcon, row);
    // Both layouts are hidden first, so a cell that moves from the bonus layout to the plain one
    // keeps no parts of the old one.
    uibits::Show(DiscountBox, false);
    uibits::ShowOf(GoodsTitle, false);
    uibits::Show(DiscountContent, false);
    uibits::ShowOf(OriginalCount, false);
    uibits::Show(RemainBox, false);
    // The price text is looked up by goods id; the other cells take theirs from the row's
    // ExchangeCost.
    uibits::SetText(Price, GoodsPriceText(data.Id));
    // The bonus layout needs both an extra reward in the row and a count left in the record.
    // Otherwise the plain name and amount are drawn and the method ends here.
    if (data.LimitTimes <= 0 || row.ExtraReward.empty()) {
        uibits::ShowOf(GoodsTitle, true);
        uibits::SetText(GoodsTitle, row.Name.Str());
        uibits::ShowOf(OriginalCount, true);
        uibits::SetText(OriginalCount, first);
        return;
    }
    uibits::Show(DiscountBox, true);
    uibits::Show(DiscountContent, true);
    uibits::SetText(RemainTitle, fmt::format("Available:{}", data.LimitTimes));
    uibits::SetText(DiscountTitle, row.Name.Str());
    uibits::SetText(DiscountPercent, row.DiscountShow.Str());
    uibits::SetText(DiscountBeforeCount, first);
    // The second amount is the base plus the first extra reward: "500" with an extra "500" is
    // shown as 500 before and 1000 after. Both texts must start with whole numbers, or WholeNumber
    // throws.
    uibits::SetText(DiscountAfterCount,
                    std::to_string(WholeNumber(first) + WholeNumber(row.ExtraReward.front().Num.Str())));
}

void ShopGemsCell::UpdateView() {
    UpdateView(GoodsHandler::Instance().GetGoods(_goodsData.Id));
}

// No dialog of the shop comes in between: the command is sent at once, with the cell's position as
// its start point. The success callback redraws the cell if it still exists, so a used-up bonus
// disappears.
void ShopGemsCell::OnBuyBtnClick() {
    plat::Ref<ShopGemsCell> self(this);
    PurchaseGoodsCmd cmd;
    cmd.GoodsId = _goodsData.Id;
    cmd.StartPos = gameObject()->transform()->position();
    cmd.OnSuccess = [self] {
        if (ShopGemsCell* c = self.Get()) c->UpdateView();
    };
    RuntimeApp::Instance().SendCommand(cmd);
}

void ShopGemsCell::Clear() {
    GoodsTitle = DiscountTitle = DiscountPercent = OriginalCount = DiscountBeforeCount = DiscountAfterCount =
        nullptr;
    RemainTitle = Price = nullptr;
    DiscountBox = DiscountIcon = DiscountContent = RemainBox = nullptr;
    GoodsIcon = nullptr;
    BuyBtn = nullptr;
}

}  // namespace ore
