/*
 * Turns world events into changes of the run's counters and into event-bus messages for the scene.
 * A barrel is drawn, fired with CannonFireMsg, and later reported by BarrelBlastCmd or
 * BarrelDestroyCmd. A summoned barrel takes its unit slot when fired, while a delivered one takes
 * a holding slot that is given back when it bursts or is removed.
 */
#include "state/commands/UnitCommands.hpp"

#include <algorithm>
#include <memory>
#include <utility>

#include <fmt/format.h>

#include "config/Benrow.hpp"
#include "framework/core/GT.hpp"
#include "platform/arch/EventBus.hpp"
#include "state/AdsServices.hpp"
#include "state/CurrencyModel.hpp"
#include "state/DrawRewardsHandler.hpp"
#include "state/HomeModel.hpp"
#include "state/Messages.hpp"
#include "state/TutorialServices.hpp"
#include "state/commands/ResourceCommands.hpp"
#include "state/commands/SceneGridService.hpp"

namespace ore {

namespace {

void ReleaseGoldenBarrel(HomeModel& home) {
    // CannonHoldingCnt is -1 until the grid has been counted, so the result is kept at 0 or more.
    home.CannonHoldingCnt.Set(std::max(0, home.CannonHoldingCnt.Value() - 1));
    // The claim time restarts the cooldown that GetNextCannonDeliveryClaimTs adds to it.
    home.CannonDeliveryClaimTs.Set(GT::Now());
}

}  // namespace

void SummonCmd::OnExecute() {
    auto& home = GetModel<HomeModel>();
    auto& gold = GetModel<CurrencyModel>().GoldCoins();
    if (gold.Value() < Cost) return;
    if (home.SceneUnitCnt.Value() >= home.SceneUnitLmtCnt.Value()) return;
    // CurrentLv is one lower than the row key it selects: level 0 reads row 1.
    const auto& mortar = Benrow::Tables()->TbMortar()->Get(home.CurrentLv.Value() + 1);
    const int32_t extra = IsManual ? 0 : mortar->ZombieLv;
    // The cannon's offset can pass the last miner: the level is clamped into the table, and drawn before any
    // change.
    const auto rows = static_cast<int32_t>(Benrow::Tables()->TbZombieMould()->DataList().size());
    // With 10 rows, level 8 plus 3 is held at 10; the inner max keeps the bounds valid when the
    // table is empty.
    const int32_t level = std::clamp(home.SummonLv() + extra, 1, std::max(1, rows));
    RuntimeBarrelData barrel = DrawRewardsHandler::Instance().NewProduceBarrel(level);

    home.SummonCnt.Set(home.SummonCnt.Value() + 1);
    home.SceneUnitCnt.Set(home.SceneUnitCnt.Value() + 1);
    gold.Set(gold.Value() - Cost);
    if (IsManual) {
        AdsServices::Analytics().CheckSummon(home.SummonCnt.Value());
        plat::EventBus::Send<Messages::ResetCameraAtSummonMsg>();
    }
    plat::EventBus::Send(Messages::CannonFireMsg{std::any(std::move(barrel))});
}

void DeliverCmd::OnExecute() {
    auto& home = GetModel<HomeModel>();
    const auto& mortar = Benrow::Tables()->TbMortar()->Get(home.CurrentLv.Value() + 1);
    const int32_t summonLv = home.SummonLv();
    const int32_t rollCount = home.CannonDeliveryCnt.Value() + 1;
    HomeModel* model = &home;
    RuntimeBarrelData barrel = DrawRewardsHandler::Instance().NewDeliverBarrel(
        rollCount, home.CurrentLv.Value(), summonLv, home.MinZbLv(),
        [model](float seconds) {
            return model->GetProductionCoinsForDuration(static_cast<int64_t>(seconds));
        },
        mortar->ZombieLv);

    // Setting the count runs HomeModel's handler, which may start a new period and put the count
    // back to 0.
    home.CannonDeliveryCnt.Set(rollCount);
    home.CannonHoldingCnt.Set(home.CannonHoldingCnt.Value() + 1);
    plat::EventBus::Send(Messages::CannonFireMsg{std::any(std::move(barrel))});
}

void BarrelShootCmd::OnExecute() {
    Messages::CannonShootBarrelMsg msg;
    msg.Payload = Payload;
    msg.ShootPos = ShootPos;
    msg.DropPos = DropPos;
    msg.DropCoords = DropCoords;
    msg.Direction = Direction;
    plat::EventBus::Send(std::move(msg));
}

void BarrelBlastCmd::OnExecute() {
    auto& home = GetModel<HomeModel>();
    if (BarrelKey == kGoldenBarrelKey) {
        ReleaseGoldenBarrel(home);
        // Anything but a miner or a bomb is picked up as loot and places no unit, so no SummonMsg
        // is sent.
        if (UnitType != LevelUnitType::Zombie && UnitType != LevelUnitType::Bomb) {
            PickLootCmd loot;
            loot.Type = UnitType;
            loot.SubType = UnitSubType;
            loot.Num = Num;
            loot.StartPos = Position;
            SendCommand(loot);
            return;
        }
        // The delivery counted only a held barrel, so the unit it releases is counted now; a
        // summoned one was counted in SummonCmd.
        home.SceneUnitCnt.Set(home.SceneUnitCnt.Value() + 1);
    }
    TutorialServices::TempStorage().SetTempBool(fmt::format("OpenBarrel_{0}", home.SummonCnt.Value()), true);
    plat::EventBus::Send(Messages::SummonMsg{Key, UnitType, UnitSubType, TemplateId, Position,
                                             glm::vec3(0.0f), Coords, false, Num});
}

void BarrelDestroyCmd::OnExecute() {
    if (BarrelKey == kGoldenBarrelKey) ReleaseGoldenBarrel(GetModel<HomeModel>());
}

void MergeCmd::OnExecute() {
    auto& home = GetModel<HomeModel>();
    // Two miners leave one behind, so 8 units become 7.
    home.SceneUnitCnt.Set(home.SceneUnitCnt.Value() - 1);
    TutorialServices::TempStorage().SetTempBool("Merge", true);
    auto grid = SceneGridService::Current();
    const glm::ivec3 cell = grid ? grid->FindGridCellCenterCoords(Position) : glm::ivec3(0);
    plat::EventBus::Send(Messages::SummonMsg{Key, UnitType, UnitSubType, TemplateId, Position,
                                             LookAtDirection, cell, true, ""});
}

void MineralUpdateCmd::OnExecute() {
    auto& grids = GetModel<HomeModel>().SceneGrids;
    const std::shared_ptr<SceneGridInfo> cell = grids.At(Coords);
    if (!cell || cell->IsDestroyed) return;
    // The record is shared, so these edits reach the stored object at once; Set below still runs
    // so that the SceneGrids handlers can mirror the cell.
    cell->HP = HP;
    if (HP <= 0) cell->IsDestroyed = true;
    // Null marks an empty cell whose key stays in the grid.
    grids.Set(Coords, (HP <= 0 && SetToSpaceIfDead) ? nullptr : cell);
}

void ProductCoinsCmd::OnExecute() {
    auto& gold = GetModel<CurrencyModel>().GoldCoins();
    gold.Set(gold.Value() + Value);
}

}  // namespace ore
