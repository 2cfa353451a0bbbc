#pragma once
// The commands of the buildings (coin forge, mineshafts) and the cards: a mineshaft stone becoming a
// mineshaft (BuildingSetUpCmd), a mineshaft's launch (BuildingUnlockCmd) and automation (BuildingSetCardCmd),
// a building's level upgrade with its rank rewards (BuildingUpgradeCmd) and a card's level upgrade
// (UpgradeCardCmd).
//
// A building lives in HomeModel::SceneGrids (its cell) and HomeModel::SceneBuildings (its progress, keyed by
// sub id); a command reads the record, changes a copy and stores it back. An upgrade needs gold >= Cost; its
// rank is the last LevelProgress point (sheet order) with ProgressLv <= new level + 1; a new rank of a
// mineshaft raises "LevelMineshafts()", and a rank reward of kind >= 0 runs RewardFeedBack and is collected
// from Position. A card upgrade needs UpgrateCardCost > 0. An unmet price is a silent stop; a missing record
// or row, or a ladder without a matching point, throws before any change. Fields are filled by the sender.
// Main thread only.
#include <cstdint>
#include <functional>
#include <string>

#include <glm/vec3.hpp>

#include "config/ConfigEnums.hpp"
#include "framework/core/BNumber.hpp"
#include "platform/arch/Architecture.hpp"

namespace ore {

class BuildingSetUpCmd final : public plat::Command<> {
public:
    int32_t UnitId = 0;
    int32_t UnitSubId = 0;
    LevelUnitType UnitType{};
    std::string Key;
    glm::ivec3 Coords{0};

protected:
    void OnExecute() override;
};

class BuildingUnlockCmd final : public plat::Command<> {
public:
    int32_t UnitId = 0;
    int32_t UnitSubId = 0;
    glm::ivec3 Coords{0};  // not read

protected:
    void OnExecute() override;
};

class BuildingSetCardCmd final : public plat::Command<> {
public:
    int32_t UnitId = 0;  // not read
    int32_t UnitSubId = 0;

protected:
    void OnExecute() override;
};

class BuildingUpgradeCmd final : public plat::Command<> {
public:
    int32_t BuildingId = 0;
    int32_t BuildingType = 0;
    int32_t UnitId = 0;
    int32_t UnitSubId = 0;
    int32_t UnitType = 0;
    int32_t DeltaLv = 0;
    BNumber Cost;
    glm::vec3 Position{0.0f};  // world position of the upgrade button
    std::function<void()> RewardFeedBack;

protected:
    void OnExecute() override;
};

class UpgradeCardCmd final : public plat::Command<> {
public:
    int32_t CardId = 0;
    std::function<void()> OnComplete;

protected:
    void OnExecute() override;
};

}  // namespace ore
