/*
 * Draws the checklist and carries out the move to the next level. OnInit ties the buttons and five
 * HomeModel counts to the screen; each opening then runs InitView, which sets the title, redraws
 * the ticks and rebuilds the reward cells. A count that changes later redraws only the ticks and
 * groups, so the title and the cells stay as the opening left them.
 */
#include "ui/preview/ChestPreviewView.hpp"

#include <fmt/format.h>

#include "config/Benrow.hpp"
#include "platform/arch/EventBus.hpp"
#include "state/AdsServices.hpp"
#include "state/Messages.hpp"
#include "state/commands/LevelFlowCommands.hpp"
#include "state/home/HomeModel.hpp"
#include "state/rules/DataFuncService.hpp"

namespace ore {

namespace {
void Show(const plat::Ref<plat::GameObject>& g, bool shown) {
    if (auto* o = g.Get()) o->SetActive(shown);
}
}  // namespace

void ChestPreviewView::OnInit(const plat::PanelDataPtr& data) {
    TakeRecord(data);
    OnClick(ActivateBtn, [this] { OnActivateBtnClick(); });
    OnClick(CloseBtn, [this] { CloseSelf(); });
    OnClick(FadeBtn, [this] { CloseSelf(); });
    HomeModel& home = GetModel<HomeModel>();
    for (auto* count : {&home.SceneUnitCnt, &home.ChestCnt, &home.MineshaftCnt, &home.MineShaftUnLockCnt,
                        &home.MineshaftStoneCnt})
        Bind(*count, [this](int32_t) { UpdateChecklist(); });
    if (auto* cell = _RewardItemUI.Get()) cell->gameObject()->SetActive(false);  // the template cell
}

void ChestPreviewView::ClearUIComponents() {
    _RewardItemUI = nullptr;
    FadeBtn = ActivateBtn = CloseBtn = nullptr;
    FutureRewardHolder = nullptr;
    Warning = NeedHolder = Complete1Tick = Complete2Tick = ActivateHolder = nullptr;
    ChapterTitle = nullptr;
    clones_.clear();
    View::ClearUIComponents();
}

void ChestPreviewView::InitView() {
    HomeModel& home = GetModel<HomeModel>();
    // A CurrentLv of 0 gives "GO TO FORESTRY 2?", and 4 gives 6.
    if (auto* title = ChapterTitle.Get())
        title->SetText(fmt::format("GO TO FORESTRY {}?", home.CurrentLv.Value() + 2));
    if (auto* close = CloseBtn.Get()) close->gameObject()->SetActive(Data().ShowCloseBtn);
    UpdateChecklist();
    InitReward();
}

void ChestPreviewView::UpdateChecklist() {
    HomeModel& home = GetModel<HomeModel>();
    // Stones and locked shafts both count: with 3 of 3 shafts unlocked and 1 stone left,
    // shaftsDone is still false, and the first branch below then shows NeedHolder whatever the
    // chest count is.
    const bool shaftsDone =
        home.MineshaftStoneCnt.Value() <= 0 && home.MineshaftCnt.Value() == home.MineShaftUnLockCnt.Value();
    const bool chestsDone = home.ChestCnt.Value() <= 0;
    Show(ActivateHolder, shaftsDone && chestsDone);
    if (!shaftsDone) {
        Show(Warning, false);
        Show(NeedHolder, true);
    } else {
        Show(Warning, chestsDone);
        Show(NeedHolder, !chestsDone);
    }
    Show(Complete1Tick, shaftsDone);
    Show(Complete2Tick, chestsDone);
}

void ChestPreviewView::InitReward() {
    // Cells of an earlier opening go first, so a reopened checklist lists each preview once.
    for (auto& c : clones_)
        if (auto* cell = c.Get()) plat::Object::Destroy(cell->gameObject());
    clones_.clear();
    RewardItemUI* cell = _RewardItemUI.Get();
    if (!cell) return;
    // The row is looked up by CurrentChapter + 1, so a CurrentChapter of 0 reads the row with key
    // 1.
    const auto row = Benrow::Tables()->TbChapter()->Get(GetModel<HomeModel>().CurrentChapter.Value() + 1);
    for (const NextLevelPre& pre : row->NextLevelPreview) {
        RewardItemUI* clone =
            cell->New(FutureRewardHolder ? FutureRewardHolder.Get() : cell->transform()->parent());
        if (!clone) continue;
        // The template cell was hidden in OnInit, so each clone is switched on explicitly.
        clone->Activate();
        clone->InitInfo(pre.ContentIcon.Str(), pre.ContentName.Str());
        clones_.emplace_back(clone);
    }
}

void ChestPreviewView::OnActivateBtnClick() {
    SettleDisplayCmd display;
    display.DisplaySceneUI = false;
    display.DisplayHomeWithPiggy = true;
    display.DisplayHome = false;
    SendCommand(std::move(display));
    SettleTouchCmd touch;
    touch.IsOn = false;
    SendCommand(std::move(touch));
    // The position is read before CloseSelf because ClearUIComponents drops ActivateBtn; without a
    // button the screen's own position stands in.
    const glm::vec3 at = ActivateBtn ? ActivateBtn->transform()->position() : transform()->position();
    // Read before PassLevel() is raised, so the analytics call reports the level the tap was made
    // in even if a handler changes CurrentLv.
    const int32_t level = GetModel<HomeModel>().CurrentLv.Value();
    CloseSelf();
    DataFuncService::Instance().Invoke<int>(DataFunc::Parse("PassLevel()"), {at, true});
    AdsServices::Analytics().CheckNextLevelStart(level);
    plat::EventBus::Send(Messages::NextMineMsg{false});
}

}  // namespace ore
