/*
 * Runs the card detail and the two screens it leads to, the purchase of missing resources and the
 * upgrade result. For a found card below its last level, CardInfoView lists in _costList what the
 * next upgrade still lacks. A tap on upgrade either sends UpgradeCardCmd or hands that list to
 * CardNeedResourceView, which prices it in gems and sends the purchase. On success both ways
 * return through Refresh, which reads the card again and redraws. Drawing appends to _costList, so
 * the list has to be emptied before each redraw. CardUpgradeView shows the step from the old level
 * to the new one.
 */
#include "ui/cards/CardInfoView.hpp"

#include "config/Benrow.hpp"
#include "framework/startup/ResourceLoader.hpp"
#include "platform/core/Log.hpp"
#include "state/CurrencyModel.hpp"
#include "state/HomeModel.hpp"
#include "state/commands/BuildingCommands.hpp"
#include "state/commands/ShopCommands.hpp"
#include "state/rules/BonusHandler.hpp"
#include "state/rules/CardHandler.hpp"
#include "state/rules/DataFunc.hpp"
#include "ui/cards/CardFace.hpp"
#include "ui/screen/ShopListViewData.hpp"
#include "ui/screen/TipViews.hpp"
#include "ui/widgets/RollNumberUtil.hpp"

#include <fmt/format.h>

#include <cmath>
#include <stdexcept>

