/*
 * Fills two kinds of card cell from a CardData record and opens the card detail when a cell is
 * tapped. UpdateView is the way in for both: it stores the record, reads costs and limits through
 * CardTerms, chooses which state objects are visible and leaves the common look to DrawCardFace.
 * The stored record also decides which card a later tap opens. Nothing here subscribes to card
 * changes, so a cell shows the record of its last UpdateView.
 */
#include "ui/cards/CardCells.hpp"

#include "platform/panels/PanelKit.hpp"
#include "state/rules/CardHandler.hpp"
#include "ui/cards/CardFace.hpp"
#include "ui/cards/CardInfoView.hpp"

namespace ore {

// The detail view marks the card as seen in its own record and in CardHandler, not in the calling
// cell's _cardData, so the cell's new flag stays up until UpdateView runs again.
void OpenCardInfo(int32_t cardId) {
    auto data = std::make_shared<CardInfoViewData>();
    data->CardInfoData = CardHandler::Instance().GetCard(cardId);
    plat::PanelKit::OpenPanel<CardInfoView>(plat::PanelLevel::View, data);
}

void BackPackCardInfo::DescribeFields(plat::FieldList<BackPackCardInfo>& f) {
    using C = BackPackCardInfo;
    f.Field("CardInfo", &C::CardInfo)
        .Field("CardTitle", &C::CardTitle)
        .Field("CardBigIcon", &C::CardBigIcon)
        .Field("CardBigBtn", &C::CardBigBtn)
        .Field("AffectSmallIcon", &C::AffectSmallIcon)
        .Field("AffectText", &C::AffectText)
        .Field("Slider", &C::Slider)
        .Field("BlueSlider", &C::BlueSlider)
        .Field("CardCantUpgradeIcon", &C::CardCantUpgradeIcon)
        .Field("CardCanUpgradeIcon", &C::CardCanUpgradeIcon)
        .Field("FragmentsCountsText", &C::FragmentsCountsText)
        .Field("CardLevel", &C::CardLevel)
        .Field("IsNewFlag", &C::IsNewFlag)
        .Field("Fragmants", &C::Fragmants)
        .Field("NotFoundTips", &C::NotFoundTips)
        .Field("LockMask", &C::LockMask)
        .Field("LockText", &C::LockText)
        .Field("Background1", &C::Background1)
        .Field("Background2", &C::Background2)
        .Field("Background3", &C::Background3)
        .Field("Background4", &C::Background4)
        .Field("Background5", &C::Background5)
        .Field("MaxLevel", &C::MaxLevel);
}

void BackPackCardInfo::Awake() {
    // The listener holds a Ref instead of this, so a tap that finds the cell gone does nothing.
    // The id is read at tap time, so a reused cell opens the card it shows now.
    plat::Ref<BackPackCardInfo> self(this);
    if (plat::Button* b = CardBigBtn.Get()) {
        b->onClick.AddListener([self] {
            if (BackPackCardInfo* c = self.Get()) OpenCardInfo(c->_cardData.Id);
        });
    }
}

void BackPackCardInfo::UpdateView(const CardData& data) {
    // Stored before UpdateState, which takes no argument and works from _cardData.
    _cardData = data;
    const CardTerms t = CardTerms::Of(data);
    UpdateState();
    DrawCardFace(*this, t);
}

void BackPackCardInfo::UpdateState() {
    const CardTerms t = CardTerms::Of(_cardData);
    uibits::Show(IsNewFlag, _cardData.IsFound() && !_cardData.IsShow);
    // Whatever a state can own is hidden first, so a cell that changes from a locked card to a
    // found one keeps no mask.
    uibits::Show(LockMask, false);
    uibits::Show(Fragmants, false);
    uibits::Show(NotFoundTips, false);
    uibits::Show(MaxLevel, false);
    // Locked is tested before found, so a card that is both shows the mask and not its progress.
    // UnlockMine 7 gives "FORESTRY 7".
    if (t.IsLocked()) {
        uibits::Show(LockMask, true);
        uibits::SetText(LockText, fmt::format("FORESTRY {}", t.Mould->UnlockMine));
    } else if (_cardData.IsFound()) {
        uibits::Show(Fragmants, true);
        UpdateProgress();
    } else {
        uibits::Show(NotFoundTips, true);
    }
}

void BackPackCardInfo::UpdateProgress() {
    const CardTerms t = CardTerms::Of(_cardData);
    // At the last level the maximum mark replaces the Fragmants object that UpdateState has just
    // turned on.
    if (t.AtLastLevel()) {
        uibits::Show(MaxLevel, true);
        uibits::Show(Fragmants, false);
        return;
    }
    uibits::Show(MaxLevel, false);
    uibits::Show(Fragmants, true);
    uibits::SetText(FragmentsCountsText, fmt::format("{}/{}", _cardData.Exp, t.CardCost()));
    if (ProgressBar* s = Slider.Get()) s->SetFillAmount(t.Fill());
    if (ProgressBar* s = BlueSlider.Get()) s->SetFillAmount(t.Fill());
    const bool shortOfExp = !t.EnoughExp();
    uibits::Show(CardCantUpgradeIcon, shortOfExp);
    uibits::ShowOf(BlueSlider, shortOfExp);
    uibits::Show(CardCanUpgradeIcon, !shortOfExp);
    // Empty while experience is short, "Idle" when experience is enough but CanPayNow fails,
    // "Show" when both hold.
    CanUpgradeState = shortOfExp ? "" : (t.CanPayNow() ? "Show" : "Idle");
}

// Drops references only; _cardData and CanUpgradeState keep their values. The set matches
// DescribeFields, so a new field belongs in both.
void BackPackCardInfo::Clear() {
    CardInfo = nullptr;
    CardTitle = AffectText = FragmentsCountsText = CardLevel = LockText = nullptr;
    CardBigIcon = AffectSmallIcon = nullptr;
    CardBigBtn = nullptr;
    Slider = BlueSlider = nullptr;
    CardCantUpgradeIcon = CardCanUpgradeIcon = IsNewFlag = Fragmants = NotFoundTips = LockMask = nullptr;
    Background1 = Background2 = Background3 = Background4 = Background5 = MaxLevel = nullptr;
}

void BaseCardInfo::DescribeFields(plat::FieldList<BaseCardInfo>& f) {
    using C = BaseCardInfo;
    f.Field("CardInfo", &C::CardInfo)
        .Field("CardTitle", &C::CardTitle)
        .Field("CardBigIcon", &C::CardBigIcon)
        .Field("CardBigBtn", &C::CardBigBtn)
        .Field("AffectSmallIcon", &C::AffectSmallIcon)
        .Field("AffectText", &C::AffectText)
        .Field("Slider", &C::Slider)
        .Field("CardCantUpgradeIcon", &C::CardCantUpgradeIcon)
        .Field("CardCanUpgradeIcon", &C::CardCanUpgradeIcon)
        .Field("FragmentsCountsText", &C::FragmentsCountsText)
        .Field("CardLevel", &C::CardLevel)
        .Field("NotFoundTip", &C::NotFoundTip)
        .Field("FindContent", &C::FindContent)
        .Field("Background1", &C::Background1)
        .Field("Background2", &C::Background2)
        .Field("Background3", &C::Background3)
        .Field("Background4", &C::Background4)
        .Field("Background5", &C::Background5);
}

void BaseCardInfo::Awake() {
    // Same guard as in BackPackCardInfo::Awake: a Ref in the listener, and the id of the latest
    // UpdateView.
    plat::Ref<BaseCardInfo> self(this);
    if (plat::Button* b = CardBigBtn.Get()) {
        b->onClick.AddListener([self] {
            if (BaseCardInfo* c = self.Get()) OpenCardInfo(c->_cardData.Id);
        });
    }
}

void BaseCardInfo::UpdateView(const CardData& data) {
    _cardData = data;
    const CardTerms t = CardTerms::Of(data);
    uibits::Show(FindContent, false);
    if (data.IsFound()) {
        uibits::Show(FindContent, true);
        uibits::Show(NotFoundTip, false);
        uibits::SetText(FragmentsCountsText, fmt::format("{}/{}", data.Exp, t.CardCost()));
        if (ProgressBar* s = Slider.Get()) s->SetFillAmount(t.Fill());
        // One failed condition is enough: 12 of 10 experience with 80 of 100 items still shows
        // CardCantUpgradeIcon, and so does a card at its last level, whatever the player holds.
        const bool cannot = t.AtLastLevel() || !t.EnoughExp() || t.ItemCount() < t.ItemNeed();
        uibits::Show(CardCantUpgradeIcon, cannot);
        uibits::Show(CardCanUpgradeIcon, !cannot);
    } else {
        uibits::Show(NotFoundTip, true);
    }
    // Drawn for cards not found as well, so they still get their name, frame and picture.
    DrawCardFace(*this, t);
}

void BaseCardInfo::Clear() {
    CardInfo = nullptr;
    CardTitle = AffectText = FragmentsCountsText = CardLevel = nullptr;
    CardBigIcon = AffectSmallIcon = nullptr;
    CardBigBtn = nullptr;
    Slider = nullptr;
    CardCantUpgradeIcon = CardCanUpgradeIcon = NotFoundTip = FindContent = nullptr;
    Background1 = Background2 = Background3 = Background4 = Background5 = nullptr;
}

}  // namespace ore
