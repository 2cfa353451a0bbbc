#pragma once
// PiggyBankInfoView (Dialog from the hub's piggy-bank button and the store's piggy-bank cell, with
// IsActiveOpen true; View from the popup queue, by name without a record): the piggy gems G against the
// middle threshold M (PiggyBankMidGem, from which the bank opens) and the full amount F (PiggyBankFinalGem).
// - Draws once on opening: the bar at G / F (clamped), IconTips = G, the two thresholds, the pig sprite
//   (PigIconList 0 below M, 1 from M, 2 full), the light rays from M on, BuyBtn Active from M (else
//   Disabled), and the full, openable or filling case's groups and tip.
// - Buy (G >= M only): the "PIGGY_BANK" goods are bought through PurchaseGoodsCmd granting nothing itself;
// the
//   screen closes; on success the breaking animation (PiggyBankAnimsView) plays and at its end every piggy
//   gem flies, as gems, from where the light rays were (CollectPiggyBankCmd). A refused purchase changes
//   nothing.
// - InfoBtn opens the rules (PiggyBankRulesView, Dialog); LaterBtn closes; the background closes only when a
//   player's tap opened the screen (IsActiveOpen).
#include "platform/scene/GameObject.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Label.hpp"
#include "state/SavedRecords.hpp"
#include "ui/controls/StateSwitchButtons.hpp"
#include "ui/screen/View.hpp"
#include "ui/widgets/ProgressBar.hpp"

#include <string>
#include <vector>

namespace ore {

struct PiggyBankInfoViewData : plat::PanelData {
    GoodsData GoodsInfoData;
    bool IsActiveOpen = false;  // a player's tap opened it: a background tap closes it
};

class PiggyBankInfoView : public View<PiggyBankInfoViewData> {
public:
    static constexpr const char* Name = "PiggyBankInfoView";
    static constexpr const char* kGoodsId = "PIGGY_BANK";
    static constexpr const char* kFullTip = "The piggy bank is full! Open it and get lots of gems!";
    static constexpr const char* kFillTip = "FIll the piggy bank! Open it and get lots of gems!";

    plat::Ref<plat::Button> FadeBtn, LaterBtn, InfoBtn;
    std::vector<std::string> PigIconList;  // sprite keys: below M, from M, full
    plat::Ref<plat::Label> FullTip, IconTips, Progress1Count, Progress2Count, Price, BuyTip;
    plat::Ref<plat::GameObject> LightRays, Stars, FullIcon, BestIcon;
    plat::Ref<plat::Image> PiggyIcon;
    plat::Ref<::ore::ProgressBar> ProgressBar;
    plat::Ref<SpriteSwitchButton> BuyBtn;
    static void DescribeFields(plat::FieldList<PiggyBankInfoView>& f) {
        f.Field("FadeBtn", &PiggyBankInfoView::FadeBtn)
            .Field("LaterBtn", &PiggyBankInfoView::LaterBtn)
            .Field("PigIconList", &PiggyBankInfoView::PigIconList)
            .Field("InfoBtn", &PiggyBankInfoView::InfoBtn)
            .Field("FullTip", &PiggyBankInfoView::FullTip)
            .Field("LightRays", &PiggyBankInfoView::LightRays)
            .Field("PiggyIcon", &PiggyBankInfoView::PiggyIcon)
            .Field("Stars", &PiggyBankInfoView::Stars)
            .Field("FullIcon", &PiggyBankInfoView::FullIcon)
            .Field("IconTips", &PiggyBankInfoView::IconTips)
            .Field("ProgressBar", &PiggyBankInfoView::ProgressBar)
            .Field("Progress1Count", &PiggyBankInfoView::Progress1Count)
            .Field("Progress2Count", &PiggyBankInfoView::Progress2Count)
            .Field("BuyBtn", &PiggyBankInfoView::BuyBtn)
            .Field("Price", &PiggyBankInfoView::Price)
            .Field("BestIcon", &PiggyBankInfoView::BestIcon)
            .Field("BuyTip", &PiggyBankInfoView::BuyTip);
    }

    void OnInit(const plat::PanelDataPtr& data) override;
    void OnOpen(const plat::PanelDataPtr&) override { UpdateView(); }
    void ClearUIComponents() override;
    void UpdateView();
    void OnBuyBtnClick();
    void OnInfoBtnClick();
    void OnFadeBtnClick();
};

}  // namespace ore
