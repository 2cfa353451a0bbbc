#pragma once
// The commands that end a mine (a segment of a level, or the whole level):
// - SettleDisplayCmd and SettleTouchCmd hide the home screen and freeze world touch while the end is shown;
// - SettleLevelCmd shows the gate's or chest's rewards and hands control back to the world: on a later frame
//   (5.5 s later when WaitForShow, else on the next pass of the delayed actions) it opens the reward list and
//   the reveal (a level end first covers the screen with the black curtain, closed after 2 s); the list
//   applies the rewards when it hides and then NextSegmentOrLvMsg {IsSegmentSwitch} is sent, so the world
//   hears it only after the rewards are in the state. Its pending step holds copies of its fields only: a
//   scene change in between still settles the rewards. Without screens the rewards are applied and the event
//   sent at once in that step.
// - MoveSegmentCmd advances the run to the next segment, or at a level end to the next level (after a
// chapter's
//   last level to the one before it, never below 0), resets the gold and clears what the level leaves behind.
// Fields are filled by the sender. Main thread only.
#include <cstdint>

#include "config/ValueRecords.hpp"
#include "platform/arch/Architecture.hpp"

namespace ore {

class MoveSegmentCmd final : public plat::Command<> {
public:
    int32_t SegmentCount = 0;  // segments of the level now loaded

protected:
    void OnExecute() override;
};

class SettleLevelCmd final : public plat::Command<> {
public:
    bool IsSegmentSwitch = false;  // a segment gate (true) or the level chest (false) was opened
    bool WaitForShow = false;      // wait for the opening animation first
    CommonReward Reward;           // the chest or gate reward of the level's unit table

    static constexpr float kShowDelaySeconds = 5.5f;
    static constexpr float kCurtainSeconds = 2.0f;

protected:
    void OnExecute() override;
};

class SettleDisplayCmd final : public plat::Command<> {
public:
    bool DisplaySceneUI = false;
    bool DisplayHomeWithPiggy = false;  // carried, not read
    bool DisplayHome = false;

protected:
    void OnExecute() override;
};

class SettleTouchCmd final : public plat::Command<> {
public:
    bool IsOn = false;

protected:
    void OnExecute() override;
};

}  // namespace ore
