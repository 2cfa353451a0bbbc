#pragma once
// The boosts of the home hub (Single mode at View).
// - PurchaseAccelerationPropsView: sells one time-skip prop (201-203) for the gems of its goods
// ("TIME_SKIP_n"),
//   then uses it at once: with too few gems the not-enough-gems tip opens instead; the screen closes either
//   way, and a skip that ran opens the result.
// - UseAccelerationPropsView: the skipped time and the coins, rolled from 0 over 1 s; closing flies the coins
//   to the currency bar for show only (the skip paid them).
// Both carry the currency bar and refresh it when they open.
// - IncomeBonusView: starts or extends the income bonus with a "Profit" ad, or directly with the ad-free
// pass.
//   Its buttons follow the pass, whether the bonus can still be extended, its countdown and the ad's
//   readiness, and redraw when the bonus end or the readiness changes (a change of the end also reports the
//   impression again). Its ad-free card opens the ad-free offer and redraws after a purchase.
#include "config/ConfigEnums.hpp"
#include "framework/core/BNumber.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Label.hpp"
#include "ui/screen/View.hpp"
#include "ui/widgets/CommonTopHUD.hpp"

namespace ore {

struct PurchaseAccelerationPropsViewData : plat::PanelData {
    StoreGoodsId GoodsId{};
    ore::PropItem PropItem{};
    BNumber CostGems;
};

class PurchaseAccelerationPropsView : public View<PurchaseAccelerationPropsViewData> {
public:
    static constexpr const char* Name = "PurchaseAccelerationPropsView";
    plat::Ref<ore::CommonTopHUD> CommonTopHUD;
    plat::Ref<plat::Label> GoodsTitle, TimeTxt;
    plat::Ref<plat::Button> GetBtn;
    plat::Ref<plat::Image> CurrencyIcon;
    plat::Ref<plat::Label> Price;
    plat::Ref<plat::Button> CloseBtn;
    static void DescribeFields(plat::FieldList<PurchaseAccelerationPropsView>& f);
    void OnInit(const plat::PanelDataPtr& data) override;
    void OnOpen(const plat::PanelDataPtr&) override;
    void OnShow() override {}
    void OnHide() override {}
    void OnClose() override {}
    void ClearUIComponents() override;
    void OnGetBtnClick();
};

struct UseAccelerationPropsViewData : plat::PanelData {
    BNumber Coins;
    int64_t Duration = 0;
};

class UseAccelerationPropsView : public View<UseAccelerationPropsViewData> {
public:
    static constexpr const char* Name = "UseAccelerationPropsView";
    plat::Ref<ore::CommonTopHUD> CommonTopHUD;
    plat::Ref<plat::Label> Time, RewardTxt;
    plat::Ref<plat::Button> BtnClose;
    static void DescribeFields(plat::FieldList<UseAccelerationPropsView>& f) {
        f.Field("CommonTopHUD", &UseAccelerationPropsView::CommonTopHUD)
            .Field("Time", &UseAccelerationPropsView::Time)
            .Field("RewardTxt", &UseAccelerationPropsView::RewardTxt)
            .Field("BtnClose", &UseAccelerationPropsView::BtnClose);
    }
    void OnInit(const plat::PanelDataPtr& data) override;
    void OnOpen(const plat::PanelDataPtr&) override;
    void OnShow() override {}
    void OnHide() override {}
    void OnClose() override {}
    void ClearUIComponents() override;
    void OnCloseBtnClick();

    static constexpr float RollDuration = 1.0f;
};

struct IncomeBonusViewData : plat::PanelData {
    bool HasWatchedAds = false;
    bool HasNoAds = false;
};

class IncomeBonusView : public View<IncomeBonusViewData> {
public:
    static constexpr const char* Name = "IncomeBonusView";
    plat::Ref<plat::Button> FadeBtn;
    plat::Ref<plat::GameObject> AdsContent;
    plat::Ref<plat::Button> FreeBtn, AdsDisabledBtn, AdsWaitBtn, AdsActivateBtn, AdsExtendBtn;
    plat::Ref<plat::GameObject> AdsProgressBarBox, AdsFreeContent, AdsFreeProgressBarBox;
    plat::Ref<plat::Button> AdsFreeActivateBtn, AdsFreeDisabledBtn;
    plat::Ref<plat::GameObject> ExtractClickHolder;
    plat::Ref<plat::Label> ExtractText;
    plat::Ref<plat::Button> CloseBtn;
    plat::Ref<plat::GameObject> FunOpenAdsCard;
    plat::Ref<plat::Button> OpenAdFreeCardBtn;
    static void DescribeFields(plat::FieldList<IncomeBonusView>& f);
    void OnInit(const plat::PanelDataPtr& data) override;
    void OnOpen(const plat::PanelDataPtr&) override;
    void OnShow() override {}
    void OnHide() override {}
    void OnClose() override {}
    void ClearUIComponents() override;
    void UpdateUI();
    void OnAdsBtnClick();
    void OnAdsFreeActivateBtnClick();
    void OnOpenAdFreeCardBtnClick();
};

}  // namespace ore
