/*
 * Shows whether a card is high enough to automate a mineshaft and lets the player upgrade it or
 * start the automation. UpdateView redraws everything from the record; through OnDifferStateActive
 * it picks the visible buttons, and for a found card CalcLevelState works out costs, shortages and
 * bonuses. Those two leave their result in _canLvUp and _costList, which the upgrade button reads
 * later, so a redraw must follow any change to the card. The card in the record is fetched again
 * from CardHandler after an upgrade.
 */
#include "ui/mineshaft/MineshaftAutomationView.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <string>

#include "config/Benrow.hpp"
#include "framework/startup/ResourceLoader.hpp"
#include "platform/arch/EventBus.hpp"
#include "platform/panels/PanelKit.hpp"
#include "state/Messages.hpp"
#include "state/PropHandler.hpp"
#include "state/commands/BuildingCommands.hpp"
#include "state/home/HomeModel.hpp"
#include "state/rules/CardHandler.hpp"
#include "state/rules/DataFuncService.hpp"
#include "ui/cards/CardInfoView.hpp"
#include "ui/mineshaft/AmetrineMineshaftView.hpp"
#include "ui/screen/ScreenSprites.hpp"

namespace ore {

namespace {

// A GameObject is switched directly, any other component through the object that owns it. An unset
// reference is skipped, so a layout may omit a widget.
template <typename C>
void Show(const plat::Ref<C>& c, bool shown) {
    if constexpr (std::is_same_v<C, plat::GameObject>) {
        if (auto* g = c.Get()) g->SetActive(shown);
    } else if (C* component = c.Get()) {
        component->gameObject()->SetActive(shown);
    }
}
// Without a colour the label keeps the one it has, so a label that was once turned red stays red
// until a caller passes another colour.
void SetText(const plat::Ref<plat::Label>& l, std::string text,
             std::optional<plat::Color> colour = std::nullopt) {
    if (auto* label = l.Get()) {
        label->SetText(std::move(text));
        if (colour) label->color = *colour;
    }
}
std::string Bonus(float value) {
    return fmt::format("x{}", value);
}

// The level entry of a card's displayed level (the last entry past the ladder), and the entry after it.
const CardLevelCost* EntryAt(const CardLevelUp& ladder, int index) {
    // The index is zero-based while levels start at 1, so passing the displayed level yields the
    // row after the current one. With 10 rows, level 3 gives index 3, the fourth row; level 10
    // gives null, which callers read as the top of the ladder.
    if (ladder.LevelInfo.empty() || index < 0) return nullptr;
    return index < static_cast<int>(ladder.LevelInfo.size()) ? &ladder.LevelInfo[index] : nullptr;
}
const CardLevelCost& LevelEntry(const CardLevelUp& ladder, const CardData& card) {
    if (ladder.LevelInfo.empty())
        throw std::invalid_argument(fmt::format("card {} has no level rows", card.Id));
    // Clamped at both ends: with 10 rows, level 12 gives min(11, 9) = 9, the last row, and level 0
    // gives -1, raised to 0.
    const int index = std::min<int>(card.DisplayLv() - 1, static_cast<int>(ladder.LevelInfo.size()) - 1);
    return ladder.LevelInfo[std::max(index, 0)];
}

}  // namespace

void AutomationCardCell::UpdateView(const CardData& card) {
    const auto mould = Benrow::Tables()->TbCardMould()->Get(card.Id);
    SetText(CardName, mould->CardName.Str());
    SetText(CardLv, card.IsFound() ? fmt::format("LEVEL {}", card.DisplayLv()) : "NOT FOUND");
}

void MineshaftAutomationView::OnInit(const plat::PanelDataPtr& data) {
    TakeRecord(data);
    _costList.clear();
    OnClick(UpgradeBtn, [this] { OnUpgradeBtnClick(); });
    OnClick(AutoMateBtn, [this] { OnAutoMateBtnClick(); });
    OnClick(CloseBtn, [this] { CloseSelf(); });
    OnClick(FadeBtn, [this] { CloseSelf(); });
    OnClick(DoubleIncomeBtn, [] { OpenDoubleIncomeOffer(); });
    Bind(GetModel<HomeModel>().IsDoubleProfitCard, [this](bool) { UpdateView(); });
    // An upgrade or a purchase of the missing resources made by the screens opened from here.
    Follow<Messages::UpgradeCardMsg>([this](const Messages::UpgradeCardMsg&) { OncompleteRefresh(); });
}

// The top bar is refreshed here only; later redraws go through UpdateView and leave it alone.
void MineshaftAutomationView::OnOpen(const plat::PanelDataPtr&) {
    if (ore::CommonTopHUD* hud = CommonTopHUD.Get()) hud->UpdateUI();
    UpdateView();
}

void MineshaftAutomationView::ClearUIComponents() {
    CommonTopHUD = nullptr;
    FadeBtn = CloseBtn = UpgradeBtn = AutoMateBtn = DoubleIncomeBtn = nullptr;
    StoneImage = CostIcon1 = CostIcon2 = nullptr;
    Stonename = StoneDesc = CardLevel = ShortCardName = CurrentCardValue = NextCardValue =
        NotFoundDataContent = CostText1 = CostText2 = nullptr;
    Quality1Text = Quality2Text = Quality4Text = Quality5Text = Quality6Text = nullptr;
    CardIconBlue = CardIconCyan = CardIconGreen = CardIconOrange = CardIconPurple = nullptr;
    CompleteTick1 = CompleteTick2 = FoundDataContent = DoubleIncomeBox = nullptr;
    MineshaftAutomationCell = nullptr;
    View::ClearUIComponents();
}

void MineshaftAutomationView::UpdateView() {
    const auto& d = Data();
    const auto cardConfig = Benrow::Tables()->TbCardMould()->Get(d.CardInfoData.Id);
    OnDifferStateActive();
    if (auto* cell = MineshaftAutomationCell.Get()) cell->UpdateView(d.CardInfoData);
    // This is the level the mineshaft asks for, not the level the card has; OnDifferStateActive
    // colours it red while the card is short of it.
    SetText(CardLevel, fmt::format("CARD\nLEVEL:{}", d.m_CardUnit.CardLv));
    if (d.BuildMould) {
        if (auto* img = StoneImage.Get())
            ShowSprite(img, ResourceLoader::LoadAtlasSprite("DefaultPackage",
                                                            d.BuildMould->BuildingIcon.IconAtlas.Str(),
                                                            d.BuildMould->BuildingIcon.IconName.Str()));
        SetText(Stonename, d.BuildMould->BuildingName.Str());
    }
    SetText(StoneDesc, "The mineshaft will earn coins even when you're away.");
    SetText(Quality1Text, "COMMON");
    SetText(Quality2Text, "UNCOMMON");
    SetText(Quality4Text, "RARE");
    SetText(Quality5Text, "LEGENDARY");
    SetText(Quality6Text, "EPIC");
    // At most one icon matches; a frame value outside these five, such as 3, hides them all.
    const int frame = cardConfig->QualityFrame;
    Show(CardIconBlue, frame == 1);
    Show(CardIconGreen, frame == 2);
    Show(CardIconCyan, frame == 4);
    Show(CardIconOrange, frame == 5);
    Show(CardIconPurple, frame == 6);
    Show(DoubleIncomeBox, !GetModel<HomeModel>().IsDoubleProfitCard.Value());
}

// Chooses between upgrading and automating. If the mineshaft asks for level 3, a found card at
// level 2 shows the upgrade button; at level 3 the automate button takes its place, and once
// automated the upgrade button returns until the ladder ends.
void MineshaftAutomationView::OnDifferStateActive() {
    const auto& d = Data();
    const auto ladder = Benrow::Tables()->TbCardLevelUp()->Get(d.CardInfoData.Id);
    const CardLevelCost& levelEntry = LevelEntry(*ladder, d.CardInfoData);
    const bool below = d.CardInfoData.Lv < d.m_CardUnit.CardLv;
    Show(AutoMateBtn, !below && !d.IsAuto);
    Show(CompleteTick2, !below);
    if (auto* l = CardLevel.Get()) l->color = below ? colorRed : colorWhite;
    Show(NotFoundDataContent, false);
    Show(FoundDataContent, false);
    // Reset before CalcLevelState, which only appends: without this each redraw would add the same
    // shortages again. A card not found yet skips that call and so keeps an empty list and no
    // permission to upgrade.
    _costList.clear();
    _canLvUp = false;
    if (d.CardInfoData.IsFound()) {
        Show(FoundDataContent, true);
        const bool atTop = !EntryAt(*ladder, d.CardInfoData.DisplayLv());
        Show(UpgradeBtn, (below || d.IsAuto) && !atTop);
        CalcLevelState();
    } else {
        Show(NotFoundDataContent, true);
        SetText(NotFoundDataContent, Bonus(levelEntry.BonusValue));
        Show(UpgradeBtn, false);
    }
}

// Expects a found card and a freshly cleared _costList. The current row holds both the price of
// the next level and the present bonus; the row after it supplies only the next bonus.
void MineshaftAutomationView::CalcLevelState() {
    const auto& d = Data();
    const CardData& card = d.CardInfoData;
    const auto cardConfig = Benrow::Tables()->TbCardMould()->Get(card.Id);
    const auto ladder = Benrow::Tables()->TbCardLevelUp()->Get(card.Id);
    const CardLevelCost& levelEntry = LevelEntry(*ladder, card);
    const CardLevelCost* nextEntry = EntryAt(*ladder, card.DisplayLv());
    // The amount is stored as text in the tables; std::stoll throws if it does not start with a
    // number, so a bad entry stops the redraw here.
    const int64_t itemNeed = std::stoll(levelEntry.ItemCost.Num.Str());
    const int64_t itemHave = PropHandler::Instance().GetProp(levelEntry.ItemCost.Subtype)->Num;
    // At the last level there is nothing left to pay for.
    _canLvUp = nextEntry && card.Exp >= levelEntry.CardCost && itemHave >= itemNeed;
    // Only what is missing is listed, card copies before the item. With a card cost of 20 and 12
    // owned, the entry is 8; with 500 of the item needed and 350 held, it is 150. A resource that
    // is covered adds no entry.
    if (nextEntry) {
        if (const int64_t short1 = std::max<int64_t>(0, levelEntry.CardCost - card.Exp); short1 > 0)
            _costList.push_back({5, card.Id, std::to_string(short1), 0});
        if (const int64_t short2 = std::max<int64_t>(0, itemNeed - itemHave); short2 > 0)
            _costList.push_back(
                {levelEntry.ItemCost.Type, levelEntry.ItemCost.Subtype, std::to_string(short2), 0});
    }
    SetText(CostText1, std::to_string(levelEntry.CardCost),
            card.Exp < levelEntry.CardCost ? colorRed : colorWhite);
    SetText(CostText2, std::to_string(itemNeed), itemHave < itemNeed ? colorRed : colorWhite);
    if (auto* icon = CostIcon2.Get()) {
        if (auto prop = Benrow::Tables()->TbPropMould()->GetOrDefault(levelEntry.ItemCost.Subtype))
            ShowSprite(icon, ResourceLoader::LoadAtlasSprite("DefaultPackage", prop->IconId.IconAtlas.Str(),
                                                             prop->IconId.IconName.Str()));
    }
    SetText(ShortCardName, cardConfig->BonusText.Str());
    SetText(CurrentCardValue, Bonus(levelEntry.BonusValue));
    // At the top of the ladder the current bonus is repeated, so both labels show the same value.
    SetText(NextCardValue, Bonus((nextEntry ? *nextEntry : levelEntry).BonusValue));
}

// Trusts the _canLvUp and _costList left by the last redraw rather than checking the costs again.
// When resources are short, the purchase screen receives a copy of the shortages, so later redraws
// here can clear the list freely.
void MineshaftAutomationView::OnUpgradeBtnClick() {
    auto& d = Data();
    if (_canLvUp) {
        UpgradeCardCmd upgrade;
        upgrade.CardId = d.CardInfoData.Id;
        SendCommand(std::move(upgrade));
        // Read back after the command so that both this screen and the result dialog show the card
        // as it is now.
        d.CardInfoData = CardHandler::Instance().GetCard(d.CardInfoData.Id);
        UpdateView();
        auto upgraded = std::make_shared<CardUpgradeViewData>();
        upgraded->CardInfoData = d.CardInfoData;
        plat::PanelKit::OpenPanel<CardUpgradeView>(plat::PanelLevel::Dialog, upgraded);
    } else {
        // The missing resources, card first, bought from the card's own purchase screen.
        auto need = std::make_shared<CardNeedResourceViewData>();
        *need->CostList = _costList;
        need->CardInfoData = d.CardInfoData;
        plat::PanelKit::OpenPanel<CardNeedResourceView>(plat::PanelLevel::View, need);
    }
    Run(d.OnUpgradeComplete);
}

// Handles an upgrade announced from elsewhere: the card has to be fetched before the redraw, since
// UpdateView works only from the record.
void MineshaftAutomationView::OncompleteRefresh() {
    Data().CardInfoData = CardHandler::Instance().GetCard(Data().CardInfoData.Id);
    _costList.clear();
    UpdateView();
}

void MineshaftAutomationView::OnAutoMateBtnClick() {
    plat::EventBus::Send(Messages::MateCardToBuildMsg{1, 1, 1});
    // The position is taken while the screen is still open, from the button or, if that is unset,
    // from the screen itself. The completion callback also runs before the close, as it comes from
    // the record.
    const glm::vec3 at = AutoMateBtn ? AutoMateBtn->transform()->position() : transform()->position();
    DataFuncService::Instance().Raise(DataFunc::Parse("AutomaticMineshafts()"), {at, true});
    Run(Data().OnMateComplete);
    CloseSelf();
}

}  // namespace ore
