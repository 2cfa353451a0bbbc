#pragma once
// The miner tables: summon steps (TbZombieSummon, read by position) and miner templates (TbZombieMould; the
// miner of level n is DataList row n - 1).
#include <cstdint>
#include <optional>
#include <vector>
#include "config/MapTable.hpp"
#include "config/ValueRecords.hpp"

namespace ore {

// A summon step: miner level, progress in eighths, base price (big-number text).
struct ZombieSummon final : ConfigBean {
    std::int32_t Id{};
    std::int32_t ZombieLevel{};
    std::int32_t LevelProgress{};
    ConfigText NeedCoin;  // big-number text
    std::int32_t ProduceZombieId{};

    static constexpr auto Fields() {
        return std::make_tuple(
            Field("Id", &ZombieSummon::Id), Field("ZombieLevel", &ZombieSummon::ZombieLevel),
            Field("LevelProgress", &ZombieSummon::LevelProgress), Field("NeedCoin", &ZombieSummon::NeedCoin),
            Field("ProduceZombieId", &ZombieSummon::ProduceZombieId));
    }

    ORE_CONFIG_RECORD(ZombieSummon, "Zombie.ZombieSummon")
};

ORE_MAP_TABLE(TbZombieSummon, ZombieSummon, Id, "Zombie_TbZombieSummon");

// A miner template: level, template key, merge result id, attack and critical values.
struct ZombieMould final : ConfigBean {
    std::int32_t Id{};
    std::int32_t ZombieLevel{};
    ConfigText ZombieModel;
    std::int32_t MergeId{};
    std::int64_t ZombieAtk{};
    float CritRate{};
    float CritDamage{};
    IconResource ZombieIcon;

    static constexpr auto Fields() {
        return std::make_tuple(
            Field("Id", &ZombieMould::Id), Field("ZombieLevel", &ZombieMould::ZombieLevel),
            Field("ZombieModel", &ZombieMould::ZombieModel), Field("MergeId", &ZombieMould::MergeId),
            Field("ZombieAtk", &ZombieMould::ZombieAtk), Field("CritRate", &ZombieMould::CritRate),
            Field("CritDamage", &ZombieMould::CritDamage), Field("ZombieIcon", &ZombieMould::ZombieIcon));
    }

    ORE_CONFIG_RECORD(ZombieMould, "Zombie.ZombieMould")
};

ORE_MAP_TABLE(TbZombieMould, ZombieMould, Id, "Zombie_TbZombieMould");

}  // namespace ore
