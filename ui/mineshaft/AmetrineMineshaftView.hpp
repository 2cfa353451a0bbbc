#pragma once
// AmetrineMineshaftView: the preview of a special mineshaft (View from the mineshaft, with its launch button;
// Dialog from the shaft widget over the stone, with LockTips in its place). It shows what the shaft's launch
// yields: the random rewards of its chest's scene reward (RandomRewardInfo cells), the chest's guaranteed
// rewards (hidden when there are none), the chest's and the building's names. The lists and titles are
// bound on the first opening and kept for the life of the screen object.
// - Launch: the world canvases go off (the home screen down to the piggy bank), the opener's OnComplete runs,
//   the screen closes, then LaunchBuildMsg {UnitId, UnitSubId} is announced.
// - DoubleIncomeBox offers the double-profit card while it is not owned (DoubleIncomeAdView, Dialog); the
//   screen redraws when the card is bought. CloseBtn and FadeBtn close.
#include "framework/startup/ResourceLoader.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/ui/Label.hpp"
#include "ui/lists/ListViewBinder.hpp"
#include "ui/mineshaft/RandomRewardInfo.hpp"
#include "ui/screen/AmetrineMineshaftViewData.hpp"
#include "ui/screen/View.hpp"

#include <memory>
#include <optional>

namespace ore {

class AmetrineMineshaftView : public View<AmetrineMineshaftViewData> {
public:
    static constexpr const char* Name = "AmetrineMineshaftView";

    plat::Ref<plat::Button> FadeBtn, CloseBtn, DoubleIncomeBtn;
    plat::Ref<plat::Label> ChestTitle, LockTips, BuildTitle;
    plat::Ref<plat::Transform> RewardBox;
    plat::Ref<plat::GameObject> GuarantBox, LaunchButton, DoubleIncomeBox;
    static void DescribeFields(plat::FieldList<AmetrineMineshaftView>& f) {
        using V = AmetrineMineshaftView;
        f.Field("FadeBtn", &V::FadeBtn)
            .Field("ChestTitle", &V::ChestTitle)
            .Field("RewardBox", &V::RewardBox)
            .Field("GuarantBox", &V::GuarantBox)
            .Field("LockTips", &V::LockTips)
            .Field("LaunchButton", &V::LaunchButton)
            .Field("BuildTitle", &V::BuildTitle)
            .Field("CloseBtn", &V::CloseBtn)
            .Field("DoubleIncomeBox", &V::DoubleIncomeBox)
            .Field("DoubleIncomeBtn", &V::DoubleIncomeBtn);
    }

    void OnInit(const plat::PanelDataPtr& data) override;
    void OnOpen(const plat::PanelDataPtr&) override { UpdateView(); }
    void ClearUIComponents() override;
    void UpdateView();
    void OnLaunchBtnClick();

private:
    std::shared_ptr<plat::Template> cellTemplate_;
    std::optional<ListViewBinder<RandomCommonReward, RandomRewardInfo>> viewBinder;
    std::optional<ListViewBinder<CommonReward, RandomRewardInfo>> vbGuaranteeContent;
};

// Opens the double-profit offer (DoubleIncomeAdView, Dialog) as a player's tap does.
void OpenDoubleIncomeOffer();

}  // namespace ore
