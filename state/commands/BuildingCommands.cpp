/*
 * Places new buildings and changes existing buildings and cards. An existing record is taken as a
 * copy, edited and written back, so an edit has no effect until that write. Checks and lookups
 * that can stop or throw come before the first change. A building upgrade may also pass a rank
 * reward to CollectResourceCmd, while a card upgrade refreshes the bonuses.
 */
#include "state/commands/BuildingCommands.hpp"

#include <algorithm>
#include <any>
#include <stdexcept>
#include <vector>

#include <fmt/format.h>

#include "config/Benrow.hpp"
#include "platform/arch/EventBus.hpp"
#include "state/CurrencyModel.hpp"
#include "state/DictRepositories.hpp"
#include "state/HomeModel.hpp"
#include "state/Messages.hpp"
#include "state/PropHandler.hpp"
#include "state/PropModel.hpp"
#include "state/SceneGridInfoComposer.hpp"
#include "state/TutorialServices.hpp"
#include "state/commands/ResourceCommands.hpp"
#include "state/rules/CardHandler.hpp"
#include "state/rules/DataFuncService.hpp"
#include "state/services/EffectsService.hpp"

namespace ore {

void BuildingSetUpCmd::OnExecute() {
    auto& home = GetModel<HomeModel>();
    home.SceneGrids.Set(Coords,
                        SceneGridInfoComposer::ComposeBuilding(Key, UnitId, UnitType, Coords, UnitSubId));
    // Floored at zero: one stone left gives 0, and a set-up with none left also gives 0 rather
    // than -1.
    home.MineshaftStoneCnt.Set(std::max(0, home.MineshaftStoneCnt.Value() - 1));
    home.MineshaftCnt.Set(std::max(0, home.MineshaftCnt.Value() + 1));
    plat::EventBus::Send(Messages::BuildingSetUpMsg{UnitId, UnitType, Key, Coords, UnitSubId});
}

void BuildingUnlockCmd::OnExecute() {
    auto& home = GetModel<HomeModel>();
    // Looked up before the counter moves, so a missing building throws with the count unchanged.
    SceneBuildingInfo building = home.SceneBuildings.At(UnitSubId);
    home.MineShaftUnLockCnt.Set(std::max(0, home.MineShaftUnLockCnt.Value() + 1));
    building.IsUnlocked = true;
    home.SceneBuildings.Set(UnitSubId, building);
}

void BuildingSetCardCmd::OnExecute() {
    auto& home = GetModel<HomeModel>();
    SceneBuildingInfo building = home.SceneBuildings.At(UnitSubId);
    building.IsAuto = true;
    home.SceneBuildings.Set(UnitSubId, building);
}

void BuildingUpgradeCmd::OnExecute() {
    auto& home = GetModel<HomeModel>();
    auto& gold = GetModel<CurrencyModel>().GoldCoins();
    if (gold.Value() < Cost) return;
    const auto& mould = Benrow::Tables()->TbBuildingMould()->Get(UnitSubId);
    SceneBuildingInfo building = home.SceneBuildings.At(UnitSubId);

    const int32_t newLv = building.UnitLv + DeltaLv;
    const std::pair<int32_t, LevelProgressPoint>* point = nullptr;
    // There is no early exit, so the last match in table order wins. With points at levels 1, 10
    // and 25, going from level 8 to 9 compares against 10 and picks the second point.
    for (const auto& entry : mould->LevelProgress) {
        if (entry.second.ProgressLv <= newLv + 1) point = &entry;
    }
    if (point == nullptr) {
        throw std::out_of_range(
            fmt::format("BuildingUpgradeCmd: building {} has no rank for level {}", UnitSubId, newLv));
    }

    building.UnitLv = newLv;
    // The rank only rises, and a level gained within a rank gives no reward. A jump past several
    // points is rewarded for the last one.
    if (building.UnitRank < point->first) {
        building.UnitRank = point->first;
        if (mould->Type != ore::BuildingType::Foundry && mould->Type != ore::BuildingType::Mortar) {
            DataFuncService::Instance().Raise("LevelMineshafts()", {std::any(Position), std::any(false)});
        }
        const auto& reward = point->second.ProgressReward;
        if (reward && reward->Type >= 0) {
            if (RewardFeedBack) RewardFeedBack();
            CollectResourceCmd collect;
            collect.Type = static_cast<ResourceItem>(reward->Type);
            collect.SubType = reward->Subtype;
            collect.Num = reward->Num.Str();
            collect.StartPos = Position;
            collect.UseScreenPos = false;
            SendCommand(collect);
        }
    }
    // Gold is read again here because a coin reward may have been added since the check: 100 held,
    // 50 rewarded and a cost of 30 leave 120.
    gold.Set(gold.Value() - Cost);
    home.SceneBuildings.Set(UnitSubId, building);
    TutorialServices::TempStorage().SetTempBool(fmt::format("UpgradeBuilding_{0}", UnitSubId), true);
    plat::EventBus::Send<Messages::BuildingUpgradeMsg>();
}

void UpgradeCardCmd::OnExecute() {
    auto& cards = CardHandler::Instance();
    const int64_t price = cards.UpgrateCardCost(CardId);
    if (price <= 0) return;
    CardData card = cards.GetCard(CardId);
    const auto& ladder = Benrow::Tables()->TbCardLevelUp()->Get(CardId)->LevelInfo;
    // Row 0 is the cost of leaving level 1, so a level 3 card reads row 2; level 0 reads row 0
    // too. Past the end of the ladder the card stays unchanged.
    const size_t index = static_cast<size_t>(std::max(0, card.Lv - 1));
    if (index >= ladder.size())
        throw std::out_of_range(fmt::format("UpgradeCardCmd: card {} has no cost row", CardId));
    const CardLevelCost& cost = ladder[index];

    card.Lv += 1;
    card.Exp -= cost.CardCost;
    // Stored first, because the bonus calculation below is given the id and not the edited copy.
    CardRepo::Instance().SetAndSave(CardId, card);
    cards.CalcCardBonusEffect(CardId, true);
    EffectsService::Instance().UpdateBonus();

    auto& props = GetModel<PropModel>();
    // The row names the item to charge and the handler's price is the amount; PropHandler takes it
    // as a negative change.
    switch (cost.ItemCost.Subtype) {
        case 102:
            props.ElexirBlueItem().Set(props.ElexirBlueItem().Value() - price);
            break;
        case 101:
            props.ElexirGreenItem().Set(props.ElexirGreenItem().Value() - price);
            break;
        default:
            PropHandler::Instance().ChangeProp(cost.ItemCost.Subtype, -price, true);
            break;
    }
    plat::EventBus::Send<Messages::UpgradeCardMsg>();
    if (OnComplete) OnComplete();
}

}  // namespace ore
