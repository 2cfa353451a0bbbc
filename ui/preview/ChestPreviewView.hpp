#pragma once
// ChestPreviewView (Dialog, from the level chest's widget and its next-mine button): the checklist of a
// finished level. Shafts done: no mineshaft stone left and every mineshaft unlocked; chests done: no level
// chest left (HomeModel counts).
// - ChapterTitle reads "GO TO FORESTRY {CurrentLv + 2}?"; Complete1Tick and Complete2Tick show the two lines
//   done; ActivateHolder shows when both are; otherwise NeedHolder says what is missing, and Warning shows
//   when only the chests are left to find... (see UpdateChecklist).
// - The next level's preview cells are clones of the template cell (_RewardItemUI) under FutureRewardHolder,
//   one per NextLevelPre of the chapter row, made afresh on every opening.
// - The ticks, groups and activate button follow every count they read while the screen is open.
// - ActivateBtn: world canvases off (the home screen down to the piggy bank), touch off, the screen closes,
//   "PassLevel()" is raised with the button's position, the level start is reported, and NextMineMsg (no
//   segment switch) carries the game to the next level. CloseBtn and FadeBtn close.
#include "platform/scene/GameObject.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Label.hpp"
#include "ui/sceneui/RewardItemUI.hpp"
#include "ui/screen/ChestPreviewViewData.hpp"
#include "ui/screen/View.hpp"

#include <vector>

namespace ore {

class ChestPreviewView : public View<ChestPreviewViewData> {
public:
    static constexpr const char* Name = "ChestPreviewView";

    plat::Ref<RewardItemUI> _RewardItemUI;
    plat::Ref<plat::Button> FadeBtn, ActivateBtn, CloseBtn;
    plat::Ref<plat::Transform> FutureRewardHolder;
    plat::Ref<plat::GameObject> Warning, NeedHolder, Complete1Tick, Complete2Tick, ActivateHolder;
    plat::Ref<plat::Label> ChapterTitle;
    static void DescribeFields(plat::FieldList<ChestPreviewView>& f) {
        using V = ChestPreviewView;
        f.Field("_RewardItemUI", &V::_RewardItemUI)
            .Field("FadeBtn", &V::FadeBtn)
            .Field("FutureRewardHolder", &V::FutureRewardHolder)
            .Field("Warning", &V::Warning)
            .Field("NeedHolder", &V::NeedHolder)
            .Field("Complete1Tick", &V::Complete1Tick)
            .Field("Complete2Tick", &V::Complete2Tick)
            .Field("ActivateHolder", &V::ActivateHolder)
            .Field("ActivateBtn", &V::ActivateBtn)
            .Field("ChapterTitle", &V::ChapterTitle)
            .Field("CloseBtn", &V::CloseBtn);
    }

    void OnInit(const plat::PanelDataPtr& data) override;
    void OnOpen(const plat::PanelDataPtr&) override { InitView(); }
    void ClearUIComponents() override;
    void InitView();
    void OnActivateBtnClick();
    // The preview cells made by the last opening.
    const std::vector<plat::Ref<RewardItemUI>>& Previews() const { return clones_; }

private:
    void UpdateChecklist();
    void InitReward();
    std::vector<plat::Ref<RewardItemUI>> clones_;
};

}  // namespace ore
