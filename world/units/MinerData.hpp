#pragma once
// The stats a miner is initialised from: one row of the miner table. Every producer (the grid restoring a
// saved miner, the summoner placing a new one) fills it the same way, through From.
#include <cstdint>

#include "config/ZombieTables.hpp"

namespace ore {

struct MinerData {
    int32_t Id = 0;  // the miner table row id
    int32_t Lv = 0;
    int64_t Atk = 0;
    float CritRate = 0.0f;
    float CritDamage = 0.0f;

    static MinerData From(const ZombieMould& row) {
        return MinerData{row.Id, row.ZombieLevel, row.ZombieAtk, row.CritRate, row.CritDamage};
    }
};

}  // namespace ore
