#pragma once
// The commands through which the world's units change the run: the cannon's summon (SummonCmd) and golden
// delivery (DeliverCmd), the barrel's flight (BarrelShootCmd), burst (BarrelBlastCmd) and removal
// (BarrelDestroyCmd), the merge of two miners (MergeCmd), a mineral's hit points (MineralUpdateCmd) and the
// coins of a finished production round (ProductCoinsCmd).
//
// The summon and the delivery draw their barrel before they change anything (the miner level is clamped into
// the table by the draw), so a failed draw leaves no gold paid and no unit counted. A summon needs gold >=
// Cost and SceneUnitCnt < SceneUnitLmtCnt, else nothing happens. "Barrel_Normal_1x1" is the golden
// (delivered) barrel, "Barrel_Green_1x1" the summoned one. A missing cannon row is the table's missing-key
// error; a cell missing from SceneGrids is std::out_of_range in MineralUpdateCmd. Fields are filled by the
// sender. Main thread only.
#include <any>
#include <cstdint>
#include <string>

#include <glm/vec3.hpp>

#include "config/ConfigEnums.hpp"
#include "framework/core/BNumber.hpp"
#include "platform/arch/Architecture.hpp"

namespace ore {

inline constexpr const char* kGoldenBarrelKey = "Barrel_Normal_1x1";
inline constexpr const char* kSummonedBarrelKey = "Barrel_Green_1x1";

class SummonCmd final : public plat::Command<> {
public:
    BNumber Cost;           // gold price of this summon (zero from the cannon)
    bool IsManual = false;  // sent from the summon button

protected:
    void OnExecute() override;
};

class DeliverCmd final : public plat::Command<> {
protected:
    void OnExecute() override;
};

class BarrelShootCmd final : public plat::Command<> {
public:
    std::any Payload;  // the RuntimeBarrelData in flight
    glm::vec3 ShootPos{0.0f};
    glm::vec3 DropPos{0.0f};
    glm::ivec3 DropCoords{0};
    glm::vec3 Direction{0.0f};

protected:
    void OnExecute() override;
};

class BarrelBlastCmd final : public plat::Command<> {
public:
    std::string BarrelKey;
    std::string Key;
    LevelUnitType UnitType{};
    int32_t UnitSubType = 0;
    int32_t TemplateId = 0;
    std::string Num;
    glm::vec3 Position{0.0f};
    glm::ivec3 Coords{0};

protected:
    void OnExecute() override;
};

class BarrelDestroyCmd final : public plat::Command<> {
public:
    std::string BarrelKey;

protected:
    void OnExecute() override;
};

class MergeCmd final : public plat::Command<> {
public:
    std::string Key;
    LevelUnitType UnitType{};
    int32_t UnitSubType = 0;
    int32_t TemplateId = 0;
    glm::vec3 Position{0.0f};
    glm::vec3 LookAtDirection{0.0f};

protected:
    void OnExecute() override;
};

class MineralUpdateCmd final : public plat::Command<> {
public:
    int64_t HP = 0;
    glm::ivec3 Coords{0};
    bool SetToSpaceIfDead = false;

protected:
    void OnExecute() override;
};

class ProductCoinsCmd final : public plat::Command<> {
public:
    BNumber Value;

protected:
    void OnExecute() override;
};

}  // namespace ore
