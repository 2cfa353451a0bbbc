#pragma once
// The card detail and its upgrade.
// - CardInfoView (View): one card's face, quality, description and one of four states: at its last level (the
//   maximum tip and its bonus; no next entry, no upgrade button), locked behind a mine level ("FORESTRY {n}",
//   the locked button), found (the cost of the next level against experience and items, red when short, and
//   the bonus now and next; UpgradeBtn), or not found (the to-store button, which opens the store and closes
//   the detail). Opening marks the card seen (saved at once). UpgradeBtn upgrades when the cost is met and
//   opens CardUpgradeView; otherwise it opens CardNeedResourceView over the list of what is missing. Every
//   change (upgrade, purchase) empties that list and recomputes the detail.
// - CardNeedResourceView (View): prices the missing resources in gems (a card entry by the card's quality,
// once
//   per entry; each item 0.063 gems; the sum floored) and buys them with PurchaseNeedResourceCmd, or opens
//   the not-enough-gems tip; it closes either way. A card of a quality without a price is not sold (logged).
// - RunTimeRewardInfo: a cost cell, "x{amount}" with the icon of a card, an item or a resource (types 1, 2,
// 5,
//   6; any other type is a programming error).
// - CardUpgradeView (Dialog): the card after its upgrade, the bonus before and after; every show rolls the
//   level from the old to the new value along the shared rolling-number curve.
#include "platform/scene/Template.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Label.hpp"
#include "state/RuntimeRecords.hpp"
#include "state/SavedRecords.hpp"
#include "ui/lists/ListViewBinder.hpp"
#include "ui/screen/View.hpp"
#include "ui/widgets/CommonTopHUD.hpp"
#include "ui/widgets/ProgressBar.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ore {

struct CardInfoViewData : plat::PanelData {
    CardData CardInfoData;
};

class CardInfoView : public View<CardInfoViewData> {
public:
    static constexpr const char* Name = "CardInfoView";

    bool _canLvUp = false;
    std::shared_ptr<std::vector<RuntimeReward>> _costList = std::make_shared<std::vector<RuntimeReward>>();

    plat::Ref<plat::Button> FadeBtn;
    plat::Ref<plat::GameObject> CardIconBlue, CardIconCyan, CardIconGreen, CardIconOrange, CardIconPurple;
    plat::Ref<plat::Label> Quality1Text, Quality4Text, Quality2Text, Quality5Text, Quality6Text;
    plat::Ref<plat::GameObject> Background1, Background2, Background3, Background4, Background5, CardInfo;
    plat::Ref<plat::Label> CardTitle;
    plat::Ref<plat::Image> CardBigIcon, AffectSmallIcon;
    plat::Ref<plat::Label> AffectText;
    plat::Ref<plat::GameObject> NotFoundTips, CardMaxTip, LevelFragmants;
    plat::Ref<ProgressBar> LevelSlider, BlueSlider;
    plat::Ref<plat::GameObject> CardCantUpgradeIcon, CardCanUpgradeIcon;
    plat::Ref<plat::Label> FragmentsCountsText, CardLevel;
    plat::Ref<plat::GameObject> LockMask;
    plat::Ref<plat::Label> LockChapter, DescText;
    plat::Ref<plat::GameObject> NotAutoTitle, FoundNextLevelDesc;
    plat::Ref<plat::Label> UpgradeTitle, FoundUpgradeCurrLevel;
    plat::Ref<plat::Image> ArrowImage;
    plat::Ref<plat::Label> FoundUpgradeNextLevel, MaxLevel;
    plat::Ref<plat::GameObject> NotFoundNextLevelDesc;
    plat::Ref<plat::Label> NotFoundNextLevelTitle, NotFoundUpgradeText;
    plat::Ref<plat::GameObject> LockedNextLevelDesc;
    plat::Ref<plat::Label> LockedNextLevelTitle, LockedUpgradeText, OperateTips;
    plat::Ref<plat::Button> UpgradeBtn;
    plat::Ref<plat::Image> CostIcon1;
    plat::Ref<plat::Label> CostText1;
    plat::Ref<plat::Image> CostIcon2;
    plat::Ref<plat::Label> CostText2;
    plat::Ref<plat::Button> ToStoreBtn, LockedBtn;
    plat::Ref<plat::Label> LockTip, HeadTitle;
    plat::Ref<plat::Button> CloseBtn;
    plat::Ref<ore::CommonTopHUD> CommonTopHUD;
    static void DescribeFields(plat::FieldList<CardInfoView>& f);

    void OnShow() override {}
    void OnHide() override {}
    void ClearUIComponents() override;
    void OnInit(const plat::PanelDataPtr& data) override;
    void OnOpen(const plat::PanelDataPtr& data) override;
    void OnClose() override {}

