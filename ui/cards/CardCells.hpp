#pragma once
// The card cells.
// - BackPackCardInfo (the collection's "CardListCell"): the card's face (quality frame, name, picture, tag
// icon
//   and name, "LEVEL {n}"), the new flag (found and never seen in the detail), and one state: locked
//   ("FORESTRY {n}" over a mask), found (experience "{exp}/{cost}" on two bars, can or cannot upgrade; the
//   maximum mark at the last level) or not found.
// - BaseCardInfo (reused by other screens): the same face; a found card shows its progress and the
//   can-upgrade icon only when experience and items both cover the entry; a card not found shows NotFoundTip.
// A tap on CardBigBtn opens the card detail (CardInfoView, View level) with the card read afresh. Main
// thread.
#include "platform/panels/UIElement.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Label.hpp"
#include "state/SavedRecords.hpp"
#include "ui/widgets/ProgressBar.hpp"

#include <string>

namespace ore {

// Opens the card detail of `cardId` (its progress read now) at the View level.
void OpenCardInfo(int32_t cardId);

class BackPackCardInfo : public plat::UIElement {
public:
    CardData _cardData;
    plat::Ref<plat::GameObject> CardInfo;
    plat::Ref<plat::Label> CardTitle;
    plat::Ref<plat::Image> CardBigIcon;
    plat::Ref<plat::Button> CardBigBtn;
    plat::Ref<plat::Image> AffectSmallIcon;
    plat::Ref<plat::Label> AffectText;
    plat::Ref<ProgressBar> Slider, BlueSlider;
    plat::Ref<plat::GameObject> CardCantUpgradeIcon, CardCanUpgradeIcon;
    plat::Ref<plat::Label> FragmentsCountsText, CardLevel;
    plat::Ref<plat::GameObject> IsNewFlag, Fragmants, NotFoundTips, LockMask;
    plat::Ref<plat::Label> LockText;
    plat::Ref<plat::GameObject> Background1, Background2, Background3, Background4, Background5, MaxLevel;

    static void DescribeFields(plat::FieldList<BackPackCardInfo>& f);
    std::string ComponentName() const override { return "BaseCardInfo"; }
    void OnBeforeDestroy() override {}

    void UpdateView(const CardData& data);
    void Clear();
    // The state of the can-upgrade icon's animation: "Show" when the upgrade can be paid now, else "Idle".
    std::string CanUpgradeState;

protected:
    void Awake() override;

private:
    void UpdateState();
    void UpdateProgress();
};

class BaseCardInfo : public plat::UIElement {
public:
    CardData _cardData;
    plat::Ref<plat::GameObject> CardInfo;
    plat::Ref<plat::Label> CardTitle;
    plat::Ref<plat::Image> CardBigIcon;
    plat::Ref<plat::Button> CardBigBtn;
    plat::Ref<plat::Image> AffectSmallIcon;
    plat::Ref<plat::Label> AffectText;
    plat::Ref<ProgressBar> Slider;
    plat::Ref<plat::GameObject> CardCantUpgradeIcon, CardCanUpgradeIcon;
    plat::Ref<plat::Label> FragmentsCountsText, CardLevel;
    plat::Ref<plat::GameObject> NotFoundTip, FindContent;
    plat::Ref<plat::GameObject> Background1, Background2, Background3, Background4, Background5;

    static void DescribeFields(plat::FieldList<BaseCardInfo>& f);
    std::string ComponentName() const override { return "BaseCardInfo"; }
    void OnBeforeDestroy() override {}

    void UpdateView(const CardData& data);
    void Clear();

protected:
    void Awake() override;
};

}  // namespace ore
