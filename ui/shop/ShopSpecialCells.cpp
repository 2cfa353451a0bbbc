/*
 * Draws the store's special-offer cells and turns their button presses into purchases or popups. A
 * redraw takes a saved goods record, which holds the player's state, and looks up the table row
 * with the same Id for names, prices and rewards. The record is kept in m_GoodsData, which the
 * purchases and the popups that need a record read later, so a cell has to be drawn before its
 * buttons are of use. A successful purchase runs UpateData, which fetches the record again and
 * goes back through the virtual UpdateView, so first draw and refresh share one path.
 */
#include "ui/shop/ShopSpecialCells.hpp"

#include "config/Benrow.hpp"
#include "platform/panels/PanelKit.hpp"
#include "state/DrawRewardsHandler.hpp"
#include "state/GoodsHandler.hpp"
#include "state/HomeModel.hpp"
#include "state/RuntimeApp.hpp"
#include "state/commands/ShopCommands.hpp"
#include "state/rules/CardHandler.hpp"
#include "ui/piggy/PiggyBankInfoView.hpp"
#include "ui/shop/OfferPopups.hpp"
#include "ui/shop/QuickBuyViews.hpp"
#include "ui/shop/ShopChestViews.hpp"
#include "ui/shop/UiBits.hpp"

#include <fmt/format.h>

