#pragma once
// MiningMechanic: the digging every minable unit shares (ore, mineshaft stone, level chest, segment gate):
// the miners attached to it, the one-second start delay, the damage of each tick, the once-a-second critical
// pass with its MineralUpdateCmd, and the time a skip banked for the cell. A unit holds one, configured with
// its kind, and calls it from its tick; what the unit does at zero hit points and what its widget shows stay
// with the unit.
//
// Arithmetic, in single precision as the rounds are counted: a tick of dt seconds with total attack S takes
// trunc(max(1, dt / (1/60)) * S) hit points, so at a steady 60 frames a second the loss is 60 * S a second
// whatever the tick interval (a tick shorter than a sixtieth still counts as one). When the time gathered
// since the last pass reaches one second (at most one pass per tick), each miner adds trunc(multiplier *
// attack) and the unit's hit points go to its cell through MineralUpdateCmd; at zero the update is sent
// (again) and the tick reports the end. Hit points never go below zero.
//
// Miners are held weakly by instance id: one destroyed while attached counts for nothing until it is removed.
// Main thread only.
#include <cstdint>
#include <map>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/scene/Ref.hpp"

namespace plat {
class ArchitectureAccess;
}

namespace ore {

class IMinerUnit;
class SceneGrid;

class MiningMechanic {
public:
    static constexpr float STARTDETECTION_INT = 1.0f;

    struct Kind {
        glm::ivec2 footprint{1, 1};  // cells (width rows, height columns) whose ring the skip step searches
        bool critWithoutMiners = false;  // the pass runs and reports with nobody attached (the gate)
        bool setToSpaceIfDead = false;   // the cell empties at zero (the ore)
    };

    struct Tick {
        int64_t totalAttack = 0;  // S of this tick, for the widget's countdown
        bool ended = false;       // hit points reached zero this tick: the unit's end is due
    };

    explicit MiningMechanic(Kind kind) : kind_(kind) {}

    // Stores the miner under its instance id (a repeat replaces it); false when it was there already.
    bool Add(IMinerUnit* miner);
    // Removes the miner; true when no miner is left.
    bool Remove(IMinerUnit* miner);
    bool HasMiners() const { return !miners_.empty(); }
    size_t MinerCount() const { return miners_.size(); }
    int64_t TotalAttack() const;
    // NotifyMiningStop on every attached miner (over a copy: they detach themselves meanwhile), then none
    // left.
    void StopAll();

    // The start delay: Begin sets one second; Waiting counts a tick off and is true while the delay lasts
    // (the tick that uses up the delay still waits).
    void BeginStartDelay() { startDelay_ = STARTDETECTION_INT; }
    bool Waiting(float deltaTime);

    // Applies the time a skip banked for the cell (HomeModel::SceneMineralSkips) when miners are attached;
    // with none attached the entry waits while a miner stands on the footprint's ring, else it is dropped.
    void ApplySkip(const plat::ArchitectureAccess& app, SceneGrid* grid, const glm::ivec3& coords,
                   int64_t& hp);
    // One tick of dt seconds on the unit's hit points; sends the updates to the cell at `coords`.
    Tick ApplyMining(const plat::ArchitectureAccess& app, float deltaTime, const glm::ivec3& coords,
                     int64_t& hp);

    // The loss of a span of `seconds` at total attack `attack` (see above).
    static int64_t Damage(float seconds, int64_t attack);
    float GatheredTime() const { return deltaTime_; }

private:
    void SendUpdate(const plat::ArchitectureAccess& app, const glm::ivec3& coords, int64_t hp) const;

    Kind kind_;
    std::map<int, plat::Ref<IMinerUnit>> miners_;
    float deltaTime_ = 0.0f;
    float startDelay_ = 0.0f;
};

}  // namespace ore
