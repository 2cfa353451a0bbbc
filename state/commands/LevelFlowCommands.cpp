/*
 * Moves the run on at the end of a mine and shows what was earned there. Settling draws the
 * rewards, puts them on screen or applies them directly, and reports the end through
 * NextSegmentOrLvMsg; the move itself is a separate command that rewrites the position in
 * HomeModel. Screens are looked up when a step runs, not when it is scheduled, and their absence
 * is handled instead of failing.
 */
#include "state/commands/LevelFlowCommands.hpp"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "config/Benrow.hpp"
#include "framework/core/BNumber.hpp"
#include "platform/arch/EventBus.hpp"
#include "platform/core/DelayedActions.hpp"
#include "platform/core/Log.hpp"
#include "state/AdsServices.hpp"
#include "state/ChapterHandler.hpp"
#include "state/CurrencyModel.hpp"
#include "state/DictRepositories.hpp"
#include "state/DrawRewardsHandler.hpp"
#include "state/HomeModel.hpp"
#include "state/Messages.hpp"
#include "state/RuntimeApp.hpp"
#include "state/commands/ResourceCommands.hpp"
#include "state/commands/ScreenService.hpp"
#include "state/services/EffectsService.hpp"

namespace ore {

void MoveSegmentCmd::OnExecute() {
    auto& home = GetModel<HomeModel>();
    const int32_t chapter = home.CurrentChapter.Value();
    const int32_t level = home.CurrentLv.Value();
    int32_t newSegment = home.CurrentSegment.Value() + 1;
    int32_t newLevel = level;
    // With 3 segments, moving on from segment 1 gives 2 and stays in the level, while moving on
    // from 2 gives 3 and ends it.
    const bool levelFinished = newSegment >= SegmentCount;
    if (levelFinished) {
        const auto count = static_cast<int32_t>(ChapterHandler::Instance().GetByChapter(chapter).size());
        // With 10 levels, finishing index 9 gives 10, which is out of range, so the run returns to
        // 8.
        newLevel = level + 1;
        // After the chapter's last level the run goes on at the level before it; a one-level chapter stays at
        // 0.
        if (newLevel >= count) newLevel = std::max(0, level - 1);
        GetModel<CurrencyModel>().GoldCoins().Set(
            BNumber::FromValue(Benrow::Tables()->TbDataConfig()->NewbieGoldNum()));
        newSegment = 0;
    }
    home.CurrentSegment.Set(newSegment);
    home.CurrentLv.Set(newLevel);
    home.CurrentChapter.Set(chapter);
    EffectsService::Instance().InitBonusKeyEffect();
    // A segment change stops here and keeps gold, counters and buildings; what follows is for a
    // finished level.
    if (!levelFinished) return;

    home.SummonCnt.Set(0);
    home.SceneUnitCnt.Set(0);
    home.CannonDeliveryCnt.Set(0);
    home.CurrentSegment.Set(0);
    SceneBuildingRepo::Instance().ClearAll();
    // Saved right after clearing, so the old level's buildings do not come back from storage.
    SceneBuildingRepo::Instance().Save();
    home.ClearGridInfo();
    home.ResetOtherInfo();
    AdsServices::Analytics().CheckNextLevelComplete(newLevel);
}

namespace {

void SendNextSegmentOrLv(bool isSegmentSwitch) {
    plat::EventBus::Send(Messages::NextSegmentOrLvMsg{isSegmentSwitch});
}

// Opens the list and the reveal; the list applies the rewards and then hands control back to the world.
void ShowSettlement(bool isSegmentSwitch, const CommonReward& reward) {
    // Drawn once before the branch, so both paths work on the same result.
    std::vector<RuntimeReward> rewards = DrawRewardsHandler::Instance().DrawLevelChestReward(reward);
    auto screens = ScreenService::Current();
    if (!screens) {
        ApplyRewardCmd apply;
        apply.Rewards = std::move(rewards);
        RuntimeApp::Instance().SendCommand(apply);
        SendNextSegmentOrLv(isSegmentSwitch);
        return;
    }
    UnboxingListViewData list;
    list.OnComplete = [isSegmentSwitch] { SendNextSegmentOrLv(isSegmentSwitch); };
    screens->OpenUnboxingList(std::move(list));
    screens->OpenUnboxingOpen(UnboxingOpenViewData{std::move(rewards), 0});
}

}  // namespace

void SettleLevelCmd::OnExecute() {
    // Local copies, because the delayed step runs after this call has returned and must not reach
    // into the command.
    const bool isSegmentSwitch = IsSegmentSwitch;
    const CommonReward reward = Reward;
    plat::DelayedActions::Run(WaitForShow ? kShowDelaySeconds : 0.0f, [isSegmentSwitch, reward] {
        if (isSegmentSwitch) {
            ShowSettlement(true, reward);
            return;
        }
        auto screens = ScreenService::Current();
        if (!screens) {
            ShowSettlement(false, reward);
            return;
        }
        screens->ShowWithBlackLoadingTransition([reward] { ShowSettlement(false, reward); }, nullptr,
                                                kCurtainSeconds);
    });
}

void SettleDisplayCmd::OnExecute() {
    auto screens = ScreenService::Current();
    if (!screens) {
        plat::Log::Warning("SettleDisplayCmd: no screens are open");
        return;
    }
    // The scene canvases are switched even if the home screen turns out not to be open, which is
    // just logged.
    screens->SetSceneCanvasesEnabled(DisplaySceneUI);
    if (!screens->DisplayHome(DisplayHome))
        plat::Log::Warning("SettleDisplayCmd: the home screen is not open");
}

void SettleTouchCmd::OnExecute() {
    plat::EventBus::Send(Messages::ToggleTouchMsg{IsOn});
}

}  // namespace ore
