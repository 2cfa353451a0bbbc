#pragma once
// ChestGatePreviewView (Dialog, from the gate's widget and from its next-mine button): the chest behind a
// mine gate: its guaranteed rewards (hidden when there are none), its random rewards, and the boosts the next
// segment (the record's Segment + 1) grants. The lists are bound on the first opening and kept for the life
// of the screen object. ActivateBtn shows only from the next-mine button: the world canvases and the home
// screen go off, touch goes off, the screen closes and NextMineMsg (a segment switch) moves the game on.
// CloseBtn (shown as the record says) and FadeBtn close.
#include "framework/startup/ResourceLoader.hpp"
#include "ui/lists/ListViewBinder.hpp"
#include "ui/mineshaft/RandomRewardInfo.hpp"
#include "ui/preview/GateBoostCell.hpp"
#include "ui/screen/ChestGatePreviewViewData.hpp"
#include "ui/screen/View.hpp"

#include <memory>
#include <optional>

namespace ore {

class ChestGatePreviewView : public View<ChestGatePreviewViewData> {
public:
    static constexpr const char* Name = "ChestGatePreviewView";

    plat::Ref<plat::Button> FadeBtn, ActivateBtn, CloseBtn;
    plat::Ref<plat::Transform> RewardContent, GuaranteeContent, BoostContent;
    static void DescribeFields(plat::FieldList<ChestGatePreviewView>& f) {
        using V = ChestGatePreviewView;
        f.Field("FadeBtn", &V::FadeBtn)
            .Field("RewardContent", &V::RewardContent)
            .Field("GuaranteeContent", &V::GuaranteeContent)
            .Field("BoostContent", &V::BoostContent)
            .Field("ActivateBtn", &V::ActivateBtn)
            .Field("CloseBtn", &V::CloseBtn);
    }

    void OnInit(const plat::PanelDataPtr& data) override;
    void OnOpen(const plat::PanelDataPtr&) override { InitView(); }
    void ClearUIComponents() override;
    void InitView();
    void OnActivateBtnClick();

private:
    std::shared_ptr<plat::Template> rewardCell_, boostCell_;
    std::optional<ListViewBinder<CommonReward, RandomRewardInfo>> vbGuaranteeContent;
    std::optional<ListViewBinder<RandomCommonReward, RandomRewardInfo>> vbRewardContent;
    std::optional<ListViewBinder<DoorEffect, GateBoostCell>> vbBoostContent;
};

}  // namespace ore
