/*
 * Draws a chest's rewards at the pick and lets the chest die once their reveal reports back
 * through OnRevealComplete.
 */
#include "world/pickups/DropChest.hpp"

#include "config/Benrow.hpp"
#include "state/DrawRewardsHandler.hpp"
#include "state/commands/ResourceCommands.hpp"
#include "state/commands/ScreenService.hpp"

namespace ore {

void DropChest::DoPick() {
    if (m_Picked) return;
    m_Picked = true;
    if (!m_SkipPickEffect) DoApplyPickEffects();
}

void DropChest::DoApplyPickEffects() {
    const int32_t dropId = Benrow::Tables()->TbChestMould()->Get(m_GridInfo->RSType)->DropId;
    std::vector<RuntimeReward> rewards = DrawRewardsHandler::Instance().DrawSceneRewardsByMap(dropId);
    // The callback may run after the chest is gone, so it holds a Ref and does nothing when Get
    // gives null.
    plat::Ref<DropChest> self(this);
    auto complete = [self] {
        if (DropChest* chest = self.Get()) chest->OnRevealComplete();
    };
    std::shared_ptr<IScreenService> screens = ScreenService::Current();
    if (!screens) {
        ApplyRewardCmd apply;
        apply.Rewards = std::move(rewards);
        SendCommand(apply);
        complete();
        return;
    }
    UnboxingListViewData list;
    list.OnComplete = complete;
    screens->OpenUnboxingList(std::move(list));
    UnboxingOpenViewData reveal;
    reveal.Rewards = std::move(rewards);
    screens->OpenUnboxingOpen(std::move(reveal));
}

void DropChest::OnRevealComplete() {
    // IsRevealing turns false with the collider; m_Picked stays set, so a later DoPick still
    // returns early.
    SetColliderEnabled(false);
    DoDeath();
}

}  // namespace ore