namespace ore {

namespace {

// Both bars take the same fill, and the callers decide which of them is visible. A null reference
// is skipped.
void FillBars(const plat::Ref<ProgressBar>& a, const plat::Ref<ProgressBar>& b, float fill) {
    if (ProgressBar* s = a.Get()) s->SetFillAmount(fill);
    if (ProgressBar* s = b.Get()) s->SetFillAmount(fill);
}

}  // namespace

// The numbers in the Quality names are the QualityFrame values tested in UpdateView (1, 2, 4, 5
// and 6, no 3), while Background1 to Background5 are plain positions picked through
// QualityFrameIndex.
void CardInfoView::DescribeFields(plat::FieldList<CardInfoView>& f) {
    using C = CardInfoView;
    f.Field("FadeBtn", &C::FadeBtn)
        .Field("CardIconBlue", &C::CardIconBlue)
        .Field("Quality1Text", &C::Quality1Text)
        .Field("CardIconCyan", &C::CardIconCyan)
        .Field("Quality4Text", &C::Quality4Text)
        .Field("CardIconGreen", &C::CardIconGreen)
        .Field("Quality2Text", &C::Quality2Text)
        .Field("CardIconOrange", &C::CardIconOrange)
        .Field("Quality5Text", &C::Quality5Text)
        .Field("CardIconPurple", &C::CardIconPurple)
        .Field("Quality6Text", &C::Quality6Text)
        .Field("Background1", &C::Background1)
        .Field("Background2", &C::Background2)
        .Field("Background3", &C::Background3)
        .Field("Background4", &C::Background4)
        .Field("Background5", &C::Background5)
        .Field("CardInfo", &C::CardInfo)
        .Field("CardTitle", &C::CardTitle)
        .Field("CardBigIcon", &C::CardBigIcon)
        .Field("AffectSmallIcon", &C::AffectSmallIcon)
        .Field("AffectText", &C::AffectText)
        .Field("NotFoundTips", &C::NotFoundTips)
        .Field("CardMaxTip", &C::CardMaxTip)
        .Field("LevelFragmants", &C::LevelFragmants)
        .Field("LevelSlider", &C::LevelSlider)
        .Field("BlueSlider", &C::BlueSlider)
        .Field("CardCantUpgradeIcon", &C::CardCantUpgradeIcon)
        .Field("CardCanUpgradeIcon", &C::CardCanUpgradeIcon)
        .Field("FragmentsCountsText", &C::FragmentsCountsText)
        .Field("CardLevel", &C::CardLevel)
        .Field("LockMask", &C::LockMask)
        .Field("LockChapter", &C::LockChapter)
        .Field("DescText", &C::DescText)
        .Field("NotAutoTitle", &C::NotAutoTitle)
        .Field("FoundNextLevelDesc", &C::FoundNextLevelDesc)
        .Field("UpgradeTitle", &C::UpgradeTitle)
        .Field("FoundUpgradeCurrLevel", &C::FoundUpgradeCurrLevel)
        .Field("ArrowImage", &C::ArrowImage)
        .Field("FoundUpgradeNextLevel", &C::FoundUpgradeNextLevel)
        .Field("MaxLevel", &C::MaxLevel)
        .Field("NotFoundNextLevelDesc", &C::NotFoundNextLevelDesc)
        .Field("NotFoundNextLevelTitle", &C::NotFoundNextLevelTitle)
        .Field("NotFoundUpgradeText", &C::NotFoundUpgradeText)
        .Field("LockedNextLevelDesc", &C::LockedNextLevelDesc)
        .Field("LockedNextLevelTitle", &C::LockedNextLevelTitle)
        .Field("LockedUpgradeText", &C::LockedUpgradeText)
        .Field("OperateTips", &C::OperateTips)
        .Field("UpgradeBtn", &C::UpgradeBtn)
        .Field("CostIcon1", &C::CostIcon1)
        .Field("CostText1", &C::CostText1)
        .Field("CostIcon2", &C::CostIcon2)
        .Field("CostText2", &C::CostText2)
        .Field("ToStoreBtn", &C::ToStoreBtn)
        .Field("LockedBtn", &C::LockedBtn)
        .Field("LockTip", &C::LockTip)
        .Field("HeadTitle", &C::HeadTitle)
        .Field("CloseBtn", &C::CloseBtn)
        .Field("CommonTopHUD", &C::CommonTopHUD);
}

// Releases this view's own references, then calls the base class. The set matches DescribeFields;
// _costList and _canLvUp are not touched.
void CardInfoView::ClearUIComponents() {
    CommonTopHUD = nullptr;
    FadeBtn = UpgradeBtn = ToStoreBtn = LockedBtn = CloseBtn = nullptr;
    CardIconBlue = CardIconCyan = CardIconGreen = CardIconOrange = CardIconPurple = nullptr;
    Quality1Text = Quality4Text = Quality2Text = Quality5Text = Quality6Text = nullptr;
    Background1 = Background2 = Background3 = Background4 = Background5 = CardInfo = nullptr;
    CardTitle = AffectText = FragmentsCountsText = CardLevel = LockChapter = DescText = nullptr;
    CardBigIcon = AffectSmallIcon = ArrowImage = CostIcon1 = CostIcon2 = nullptr;
    NotFoundTips = CardMaxTip = LevelFragmants = CardCantUpgradeIcon = CardCanUpgradeIcon = LockMask =
        nullptr;
    NotAutoTitle = FoundNextLevelDesc = NotFoundNextLevelDesc = LockedNextLevelDesc = nullptr;
    LevelSlider = BlueSlider = nullptr;
    UpgradeTitle = FoundUpgradeCurrLevel = FoundUpgradeNextLevel = MaxLevel = nullptr;
    NotFoundNextLevelTitle = NotFoundUpgradeText = LockedNextLevelTitle = LockedUpgradeText = OperateTips =
        nullptr;
    CostText1 = CostText2 = LockTip = HeadTitle = nullptr;
    View::ClearUIComponents();
}

void CardInfoView::OnInit(const plat::PanelDataPtr& data) {
    // Has to come first, because the seen mark further down reads the card id through Data().
    TakeRecord(data);
    OnClick(CloseBtn, [this] { CloseSelf(); });
    OnClick(FadeBtn, [this] { CloseSelf(); });
    OnClick(UpgradeBtn, [this] { OnUpgradeBtnClick(); });
    OnClick(ToStoreBtn, [this] {
        OpenShopList();
        CloseSelf();
    });
    // Opening the detail is what counts as seeing the card. The view's own record is set too, so
    // that it agrees with the handler without being read again.
    CardHandler::Instance().SetShowState(Data().CardInfoData.Id, true);
    Data().CardInfoData.IsShow = true;
    // Upgrading is refused and the list is empty until OnOpen draws the view; CalcuLevelState then
    // sets the one and fills the other.
    _canLvUp = false;
    _costList->clear();
}

void CardInfoView::OnOpen(const plat::PanelDataPtr&) {
    // The member CommonTopHUD hides the class of the same name, hence the ore:: qualifier.
    if (ore::CommonTopHUD* hud = CommonTopHUD.Get()) hud->UpdateUI();
    UpdateView();
}

// Full redraw, used by OnOpen and Refresh. It can add shortfalls to _costList through
// OnDifferStateActive, so it must not run twice without a clear in between.
void CardInfoView::UpdateView() {
    OnDifferStateActive();
    const CardTerms t = CardTerms::Of(Data().CardInfoData);
    DrawCardFace(*this, t);
    uibits::SetText(HeadTitle, t.Mould->LevelTitle.Str());
    uibits::SetText(DescText, t.Mould->CardDesc.Str());
    uibits::SetText(Quality1Text, "COMMON");
    uibits::SetText(Quality2Text, "UNCOMMON");
    uibits::SetText(Quality4Text, "RARE");
    uibits::SetText(Quality5Text, "LEGENDARY");
    uibits::SetText(Quality6Text, "EPIC");
    // A frame of 5 shows only CardIconOrange. The value 3 has no icon here and would show none of
    // the five.
    const int frame = t.Mould->QualityFrame;
    uibits::Show(CardIconBlue, frame == 1);
    uibits::Show(CardIconGreen, frame == 2);
    uibits::Show(CardIconCyan, frame == 4);
    uibits::Show(CardIconOrange, frame == 5);
    uibits::Show(CardIconPurple, frame == 6);
    UpdateAutoState();
}

// Picks one of four states in a fixed order: last level, locked, found, not found. The objects and
// buttons of the states are hidden first so that a Refresh leaves nothing behind from the state
// before, and _canLvUp falls back to false, so only the found state can allow an upgrade.
void CardInfoView::OnDifferStateActive() {
    for (auto* o : {&NotFoundTips, &LevelFragmants, &LockMask, &FoundNextLevelDesc, &NotFoundNextLevelDesc,
                    &LockedNextLevelDesc, &CardMaxTip})
        uibits::Show(*o, false);
    for (auto* b : {&UpgradeBtn, &ToStoreBtn, &LockedBtn}) uibits::ShowOf(*b, false);
    uibits::ShowOf(MaxLevel, false);
    _canLvUp = false;

    const CardData& card = Data().CardInfoData;
    const CardTerms t = CardTerms::Of(card);
    // Worked out before the branches because three of them show it; the found state formats its
    // own pair of current and next bonus.
    const std::string bonus = BonusHandler::FormatBonusShow(t.Entry().BonusEffect.Str());
    // There is no next step to pay for, so this state shows none of the three buttons and adds
    // nothing to _costList.
    if (t.AtLastLevel()) {
        uibits::Show(CardMaxTip, true);
        uibits::ShowOf(MaxLevel, true);
        uibits::SetText(MaxLevel, bonus);
        return;
    }
    if (t.IsLocked()) {
        uibits::Show(NotFoundTips, true);
        uibits::Show(LockedNextLevelDesc, true);
        uibits::ShowOf(LockedBtn, true);
        uibits::SetText(LockTip, fmt::format("FORESTRY {}", t.Mould->UnlockMine));
        uibits::SetText(LockedUpgradeText, bonus);
        uibits::SetText(LockedNextLevelTitle, t.Mould->BonusText.Str());
    } else if (card.IsFound()) {
        uibits::Show(FoundNextLevelDesc, true);
        uibits::Show(LevelFragmants, true);
        uibits::ShowOf(UpgradeBtn, true);
        CalcuLevelState();
    } else {
        uibits::Show(NotFoundTips, true);
        uibits::Show(NotFoundNextLevelDesc, true);
        uibits::ShowOf(ToStoreBtn, true);
        uibits::SetText(NotFoundNextLevelTitle, t.Mould->BonusText.Str());
        uibits::SetText(NotFoundUpgradeText, bonus);
    }
}

// Compares both costs of the next level with what the player holds, records the shortfalls and
// writes the texts. _canLvUp and _costList have to agree: OnUpgradeBtnClick uses the first to
// choose between upgrade and purchase, and the second as the goods to buy.
void CardInfoView::CalcuLevelState() {
    const CardData& card = Data().CardInfoData;
    const CardTerms t = CardTerms::Of(card);
    const CardLevelCost& entry = t.Entry();
    const CardLevelCost* next = t.NextEntry();  // below the last level here
    const int64_t need = t.ItemNeed();
    const int64_t count = t.ItemCount();
    _canLvUp = t.EnoughExp() && count >= need;
    // With CardCost 10 and Exp 4, a card entry of 6 is added. A surplus is clamped to 0 and adds
    // no entry.
    if (const int64_t missing = std::max<int64_t>(0, entry.CardCost - card.Exp); missing > 0)
        _costList->push_back({static_cast<int32_t>(ResourceItem::Card), card.Id, std::to_string(missing), 0});
    // The same for items: need 200 with count 150 lists 50, with count 250 nothing. The amount is
    // stored as text, and CalcCost turns it back into a number.
    if (const int64_t missing = std::max<int64_t>(0, need - count); missing > 0)
        _costList->push_back({entry.ItemCost.Type, entry.ItemCost.Subtype, std::to_string(missing), 0});

    uibits::SetText(UpgradeTitle, t.Mould->BonusText.Str());
    uibits::SetText(FoundUpgradeCurrLevel, BonusHandler::FormatBonusShow(entry.BonusEffect.Str()));
    uibits::SetText(FoundUpgradeNextLevel,
                    next ? BonusHandler::FormatBonusShow(next->BonusEffect.Str()) : "");
    uibits::SetText(CostText1, std::to_string(entry.CardCost));
    // Each cost is coloured by its own test, so the two can differ and show which one is lacking.
    uibits::SetCostColour(CostText1, t.EnoughExp());
    uibits::SetText(CostText2, std::to_string(need));
    uibits::SetCostColour(CostText2, count >= need);
    // The icon is looked up in the prop table by Subtype alone, so the item cost of a card level
    // has to name a prop.
    const auto& icon = Benrow::Tables()->TbPropMould()->Get(entry.ItemCost.Subtype)->IconId;
    uibits::SetSprite(CostIcon2, uibits::AtlasLocation(icon.IconAtlas.Str()), icon.IconName.Str());
    uibits::SetText(FragmentsCountsText, fmt::format("{}/{}", card.Exp, entry.CardCost));
    FillBars(LevelSlider, BlueSlider, t.Fill());
    const bool shortOfExp = !t.EnoughExp();
    uibits::Show(CardCantUpgradeIcon, shortOfExp);
    uibits::ShowOf(BlueSlider, shortOfExp);
    uibits::Show(CardCanUpgradeIcon, !shortOfExp);
    // "Idle" means enough experience but too few items: with 12 of 10 experience and 150 of 200
    // items CardCanUpgradeIcon is visible, yet a tap on upgrade leads to the purchase view.
    CanUpgradeState = shortOfExp ? "" : (_canLvUp ? "Show" : "Idle");
}

void CardInfoView::UpdateAutoState() {
    // Hidden first because the tests below return early, and a redraw must not keep the label from
    // before.
    uibits::Show(NotAutoTitle, false);
    const CardTerms t = CardTerms::Of(Data().CardInfoData);
    const std::string effect = t.Entry().BonusEffect.Str();
    if (effect.empty()) return;
    const DataFunc func = DataFunc::Parse(effect);
    const auto& args = func.Args();
    // Arguments that end in 1, 7 at positions 3 and 4 go on; 1, 0 stop here. The size test comes
    // first to keep both lookups in range.
    if (args.size() < 5 || args[3] != "1" || args[4] == "0") return;
    // The table is read one above CurrentLv: a value of 4 fetches row 5. Without such a row the
    // label stays hidden.
    const auto level =
        Benrow::Tables()->TbLevelUnit()->GetOrDefault(GetModel<HomeModel>().CurrentLv.Value() + 1);
    if (!level) return;
    // A single unit with this card's id keeps the label hidden. It appears only when the whole
    // Automation map has been searched without a match.
    for (const auto& [id, unit] : level->Automation) {
        if (unit.CardId == t.Card.Id) return;
    }
    uibits::Show(NotAutoTitle, true);
}

// Data() still holds the card as it was before the upgrade or purchase, so it is read again by its
// id. The clear has to precede UpdateView: without it the old shortfalls would stay in the list
// and be priced again with the new ones.
void CardInfoView::Refresh() {
    Data().CardInfoData = CardHandler::Instance().GetCard(Data().CardInfoData.Id);
    _costList->clear();
    UpdateView();
}

void CardInfoView::OnUpgradeBtnClick() {
    // _canLvUp dates from the last redraw, so the tap follows what the screen shows.
    if (_canLvUp) {
        UpgradeCardCmd cmd;
        cmd.CardId = Data().CardInfoData.Id;
        cmd.OnComplete = Guarded([this] {
            // Refresh comes before the result data is built, so CardUpgradeView receives the card
            // as it is after the upgrade and counts back from there to the old level.
            Refresh();
            auto data = std::make_shared<CardUpgradeViewData>();
            data->CardInfoData = Data().CardInfoData;
            plat::PanelKit::OpenPanel<CardUpgradeView>(plat::PanelLevel::Dialog, data);
        });
        SendCommand(cmd);
        return;
    }
    auto data = std::make_shared<CardNeedResourceViewData>();
    // The vector is shared, not copied. Refresh clears and refills this same one, so the purchase
    // view sees those changes while it is open.
    data->CostList = _costList;
    data->CardInfoData = Data().CardInfoData;
    // CardNeedResourceView passes this on as the purchase command's OnSuccess.
    data->OnComplete = Guarded([this] { Refresh(); });
    plat::PanelKit::OpenPanel<CardNeedResourceView>(plat::PanelLevel::View, data);
}

// --- the purchase of missing resources ---

void RunTimeRewardInfo::UpdateView(const RuntimeReward& reward) {
    // Draws one row of the purchase list: the icon depends on the resource type, and an amount of
    // 6 reads "x6". A type without a case throws, so the title is not reached.
    const auto& tables = *Benrow::Tables();
    switch (reward.Type) {
        case 5: {
            // A card is shown by the icon of its quality frame, not by its own picture. Frame 1
            // uses QualityIcon[0]; without the lower bound a frame of 0 would pass the size test
            // and index outside the array.
            const int frame = tables.TbCardMould()->Get(reward.SubType)->QualityFrame;
            if (frame < 1 || static_cast<size_t>(frame) > QualityIcon.size())
                throw std::out_of_range(
                    fmt::format("RunTimeRewardInfo: no quality icon for frame {}", frame));
            if (plat::Image* img = RewardIcon.Get())
                img->spriteName = QualityIcon[static_cast<size_t>(frame - 1)];
            break;
        }
        case 6: {
            // Atlas and sprite are set together here, while the card case changes only the sprite
            // name and keeps the image's atlas.
            const auto& icon = tables.TbPropMould()->Get(reward.SubType)->IconId;
            uibits::SetSprite(RewardIcon, uibits::AtlasLocation(icon.IconAtlas.Str()), icon.IconName.Str());
            break;
        }
        case 1:
        case 2:
            uibits::SetResourceIcon(RewardIcon, reward.Type);
            break;
        default:
            throw std::invalid_argument(fmt::format("非法资源类型: {}", reward.Type));
    }
    uibits::SetText(RewardTitle, "x" + reward.Num);
}

std::optional<int64_t> CardNeedResourceView::CalcCost(const std::vector<RuntimeReward>& costs) {
    // Adds up the gem price of the list. An empty list gives 0, which is not the same as nullopt,
    // the answer when a card in it has no price.
    double sum = 0;
    for (const RuntimeReward& r : costs) {
        if (r.Type == static_cast<int32_t>(ResourceItem::Card)) {
            const int quality = static_cast<int>(Benrow::Tables()->TbCardMould()->Get(r.SubType)->Quality);
            // Quality 1 reads CardEntryPrice[0] and quality 5 the fifth price. One card outside
            // that range refuses the whole list, because a sum without it would sell the card for
            // nothing.
            if (quality < 1 || quality > 5) {
                plat::Log::Error(
                    "CardNeedResourceView: card {} of quality {} has no gem price; nothing is sold",
                    r.SubType, quality);
                return std::nullopt;
            }
            sum += CardEntryPrice[quality - 1];
        } else {
            // std::stod throws on text that does not start with a number, so Num has to stay
            // numeric, as CalcuLevelState writes it.
            sum += ItemPrice * std::stod(r.Num);
        }
    }
    // Rounded down once, on the sum: two parts of 2.5 cost 5, where rounding each would give 4.
    return static_cast<int64_t>(std::floor(sum));
}

void CardNeedResourceView::ClearUIComponents() {
    FadeBtn = BuyBtn = CloseBtn = nullptr;
    RewardContent = nullptr;
    Price = nullptr;
    View::ClearUIComponents();
}

void CardNeedResourceView::OnInit(const plat::PanelDataPtr& data) {
    TakeRecord(data);
    // The methods below dereference CostList without a check, so a caller that passed none gets an
    // empty list.
    if (!Data().CostList) Data().CostList = std::make_shared<std::vector<RuntimeReward>>();
    OnClick(BuyBtn, [this] { OnBuyBtnClick(); });
    OnClick(CloseBtn, [this] { CloseSelf(); });
    OnClick(FadeBtn, [this] { CloseSelf(); });
}

void CardNeedResourceView::UpdateView() {
    // Prices the list and keeps the outcome for OnBuyBtnClick. _priced is separate from _cost
    // because a list without a price falls back to 0, which would otherwise read as free.
    const auto cost = CalcCost(*Data().CostList);
    _priced = cost.has_value();
    _cost = cost.value_or(0);
    // Cell template and binding are set up on the first call only. Later calls just run UpdateUI,
    // and the rows are fetched through Data(), so they follow the current list.
    if (!vbRewardContent) {
        m_CellTemplate = ResourceLoader::Require(ResourceLoader::LoadPrefab(uibits::kPackage, CellLocation),
                                                 uibits::kPackage, CellLocation);
        vbRewardContent.emplace();
        vbRewardContent->WithData([this] { return *Data().CostList; })
            .WithItemTemplate(m_CellTemplate->Root())
            .WithContent(RewardContent.Get())
            .WithDataViewBinder([](RunTimeRewardInfo* cell, const RuntimeReward& r, int) {
                cell->UpdateView(r);
                return cell;
            });
    }
    vbRewardContent->UpdateUI();
    uibits::SetText(Price, _priced ? BNumber::Parse(std::to_string(_cost)).ToString() : "-");
}

void CardNeedResourceView::OnBuyBtnClick() {
    // The comparison with the gems held is strict, so 50 gems cover a price of 50. Whatever the
    // outcome, the view closes at the end.
    if (!_priced) {
        plat::Log::Error("CardNeedResourceView: the missing resources have no price; nothing is bought");
    } else if (GetModel<CurrencyModel>().Gems().Value() < BNumber(static_cast<double>(_cost))) {
        plat::PanelKit::OpenPanel<NotEnoughGemsView>(plat::PanelLevel::View);
    } else {
        PurchaseNeedResourceCmd cmd;
        cmd.RewardItem = *Data().CostList;
        cmd.CostGems = BNumber::Parse(std::to_string(_cost));
        // The opener's callback travels with the command, so a successful purchase can redraw the
        // card detail although this view closes right after sending.
        cmd.OnSuccess = Data().OnComplete;
        SendCommand(cmd);
    }
    CloseSelf();
}

// --- the upgrade result ---

void CardUpgradeView::DescribeFields(plat::FieldList<CardUpgradeView>& f) {
    using C = CardUpgradeView;
    f.Field("Background1", &C::Background1)
        .Field("Background2", &C::Background2)
        .Field("Background3", &C::Background3)
        .Field("Background4", &C::Background4)
        .Field("Background5", &C::Background5)
        .Field("CardInfo", &C::CardInfo)
        .Field("CardTitle", &C::CardTitle)
        .Field("CardBigIcon", &C::CardBigIcon)
        .Field("AffectSmallIcon", &C::AffectSmallIcon)
        .Field("AffectText", &C::AffectText)
        .Field("Tips", &C::Tips)
        .Field("MaxLevel", &C::MaxLevel)
        .Field("Slider", &C::Slider)
        .Field("BlueSlider", &C::BlueSlider)
        .Field("CardCantUpgradeIcon", &C::CardCantUpgradeIcon)
        .Field("CardCanUpgradeIcon", &C::CardCanUpgradeIcon)
        .Field("FragmentsCountsText", &C::FragmentsCountsText)
        .Field("CardLevel", &C::CardLevel)
        .Field("BigName", &C::BigName)
        .Field("CurrentLevel", &C::CurrentLevel)
        .Field("PropertyDesc", &C::PropertyDesc)
        .Field("CurrentProperty", &C::CurrentProperty)
        .Field("NextProperty", &C::NextProperty)
        .Field("CloseBtn", &C::CloseBtn);
}

void CardUpgradeView::ClearUIComponents() {
    Background1 = Background2 = Background3 = Background4 = Background5 = CardInfo = MaxLevel = nullptr;
    CardCantUpgradeIcon = CardCanUpgradeIcon = nullptr;
    CardTitle = AffectText = Tips = FragmentsCountsText = CardLevel = BigName = CurrentLevel = nullptr;
    PropertyDesc = CurrentProperty = NextProperty = nullptr;
    CardBigIcon = AffectSmallIcon = nullptr;
    Slider = BlueSlider = nullptr;
    CloseBtn = nullptr;
    View::ClearUIComponents();
}

void CardUpgradeView::OnInit(const plat::PanelDataPtr& data) {
    TakeRecord(data);
    OnClick(CloseBtn, [this] { CloseSelf(); });
}

// CardInfoView passes the card after its upgrade, so the old level and the old bonus are found by
// counting back from the record.
void CardUpgradeView::UpdateView() {
    const CardData& card = Data().CardInfoData;
    const CardTerms t = CardTerms::Of(card);
    // The false keeps DrawCardFace from writing "LEVEL n" into CardLevel, which holds a bare
    // number here for OnShow to roll.
    DrawCardFace(*this, t, false);
    _canLvUp = t.CanPayNow();
    uibits::SetText(FragmentsCountsText, fmt::format("{}/{}", card.Exp, t.CardCost()));
    FillBars(Slider, BlueSlider, t.Fill());
    uibits::Show(MaxLevel, false);
    if (t.AtLastLevel()) {
        // At the last level both bars and both upgrade icons give way to the maximum mark.
        uibits::ShowOf(Slider, false);
        uibits::ShowOf(BlueSlider, false);
        uibits::Show(CardCantUpgradeIcon, false);
        uibits::Show(CardCanUpgradeIcon, false);
        uibits::Show(MaxLevel, true);
    } else {
        // Turned on explicitly because the last-level branch hides it.
        uibits::ShowOf(Slider, true);
        const bool shortOfExp = !t.EnoughExp();
        uibits::ShowOf(BlueSlider, shortOfExp);
        uibits::Show(CardCantUpgradeIcon, shortOfExp);
        uibits::Show(CardCanUpgradeIcon, !shortOfExp);
    }
    // Starts at the level before the upgrade; OnShow rolls it up to the new one.
    uibits::SetText(CardLevel, std::to_string(t.DisplayLv() - 1));
    uibits::SetText(BigName, t.Mould->CardName.Str());
    uibits::SetText(CurrentLevel, fmt::format("LEVEL RECEIVED:{}", t.DisplayLv()));
    const auto& levels = t.Ladder->LevelInfo;
    // LevelInfo is indexed from 0, so a card now at Lv 3 compares entry 1 with entry 2, the
    // bonuses of levels 2 and 3. The max keeps Lv 0 and 1 from going below the first entry, and
    // the min keeps both reads within a ladder that must have at least one entry.
    const size_t i = static_cast<size_t>(std::max(0, card.Lv - 2));
    const size_t last = levels.size() - 1;
    uibits::SetText(CurrentProperty,
                    BonusHandler::FormatBonusShow(levels[std::min(i, last)].BonusEffect.Str()));
    uibits::SetText(NextProperty,
                    BonusHandler::FormatBonusShow(levels[std::min(i + 1, last)].BonusEffect.Str()));
}

void CardUpgradeView::OnShow() {
    // Without a record there is no level to roll to, and Data() is used only past this test.
    if (!mData()) return;
    const int level = Data().CardInfoData.DisplayLv();
    // A DisplayLv of 5 rolls from 4 to 5, beginning at the number UpdateView has written.
    const BNumber from(static_cast<double>(level - 1)), to(static_cast<double>(level));
    // RollRichText returns a callable, and the closing pair of parentheses runs it at once;
    // without them the roll would not start.
    RollNumberUtil::RollRichText<BNumber>(CardLevel.Get(), from, to, LevelRollDuration,
                                          [](const BNumber& v) { return v.ToString(true); })();
}

}  // namespace ore