    void UpdateView();
    void OnUpgradeBtnClick();
    // The state the can-upgrade icon's animation plays: "Show" when the upgrade can be paid, else "Idle".
    std::string CanUpgradeState;

private:
    void OnDifferStateActive();
    void CalcuLevelState();
    void UpdateAutoState();
    void Refresh();
};

struct CardNeedResourceViewData : plat::PanelData {
    CardData CardInfoData;
    std::shared_ptr<std::vector<RuntimeReward>> CostList = std::make_shared<std::vector<RuntimeReward>>();
    std::function<void()> OnComplete;
    std::function<void()> OnCloseCallback;  // the record's "OnClose"; not read
};

class RunTimeRewardInfo : public plat::UIElement {
public:
    std::vector<std::string> QualityIcon;  // sprite keys by quality frame - 1
    plat::Ref<plat::Image> RewardIcon;
    plat::Ref<plat::Label> RewardTitle;
    static void DescribeFields(plat::FieldList<RunTimeRewardInfo>& f) {
        f.Field("QualityIcon", &RunTimeRewardInfo::QualityIcon)
            .Field("RewardIcon", &RunTimeRewardInfo::RewardIcon)
            .Field("RewardTitle", &RunTimeRewardInfo::RewardTitle);
    }
    std::string ComponentName() const override { return "RewardInfo"; }
    void UpdateView(const RuntimeReward& reward);
};

class CardNeedResourceView : public View<CardNeedResourceViewData> {
public:
    static constexpr const char* Name = "CardNeedResourceView";
    static constexpr const char* CellLocation =
        "Assets/MorvaneAssets/Modules/GUI/Common/Prefabs/RunTimeRewardInfo";
    // Gem price of a card entry by card quality 1..5 (no price for other qualities), and of one item.
    static constexpr double CardEntryPrice[5] = {1, 10, 100, 200, 0.063};
    static constexpr double ItemPrice = 0.063;

    int64_t _cost = 0;
    bool _priced = true;  // false when an entry has no price (nothing is sold)

    plat::Ref<plat::Button> FadeBtn;
    plat::Ref<plat::Transform> RewardContent;
    plat::Ref<plat::Button> BuyBtn;
    plat::Ref<plat::Label> Price;
    plat::Ref<plat::Button> CloseBtn;
    static void DescribeFields(plat::FieldList<CardNeedResourceView>& f) {
        using C = CardNeedResourceView;
        f.Field("FadeBtn", &C::FadeBtn)
            .Field("RewardContent", &C::RewardContent)
            .Field("BuyBtn", &C::BuyBtn)
            .Field("Price", &C::Price)
            .Field("CloseBtn", &C::CloseBtn);
    }

    void OnShow() override {}
    void OnHide() override {}
    void ClearUIComponents() override;
    void OnInit(const plat::PanelDataPtr& data) override;
    void OnOpen(const plat::PanelDataPtr&) override { UpdateView(); }
    void OnClose() override {}

    // The gem price of a list of missing resources; nullopt when one of them has no price.
    static std::optional<int64_t> CalcCost(const std::vector<RuntimeReward>& costs);
    void UpdateView();
    void OnBuyBtnClick();

private:
    std::optional<ListViewBinder<RuntimeReward, RunTimeRewardInfo>> vbRewardContent;
    std::shared_ptr<plat::Template> m_CellTemplate;
};

struct CardUpgradeViewData : plat::PanelData {
    CardData CardInfoData;
};

class CardUpgradeView : public View<CardUpgradeViewData> {
public:
    static constexpr const char* Name = "CardUpgradeView";
    bool _canLvUp = false;
    plat::Ref<plat::GameObject> Background1, Background2, Background3, Background4, Background5, CardInfo;
    plat::Ref<plat::Label> CardTitle;
    plat::Ref<plat::Image> CardBigIcon, AffectSmallIcon;
    plat::Ref<plat::Label> AffectText, Tips;
    plat::Ref<plat::GameObject> MaxLevel;
    plat::Ref<ProgressBar> Slider, BlueSlider;
    plat::Ref<plat::GameObject> CardCantUpgradeIcon, CardCanUpgradeIcon;
    plat::Ref<plat::Label> FragmentsCountsText, CardLevel, BigName, CurrentLevel, PropertyDesc,
        CurrentProperty, NextProperty;
    plat::Ref<plat::Button> CloseBtn;
    static void DescribeFields(plat::FieldList<CardUpgradeView>& f);

    void OnShow() override;
    void OnHide() override {}
    void ClearUIComponents() override;
    void OnInit(const plat::PanelDataPtr& data) override;
    void OnOpen(const plat::PanelDataPtr&) override { UpdateView(); }
    void OnClose() override {}
    void UpdateView();

    static constexpr float LevelRollDuration = 0.5f;
};

}  // namespace ore