namespace ore {

namespace {

// CommonReward::Type is compared as a plain integer, so the enum values are converted once here.
constexpr int32_t kChest = static_cast<int32_t>(ResourceItem::Chest);
constexpr int32_t kCard = static_cast<int32_t>(ResourceItem::Card);

// Both arguments must deduce the same Cell, so a handler has to be declared in the cell's own
// class. The address of an inherited, not overridden method has the base class's type and would
// not compile here. A missing button is skipped. Each call adds a listener, so wire a button once,
// from Awake.
template <typename Cell>
void Wire(Cell* cell, const plat::Ref<plat::Button>& button, void (Cell::*handler)()) {
    plat::Ref<Cell> self(cell);
    if (plat::Button* b = button.Get()) {
        // The cell is looked up through the Ref at click time instead of being captured as a raw
        // pointer, so a click that finds no cell does nothing.
        b->onClick.AddListener([self, handler] {
            if (Cell* c = self.Get()) (c->*handler)();
        });
    }
}

// Buys the cell's goods, flying the flown kinds from `from`; the cell redraws after a successful purchase.
void Buy(BaseShopSpecialCell* cell, glm::vec3 from) {
    plat::Ref<BaseShopSpecialCell> self(cell);
    PurchaseGoodsCmd cmd;
    cmd.GoodsId = cell->m_GoodsData.Id;
    cmd.StartPos = from;
    // The result may arrive when the cell no longer exists, hence the check. UpateData needs no
    // arguments because the Id is still in m_GoodsData.
    cmd.OnSuccess = [self] {
        if (BaseShopSpecialCell* c = self.Get()) c->UpateData();
    };
    RuntimeApp::Instance().SendCommand(cmd);
}

}  // namespace

// The sign of ExchangeCost.Type picks the currency: zero or more means an in-game item, shown as
// its bare amount, and a negative type means money. A Mount of 5 gives "$5.00". The row is used
// unchecked, so goodsId must exist in the table.
std::string GoodsPriceText(const std::string& goodsId) {
    const auto& row = Benrow::Tables()->TbStoreGoods()->Get(goodsId);
    if (row->ExchangeCost.Type >= 0) return row->ExchangeCost.Num.Str();
    return fmt::format("${:.2f}", row->Mount);
}

// The record is stored before the redraw, so m_GoodsData is current even when Begin then hides the
// cell and returns early. UpdateView receives a reference to m_GoodsData itself, which makes the
// assignment in Begin a self-assignment on this path.
void BaseShopSpecialCell::UpateData() {
    m_GoodsData = GoodsHandler::Instance().GetGoods(m_GoodsData.Id);
    UpdateView(m_GoodsData);
}

// Callers must return at once on false. A record with LimitTimes 1 is stored and drawn; one with 0
// hides the cell and is not stored. This method only hides: making a cell visible again is up to
// its owner.
bool BaseShopSpecialCell::Begin(const GoodsData& data) {
    if (data.LimitTimes <= 0) {
        gameObject()->SetActive(false);
        return false;
    }
    m_GoodsData = data;
    return true;
}

// --- ad-free card ---

void AdFreeCardCell::DescribeFields(plat::FieldList<AdFreeCardCell>& f) {
    using C = AdFreeCardCell;
    f.Field("BuyBtn", &C::BuyBtn)
        .Field("LimitTimes", &C::LimitTimes)
        .Field("DiscountTitle", &C::DiscountTitle)
        .Field("GoodsTitle", &C::GoodsTitle)
        .Field("Price", &C::Price);
}
void AdFreeCardCell::Awake() {
    Wire(this, BuyBtn, &AdFreeCardCell::OnBuyBtnClick);
}
void AdFreeCardCell::UpdateView(const GoodsData& data) {
    if (!Begin(data)) return;
    const auto& row = Benrow::Tables()->TbStoreGoods()->Get(data.Id);
    uibits::SetText(GoodsTitle, row->Name.Str());
    uibits::SetText(DiscountTitle, row->DiscountShow.Str());
    uibits::SetText(LimitTimes, fmt::format("Available:{}", row->LimitTimes));
    uibits::SetText(Price, GoodsPriceText(data.Id));
}
void AdFreeCardCell::OnBuyBtnClick() {
    Buy(this, gameObject()->transform()->position());
}

// --- double income ---

void DualIncomeCell::DescribeFields(plat::FieldList<DualIncomeCell>& f) {
    f.Field("BuyBtn", &DualIncomeCell::BuyBtn)
        .Field("DescOpenBtn", &DualIncomeCell::DescOpenBtn)
        .Field("Price", &DualIncomeCell::Price);
}
void DualIncomeCell::Awake() {
    Wire(this, BuyBtn, &DualIncomeCell::OnBuyBtnClick);
    Wire(this, DescOpenBtn, &DualIncomeCell::OnDescOpenBtnClick);
}
void DualIncomeCell::UpdateView(const GoodsData& data) {
    if (!Begin(data)) return;
    uibits::SetText(Price, GoodsPriceText(data.Id));
}
void DualIncomeCell::OnBuyBtnClick() {
    Buy(this, uibits::PositionOf(BuyBtn));
}
void DualIncomeCell::OnDescOpenBtnClick() {
    plat::Ref<DualIncomeCell> self(this);
    auto data = std::make_shared<DoubleIncomeAdViewData>();
    data->GoodsInfoData = m_GoodsData;
    data->IsActiveOpen = true;
    // The popup makes the purchase itself, so the cell hands over the same refresh that Buy uses
    // on success.
    data->OnComplete = [self] {
        if (DualIncomeCell* c = self.Get()) c->UpateData();
    };
    plat::PanelKit::OpenPanel<DoubleIncomeAdView>(plat::PanelLevel::Dialog, data);
}

// --- gem gift ---

void GemGiftCell::DescribeFields(plat::FieldList<GemGiftCell>& f) {
    f.Field("BuyBtn", &GemGiftCell::BuyBtn)
        .Field("DescOpenBtn", &GemGiftCell::DescOpenBtn)
        .Field("Price", &GemGiftCell::Price);
}
void GemGiftCell::Awake() {
    Wire(this, BuyBtn, &GemGiftCell::OnBuyBtnClick);
    Wire(this, DescOpenBtn, &GemGiftCell::OnDescOpenBtnClick);
}
void GemGiftCell::UpdateView(const GoodsData& data) {
    if (!Begin(data)) return;
    uibits::SetText(Price, GoodsPriceText(data.Id));
}
void GemGiftCell::OnBuyBtnClick() {
    Buy(this, uibits::PositionOf(BuyBtn));
}
void GemGiftCell::OnDescOpenBtnClick() {
    plat::PanelKit::OpenPanel<GemGiftRulesView>(plat::PanelLevel::Dialog,
                                                std::make_shared<GemGiftRulesViewData>());
}

// --- level gift with a card ---

void LevelGiftCardCell::DescribeFields(plat::FieldList<LevelGiftCardCell>& f) {
    using C = LevelGiftCardCell;
    f.Field("BuyBtn", &C::BuyBtn)
        .Field("LimitTimes", &C::LimitTimes)
        .Field("RewardIcon1", &C::RewardIcon1)
        .Field("RewardCount1", &C::RewardCount1)
        .Field("RewardIcon2", &C::RewardIcon2)
        .Field("RewardCount2", &C::RewardCount2)
        .Field("DiscountTitle", &C::DiscountTitle)
        .Field("GoodsTitle", &C::GoodsTitle)
        .Field("ChestBtn", &C::ChestBtn)
        .Field("CardBtn", &C::CardBtn)
        .Field("CardInfo", &C::CardInfo)
        .Field("Price", &C::Price);
}
void LevelGiftCardCell::Awake() {
    Wire(this, BuyBtn, &LevelGiftCardCell::OnBuyBtnClick);
    Wire(this, ChestBtn, &LevelGiftCardCell::OnChestBtnClick);
    Wire(this, CardBtn, &LevelGiftCardCell::OnCardBtnClick);
}
void LevelGiftCardCell::UpdateView(const GoodsData& data) {
    if (!Begin(data)) return;
    const auto& row = Benrow::Tables()->TbStoreGoods()->Get(data.Id);
    uibits::SetText(GoodsTitle, row->Name.Str());
    uibits::SetText(DiscountTitle, row->DiscountShow.Str());
    uibits::SetText(LimitTimes, fmt::format("Available:{}", row->LimitTimes));
    uibits::SetText(Price, GoodsPriceText(data.Id));
    // Counts only the plain rewards drawn so far. For the rewards chest, item A, card, item B, the
    // chest and card go to their own fields, A takes slot 0 and B slot 1. Further plain rewards
    // are not drawn.
    int slot = 0;
    for (const CommonReward& r : row->RewardMould) {
        if (r.Type == kChest) {
            // Kept for OnChestBtnClick, which has no access to the row. If a row lists several
            // chests, the last one wins.
            _chestId = r.Subtype;
        } else if (r.Type == kCard) {
            // The card is stored even when CardInfo is not set, because OnCardBtnClick passes it
            // to its popup.
            _cardData = CardHandler::Instance().GetCard(r.Subtype);
            if (BaseCardInfo* card = CardInfo.Get()) card->UpdateView(_cardData);
        } else if (slot < 2) {
            uibits::SetRewardIcon(slot == 0 ? RewardIcon1 : RewardIcon2, r.Type, r.Subtype);
            uibits::SetText(slot == 0 ? RewardCount1 : RewardCount2, r.Num.Str());
            ++slot;
        }
    }
}
void LevelGiftCardCell::OnBuyBtnClick() {
    Buy(this, uibits::PositionOf(BuyBtn));
}
void LevelGiftCardCell::OnChestBtnClick() {
    auto data = std::make_shared<ShopChestInformationViewData>();
    data->ChestId = _chestId;
    plat::PanelKit::OpenPanel<ShopChestInformationView>(plat::PanelLevel::Dialog, data);
}
void LevelGiftCardCell::OnCardBtnClick() {
    auto data = std::make_shared<ShopExplosivesWarehouseViewData>();
    data->CardInfoData = _cardData;
    plat::PanelKit::OpenPanel<ShopExplosivesWarehouseView>(plat::PanelLevel::Dialog, data);
}

// --- level gift ---

void LevelGiftCell::DescribeFields(plat::FieldList<LevelGiftCell>& f) {
    using C = LevelGiftCell;
    f.Field("BuyBtn", &C::BuyBtn)
        .Field("LimitTimes", &C::LimitTimes)
        .Field("RewardIcon1", &C::RewardIcon1)
        .Field("RewardCount1", &C::RewardCount1)
        .Field("RewardIcon2", &C::RewardIcon2)
        .Field("RewardCount2", &C::RewardCount2)
        .Field("RewardIcon3", &C::RewardIcon3)
        .Field("RewardCount3", &C::RewardCount3)
        .Field("DiscountTitle", &C::DiscountTitle)
        .Field("GoodsTitle", &C::GoodsTitle)
        .Field("ChestBtn", &C::ChestBtn)
        .Field("Price", &C::Price);
}
void LevelGiftCell::UpdateView(const GoodsData& data) {
    // Begin is not used here, so this cell stays visible whatever the record's LimitTimes says,
    // and it has to store the record itself.
    m_GoodsData = data;
    auto& home = RuntimeApp::Instance().GetModel<HomeModel>();
    const auto& row = Benrow::Tables()->TbStoreGoods()->Get(data.Id);
    uibits::SetText(GoodsTitle, row->Name.Str());
    uibits::SetText(DiscountTitle, row->DiscountShow.Str());
    uibits::SetText(LimitTimes, fmt::format("Available:{}", row->LimitTimes));
    uibits::SetText(Price, GoodsPriceText(data.Id));
    // Pointers to the fields let the loop pick a slot by index without copying the Refs. Both
    // arrays must keep the same order and as many entries as the slot limit in the loop.
    const plat::Ref<plat::Image>* icons[] = {&RewardIcon1, &RewardIcon2, &RewardIcon3};
    const plat::Ref<plat::Label>* counts[] = {&RewardCount1, &RewardCount2, &RewardCount3};
    int slot = 0;
    for (const CommonReward& r : row->RewardMould) {
        // Chests and cards are passed over without using up a slot, so a plain reward listed after
        // them still moves up to the next free one.
        if (r.Type == kChest || r.Type == kCard || slot >= 3) continue;
        uibits::SetRewardIcon(*icons[slot], r.Type, r.Subtype);
        // The first two slots format the row's amount, while the third always formats "1". With
        // amounts 500, 20 and 3, the inputs are "500", "20" and "1". The player's levels are read
        // at each redraw, so the text reflects them as of the last UpdateView.
        uibits::SetText(*counts[slot], DrawRewardsHandler::Instance().GetFormattedNumString(
                                           r.Type, r.Subtype, slot < 2 ? r.Num.Str() : "1", home.SummonLv(),
                                           home.MinZbLv()));
        ++slot;
    }
}

// --- piggy bank ---

void PiggyBankCell::DescribeFields(plat::FieldList<PiggyBankCell>& f) {
    f.Field("BuyBtn", &PiggyBankCell::BuyBtn)
        .Field("DescOpenBtn", &PiggyBankCell::DescOpenBtn)
        .Field("Price", &PiggyBankCell::Price);
}
void PiggyBankCell::Awake() {
    Wire(this, BuyBtn, &PiggyBankCell::OnBuyBtnClick);
    Wire(this, DescOpenBtn, &PiggyBankCell::OnDescOpenBtnClick);
}
void PiggyBankCell::UpdateView(const GoodsData& data) {
    if (!Begin(data)) return;
    uibits::SetText(Price, GoodsPriceText(data.Id));
}
// No purchase command is sent from this cell; the press only leads to the popup.
void PiggyBankCell::OnBuyBtnClick() {
    OnDescOpenBtnClick();
}
void PiggyBankCell::OnDescOpenBtnClick() {
    // The popup gets the record as of the last redraw. No completion callback is passed, so a
    // later redraw has to come through UpdateView or UpateData.
    auto data = std::make_shared<PiggyBankInfoViewData>();
    data->GoodsInfoData = m_GoodsData;
    data->IsActiveOpen = true;
    plat::PanelKit::OpenPanel<PiggyBankInfoView>(plat::PanelLevel::Dialog, data);
}

}  // namespace ore
