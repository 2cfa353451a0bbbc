/*
 * Drives the small store dialogs that buy goods or use a time skip. Each view takes its record in
 * OnInit, draws from the config tables when opened and closes itself after an action. Both buy
 * buttons first go through ShortOfGems, which opens the gem tip in place of a purchase.
 * ApplyTimeSkip is the shared end of the time-skip path, reached from the apply button with a held
 * prop or from the success callback of a purchase.
 */
#include "ui/shop/QuickBuyViews.hpp"

#include "config/Benrow.hpp"
#include "state/CurrencyModel.hpp"
#include "state/PropHandler.hpp"
#include "state/commands/ShopCommands.hpp"
#include "state/services/TimeSkipCommands.hpp"
#include "ui/cards/CardTerms.hpp"
#include "ui/screen/TipViews.hpp"
#include "ui/shop/TimeSkipViews.hpp"
#include "ui/shop/UiBits.hpp"

#include <fmt/format.h>

namespace ore {

namespace {

// Reads the leading whole number: "7200" gives 7200 and "7200.5" also gives 7200. Text that does
// not start with a number makes std::stoll throw, so the config must hold one.
int64_t WholeSeconds(const std::string& text) {
    return static_cast<int64_t>(std::stoll(text));
}

// Draws the part that both buy dialogs share; the amount text is left to the caller because the
// two show it differently.
void DrawGoods(const StoreGoods& row, const plat::Ref<plat::Label>& title, const plat::Ref<plat::Image>& icon,
               const plat::Ref<plat::Image>& currencyIcon, const plat::Ref<plat::Label>& price) {
    uibits::SetText(title, row.Name.Str());
    uibits::SetSprite(icon, uibits::AtlasLocation(row.IconId.IconAtlas.Str()), row.IconId.IconName.Str());
    // A negative cost type has no currency icon to look up, so the image keeps its current sprite.
    if (row.ExchangeCost.Type >= 0) uibits::SetResourceIcon(currencyIcon, row.ExchangeCost.Type);
    uibits::SetText(price, row.ExchangeCost.Num.Str());
    // The colour is judged against the gem balance whatever the cost type is.
    uibits::SetCostColour(price, RuntimeApp::Instance().GetModel<CurrencyModel>().Gems().Value(),
                          BNumber::Parse(row.ExchangeCost.Num.Str()));
}

// True (and the not-enough-gems tip open) when the goods are priced in gems the player does not hold.
bool ShortOfGems(const std::string& goodsId) {
    const CommonReward& cost = Benrow::Tables()->TbStoreGoods()->Get(goodsId)->ExchangeCost;
    // Goods priced in anything else pass here, leaving their check to the purchase command.
    if (cost.Type != static_cast<int32_t>(ResourceItem::Gem)) return false;
    // Holding exactly the price is enough: 50 gems against a cost of 50 return false and open no
    // tip.
    if (RuntimeApp::Instance().GetModel<CurrencyModel>().Gems().Value() >= BNumber::Parse(cost.Num.Str()))
        return false;
    plat::PanelKit::OpenPanel<NotEnoughGemsView>(plat::PanelLevel::View);
    return true;
}

}  // namespace

// The prop's ItemParam holds the skip length in seconds. The command decides whether the skip
// happens; the result screen takes its coins and duration from the command's result, not from the
// config.
void ApplyTimeSkip(int32_t propId) {
    const auto& mould = Benrow::Tables()->TbPropMould()->Get(propId);
    TimeSkipCmd cmd;
    cmd.PropId = mould->Id;
    cmd.Duration = WholeSeconds(mould->ItemParam.Str());
    const TimeSkipResult result = RuntimeApp::Instance().SendCommand(cmd);
    // A skip that was not done ends silently, with no result screen.
    if (!result.Done) return;
    auto data = std::make_shared<UseAccelerationPropsViewData>();
    data->Coins = result.Coins;
    data->Duration = result.Duration;
    plat::PanelKit::OpenPanel<UseAccelerationPropsView>(plat::PanelLevel::View, data);
}

// --- essence ---

void EssenceBuyView::DescribeFields(plat::FieldList<EssenceBuyView>& f) {
    using C = EssenceBuyView;
    f.Field("FadeBtn", &C::FadeBtn)
        .Field("GoodsTitle", &C::GoodsTitle)
        .Field("GoodsIcon", &C::GoodsIcon)
        .Field("GoodsCount", &C::GoodsCount)
        .Field("GetBtn", &C::GetBtn)
        .Field("CurrencyIcon", &C::CurrencyIcon)
        .Field("Price", &C::Price)
        .Field("CloseBtn", &C::CloseBtn);
}

// Releases the widget references before the base class clears its own; keep this list in step with
// DescribeFields.
void EssenceBuyView::ClearUIComponents() {
    FadeBtn = GetBtn = CloseBtn = nullptr;
    GoodsTitle = GoodsCount = Price = nullptr;
    GoodsIcon = CurrencyIcon = nullptr;
    View::ClearUIComponents();
}

void EssenceBuyView::OnInit(const plat::PanelDataPtr& data) {
    // The record is taken before any button is wired, since the click handlers read Data().
    TakeRecord(data);
    OnClick(CloseBtn, [this] { CloseSelf(); });
    OnClick(FadeBtn, [this] { CloseSelf(); });
    OnClick(GetBtn, [this] { OnGetBtnClick(); });
}

void EssenceBuyView::UpdateView() {
    const auto& row = Benrow::Tables()->TbStoreGoods()->Get(Data().GoodsInfoData.Id);
    DrawGoods(*row, GoodsTitle, GoodsIcon, CurrencyIcon, Price);
    // Shows the first reward's amount only; goods without rewards show an empty text rather than
    // failing.
    uibits::SetText(GoodsCount, row->RewardMould.empty() ? "" : row->RewardMould.front().Num.Str());
}

void EssenceBuyView::OnGetBtnClick() {
    // The tip is already open when this returns true, so the dialog just closes and sends no
    // purchase.
    if (ShortOfGems(Data().GoodsInfoData.Id)) {
        CloseSelf();
        return;
    }
    PurchaseGoodsCmd cmd;
    cmd.GoodsId = Data().GoodsInfoData.Id;
    cmd.OnSuccess = Data().OnComplete;
    // The icon's position is read while the dialog is still open, as the start point of the
    // reward's flight.
    cmd.StartPos = uibits::PositionOf(GoodsIcon);
    SendCommand(cmd);
    CloseSelf();
}

// --- time skip ---

void ShortTimeBuyView::DescribeFields(plat::FieldList<ShortTimeBuyView>& f) {
    using C = ShortTimeBuyView;
    f.Field("FadeBtn", &C::FadeBtn)
        .Field("GoodsTitle", &C::GoodsTitle)
        .Field("GoodsIcon", &C::GoodsIcon)
        .Field("GoodsCount", &C::GoodsCount)
        .Field("GetBox", &C::GetBox)
        .Field("GetBtn", &C::GetBtn)
        .Field("CurrencyIcon", &C::CurrencyIcon)
        .Field("Price", &C::Price)
        .Field("ApplyBox", &C::ApplyBox)
        .Field("ApplyBtn", &C::ApplyBtn)
        .Field("CostTxt", &C::CostTxt)
        .Field("CloseBtn", &C::CloseBtn)
        .Field("AvailableBox", &C::AvailableBox)
        .Field("RemainTitle", &C::RemainTitle);
}

// Every reference is cleared, including those that UpdateView does not touch, such as CostTxt.
void ShortTimeBuyView::ClearUIComponents() {
    FadeBtn = GetBtn = ApplyBtn = CloseBtn = nullptr;
    GoodsTitle = GoodsCount = Price = CostTxt = RemainTitle = nullptr;
    GoodsIcon = CurrencyIcon = nullptr;
    GetBox = ApplyBox = AvailableBox = nullptr;
    View::ClearUIComponents();
}

void ShortTimeBuyView::OnInit(const plat::PanelDataPtr& data) {
    TakeRecord(data);
    OnClick(CloseBtn, [this] { CloseSelf(); });
    OnClick(FadeBtn, [this] { CloseSelf(); });
    OnClick(GetBtn, [this] { OnGetBtnClick(); });
    OnClick(ApplyBtn, [this] { OnApplyBtnClick(); });
}

// The time-skip prop is the goods' first reward. at(0) throws if the goods have no reward, so such
// a row cannot be shown or bought here.
int32_t ShortTimeBuyView::ItemId() {
    return Benrow::Tables()->TbStoreGoods()->Get(Data().GoodsInfoData.Id)->RewardMould.at(0).Subtype;
}

void ShortTimeBuyView::UpdateView() {
    const auto& row = Benrow::Tables()->TbStoreGoods()->Get(Data().GoodsInfoData.Id);
    DrawGoods(*row, GoodsTitle, GoodsIcon, CurrencyIcon, Price);
    const int32_t item = ItemId();
    const int64_t seconds = WholeSeconds(Benrow::Tables()->TbPropMould()->Get(item)->ItemParam.Str());
    // Integer division drops part hours: 7200 seconds show "2h" and 5400 show "1h".
    uibits::SetText(GoodsCount, fmt::format("{}h", seconds / 3600));
    const int64_t held = PropHandler::Instance().GetProp(item)->Num;
    // The buy box and the apply box exclude each other. With 0 held only the buy box shows; with 3
    // held the apply box and "Available:3" take its place.
    uibits::Show(GetBox, held <= 0);
    uibits::Show(ApplyBox, held > 0);
    uibits::Show(AvailableBox, held > 0);
    if (held > 0) uibits::SetText(RemainTitle, fmt::format("Available:{}", held));
}

// Uses a prop already held, so no gem check or purchase is involved. The item is looked up before
// the dialog closes.
void ShortTimeBuyView::OnApplyBtnClick() {
    ApplyTimeSkip(ItemId());
    CloseSelf();
}

void ShortTimeBuyView::OnGetBtnClick() {
    // Bought at once so that the use that follows has the prop to consume.
    if (ShortOfGems(Data().GoodsInfoData.Id)) {
        CloseSelf();
        return;
    }
    // Looked up now and captured by value, so the callback does not need the view or its record
    // after CloseSelf.
    const int32_t item = ItemId();
    PurchaseGoodsCmd cmd;
    cmd.GoodsId = Data().GoodsInfoData.Id;
    cmd.InstantModify = true;
    cmd.StartPos = uibits::PositionOf(GoodsIcon);
    // The skip runs before the opener's callback, so a refresh there sees the state after the
    // bought prop was used. The callback may be empty and is tested first.
    cmd.OnSuccess = [item, done = Data().OnComplete] {
        ApplyTimeSkip(item);
        if (done) done();
    };
    SendCommand(cmd);
    CloseSelf();
}

// --- level-gift card ---

void ShopExplosivesWarehouseView::DescribeFields(plat::FieldList<ShopExplosivesWarehouseView>& f) {
    using C = ShopExplosivesWarehouseView;
    f.Field("FadeBtn", &C::FadeBtn)
        .Field("CardDesc", &C::CardDesc)
        .Field("Background", &C::Background)
        .Field("CardInfo", &C::CardInfo)
        .Field("CardTitle", &C::CardTitle)
        .Field("CardBigIcon", &C::CardBigIcon)
        .Field("AffectSmallIcon", &C::AffectSmallIcon)
        .Field("AffectText", &C::AffectText)
        .Field("Tips", &C::Tips)
        .Field("BuildTitle", &C::BuildTitle)
        .Field("CloseBtn", &C::CloseBtn);
}

void ShopExplosivesWarehouseView::ClearUIComponents() {
    FadeBtn = CloseBtn = nullptr;
    CardDesc = CardTitle = AffectText = Tips = BuildTitle = nullptr;
    Background = CardBigIcon = AffectSmallIcon = nullptr;
    CardInfo = nullptr;
    View::ClearUIComponents();
}

void ShopExplosivesWarehouseView::OnInit(const plat::PanelDataPtr& data) {
    TakeRecord(data);
    OnClick(CloseBtn, [this] { CloseSelf(); });
    OnClick(FadeBtn, [this] { CloseSelf(); });
}

// Only the card id is taken from the record; names, pictures and tag come from the config row, so
// the dialog shows the card's general data and not the player's progress with it.
void ShopExplosivesWarehouseView::UpdateView() {
    const auto& card = Benrow::Tables()->TbCardMould()->Get(Data().CardInfoData.Id);
    uibits::SetText(CardTitle, card->CardName.Str());
    uibits::SetText(CardDesc, card->CardDesc.Str());
    // The big picture comes from the fixed cards atlas, while the small tag icon names its own
    // atlas in the card's type.
    uibits::SetSprite(CardBigIcon, uibits::kCardsAtlas, card->Icon.Str());
    uibits::SetSprite(AffectSmallIcon, card->Type.TypeIconAtlas.Str(), card->Type.TypeIcon.Str());
    uibits::SetText(AffectText, CardTagName(card->Type.TypeText));
}

// Only the two close controls need wiring, as no text or picture is set from code.
void GemGiftRulesView::OnInit(const plat::PanelDataPtr& data) {
    TakeRecord(data);
    OnClick(CloseBtn, [this] { CloseSelf(); });
    OnClick(FadeBtn, [this] { CloseSelf(); });
}

}  // namespace ore
