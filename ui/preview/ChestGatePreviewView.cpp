/*
 * Previews a chest gate with its guaranteed rewards, random rewards and boosts, and moves on to
 * the next mine when activated. InitView uses the record's level, unit and segment to find the
 * table rows, then feeds three lists whose binders pass each entry to a cell. Lists and cell
 * templates are built once and kept until ClearUIComponents drops them, after which InitView can
 * build them again.
 */
#include "ui/preview/ChestGatePreviewView.hpp"

#include <stdexcept>

#include "config/Benrow.hpp"
#include "platform/arch/EventBus.hpp"
#include "state/DrawRewardsHandler.hpp"
#include "state/Messages.hpp"
#include "state/commands/LevelFlowCommands.hpp"
#include "state/rules/BonusHandler.hpp"
#include "ui/screen/ScreenSprites.hpp"

namespace ore {

namespace {
// Throws with the location when the prefab is missing, so callers can use Root() on the result
// without a null check.
std::shared_ptr<plat::Template> Cell(const char* location) {
    auto tpl = ResourceLoader::LoadPrefab("DefaultPackage", location);
    if (!tpl) throw std::runtime_error(std::string("cell template missing: ") + location);
    return tpl;
}
}  // namespace

void GateBoostCell::UpdateItem(const DoorEffect& effect) {
    if (auto* icon = Icon.Get())
        ShowSprite(icon, ResourceLoader::LoadAtlasSprite("DefaultPackage", effect.BonusIcon.IconAtlas.Str(),
                                                         effect.BonusIcon.IconName.Str()));
    if (auto* n = Name.Get()) n->SetText(effect.BonusText.Str());
    if (auto* v = Value.Get()) v->SetText(BonusHandler::GetFormattedValue(effect));
}

void ChestGatePreviewView::OnInit(const plat::PanelDataPtr& data) {
    TakeRecord(data);
    OnClick(ActivateBtn, [this] { OnActivateBtnClick(); });
    OnClick(CloseBtn, [this] { CloseSelf(); });
    OnClick(FadeBtn, [this] { CloseSelf(); });
}

void ChestGatePreviewView::ClearUIComponents() {
    FadeBtn = ActivateBtn = CloseBtn = nullptr;
    RewardContent = GuaranteeContent = BoostContent = nullptr;
    vbGuaranteeContent.reset();
    vbRewardContent.reset();
    vbBoostContent.reset();
    rewardCell_.reset();
    boostCell_.reset();
    View::ClearUIComponents();
}

void ChestGatePreviewView::InitView() {
    const auto& d = Data();
    if (auto* b = ActivateBtn.Get()) b->gameObject()->SetActive(d.ShowActivateBtn);
    const auto& tables = *Benrow::Tables();
    const auto chest = DrawRewardsHandler::Instance().GetChestRewards(d.Level, d.UnitId);
    // The random rewards are found in two steps: level and unit give the chest, and the chest's
    // DropId gives the scene reward row.
    const auto sceneReward = tables.TbSceneReward()->Get(chest->DropId);
    std::vector<DoorEffect> boosts;
    // The record's level and segment are one lower than the table's: level 0, segment 2 reads row
    // 1 and keeps the effects marked segment 3.
    for (const DoorEffect& e : tables.TbLevelUnit()->Get(d.Level + 1)->Effect)
        if (e.Segment == d.Segment + 1) boosts.push_back(e);
    if (!rewardCell_) rewardCell_ = Cell(RandomRewardInfo::Location);
    if (!boostCell_) boostCell_ = Cell(GateBoostCell::Location);
    // Each list is built only while its member is empty, so a repeated call sets the two buttons
    // again but leaves existing lists as they are.
    if (!vbGuaranteeContent) {
        // With nothing guaranteed the container is hidden and the list stays unset, so a later
        // call comes through this test again.
        if (chest->RewardGuarante.empty()) {
            if (auto* g = GuaranteeContent.Get()) g->gameObject()->SetActive(false);
        } else {
            vbGuaranteeContent.emplace();
            vbGuaranteeContent->WithData([chest] { return chest->RewardGuarante; })
                .WithItemTemplate(rewardCell_->Root())
                .WithContent(GuaranteeContent.Get())
                .WithDataViewBinder([](RandomRewardInfo* v, const CommonReward& r, int) {
                    v->UpdateGuarantee(r);
                    return v;
                });
            vbGuaranteeContent->UpdateUI();
        }
    }
    if (!vbRewardContent) {
        vbRewardContent.emplace();
        vbRewardContent->WithData([sceneReward] { return sceneReward->RewardItems; })
            .WithItemTemplate(rewardCell_->Root())
            .WithContent(RewardContent.Get())
            .WithDataViewBinder([](RandomRewardInfo* v, const RandomCommonReward& r, int) {
                v->UpdateView(r);
                return v;
            });
        vbRewardContent->UpdateUI();
    }
    if (!vbBoostContent) {
        vbBoostContent.emplace();
        // The filtered boosts are captured by copy, because the list keeps this provider after the
        // local vector is gone.
        vbBoostContent->WithData([boosts] { return boosts; })
            .WithItemTemplate(boostCell_->Root())
            .WithContent(BoostContent.Get())
            .WithDataViewBinder([](GateBoostCell* v, const DoorEffect& e, int) {
                v->UpdateItem(e);
                return v;
            });
        vbBoostContent->UpdateUI();
    }
    if (auto* b = CloseBtn.Get()) b->gameObject()->SetActive(d.ShowCloseBtn);
}

void ChestGatePreviewView::OnActivateBtnClick() {
    // The scene and home displays and then touch are switched off before the panel closes, and the
    // message for the next mine goes out last, when all of that has been requested.
    SettleDisplayCmd display;
    display.DisplaySceneUI = false;
    display.DisplayHomeWithPiggy = false;
    display.DisplayHome = false;
    SendCommand(std::move(display));
    SettleTouchCmd touch;
    touch.IsOn = false;
    SendCommand(std::move(touch));
    CloseSelf();
    plat::EventBus::Send(Messages::NextMineMsg{true});
}

}  // namespace ore
