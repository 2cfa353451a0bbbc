#pragma once
// The shop chest dialogs (Dialog level; the background closes them) and the free chest's countdown.
// - ChestInformationBuyView: a chest priced in a currency: its name, contents and price (red when short);
// GetBtn
//   buys it through PurchaseShopChestCmd and closes (a refused purchase closes too).
// - FreeChestView: the free chest: "AVAILABLE:{n}" of the count the chest cell handed over and one way to
// open
//   it, the first that applies of: free (more than the ad-paid count left), waiting (none left), without an
//   ad (ad-free pass), for a "ShopBox" ad (ready), nothing. The ad's reward buys the chest and closes; an ad
//   that fails or is closed early leaves the screen open and unchanged.
// - ShopChestInformationView: the contents of a chest template only.
// The contents: the chest's name, its random rewards (TbSceneReward of the chest's drop) and its guaranteed
// rewards (hidden when it has none), each list bound once per screen.
// - ShopChestTimer: writes the free chest's countdown (never negative) when it starts and on every loop.
#include "config/GSystemTables.hpp"
#include "platform/scene/Template.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Label.hpp"
#include "state/SavedRecords.hpp"
#include "ui/controls/BaseUITimer.hpp"
#include "ui/lists/ListViewBinder.hpp"
#include "ui/screen/View.hpp"
#include "ui/shop/CommonRewardIcons.hpp"

#include <functional>
#include <memory>
#include <optional>

namespace ore {

struct ChestInformationBuyViewData : plat::PanelData {
    GoodsData GoodsInfoData;
    std::function<void()> OnComplete;
    ore::StoreChestInfo StoreChestInfo;
};
struct FreeChestViewData : ChestInformationBuyViewData {};
struct ShopChestInformationViewData : plat::PanelData {
    int32_t ChestId = 0;
};

// The slot's entry (ChestGoodsId) in the band of the current chapter; the tables' error when there is none.
ore::StoreChestInfo CurrentChestSlot(const GoodsData& slot);

// The contents lists every chest dialog shows.
struct ChestContents {
    std::optional<ListViewBinder<CommonReward, CommonIconAttributeBox>> vbGuaranteeContent;
    std::optional<ListViewBinder<RandomCommonReward, CommonChestRewardIcon>> vbRewardContent;
    std::shared_ptr<plat::Template> guaranteeTemplate, rewardTemplate;
    std::vector<CommonReward> guarantees;
    std::vector<RandomCommonReward> rewards;

    void Fill(int32_t chestId, const plat::Ref<plat::Label>& title,
              const plat::Ref<plat::Transform>& guaranteeContent,
              const plat::Ref<plat::Transform>& rewardContent);
};

class ChestInformationBuyView : public View<ChestInformationBuyViewData> {
public:
    static constexpr const char* Name = "ChestInformationBuyView";
    plat::Ref<plat::Button> FadeBtn;
    plat::Ref<plat::Label> GoodsTitle;
    plat::Ref<plat::Transform> RewardContent, GuaranteeContent;
    plat::Ref<plat::Button> GetBtn;
    plat::Ref<plat::Image> CurrencyIcon;
    plat::Ref<plat::Label> Price, BuildTitle;
    plat::Ref<plat::Button> CloseBtn;
    static void DescribeFields(plat::FieldList<ChestInformationBuyView>& f);

    void OnInit(const plat::PanelDataPtr& data) override;
    void OnOpen(const plat::PanelDataPtr&) override { UpdateView(); }
    void OnShow() override {}
    void OnHide() override {}
    void OnClose() override {}
    void ClearUIComponents() override;
    void UpdateView();
    void OnGetBtnClick();

private:
    ChestContents m_Contents;
};

class FreeChestView : public View<FreeChestViewData> {
public:
    static constexpr const char* Name = "FreeChestView";
    plat::Ref<plat::Button> FadeBtn;
    plat::Ref<plat::Label> GoodsTitle;
    plat::Ref<plat::Transform> RewardContent, GuaranteeContent;
    plat::Ref<plat::Label> RemainCountTitle, NextTimeTitle;
    plat::Ref<plat::GameObject> OpenBox;
    plat::Ref<plat::Button> OpenBtn;
    plat::Ref<plat::Label> CostTxt;
    plat::Ref<plat::GameObject> AdsOpenBox;
    plat::Ref<plat::Button> AdsOpenBtn;
    plat::Ref<plat::GameObject> NoAdsOpenBox;
    plat::Ref<plat::Button> NoAdsOpenBtn;
    plat::Ref<plat::GameObject> WaitContent;
    plat::Ref<plat::Button> WaitBtn;
    plat::Ref<plat::GameObject> PleaseWaitContent;
    plat::Ref<plat::Button> PleaseWaitBtn;
    plat::Ref<plat::Label> BuildTitle;
    plat::Ref<plat::Button> CloseBtn, OpenAdFreeCardBtn;
    static void DescribeFields(plat::FieldList<FreeChestView>& f);

    void OnInit(const plat::PanelDataPtr& data) override;
    void OnOpen(const plat::PanelDataPtr&) override { UpdateView(); }
    void OnShow() override {}
    void OnHide() override {}
    void OnClose() override {}
    void ClearUIComponents() override;
    void UpdateView();
    void OnGetBtnClick();
    void OnAdsOpenBtnClick();

private:
    ChestContents m_Contents;
};

class ShopChestInformationView : public View<ShopChestInformationViewData> {
public:
    static constexpr const char* Name = "ShopChestInformationView";
    plat::Ref<plat::Button> FadeBtn;
    plat::Ref<plat::Label> GoodsTitle;
    plat::Ref<plat::Transform> RewardContent, GuaranteeContent;
    plat::Ref<plat::Label> LockTips, BuildTitle;
    plat::Ref<plat::Button> CloseBtn;
    static void DescribeFields(plat::FieldList<ShopChestInformationView>& f);

    void OnInit(const plat::PanelDataPtr& data) override;
    void OnOpen(const plat::PanelDataPtr&) override { UpdateView(); }
    void OnShow() override {}
    void OnHide() override {}
    void OnClose() override {}
    void ClearUIComponents() override;
    void UpdateView();

private:
    ChestContents m_Contents;
};

class ShopChestTimer : public BaseUITimer {
public:
    plat::Ref<plat::Label> countdownTxt;
    static void DescribeFields(plat::FieldList<ShopChestTimer>& f) {
        DescribeTimerFields(f);
        f.Field("countdownTxt", &ShopChestTimer::countdownTxt);
    }
    void OnStart() override;
    void OnLoop() override;
};

}  // namespace ore
