/*
 * Turns the attack of the attached miners into losses on a hit point counter that the calling unit
 * owns. The unit asks Waiting first, then runs ApplySkip and ApplyMining in that order, since the
 * latter alone reports the end. Both add to the same gathered time, which decides when the
 * critical pass is due.
 */
#include "world/units/MiningMechanic.hpp"

#include <algorithm>
#include <vector>

#include "platform/arch/Architecture.hpp"
#include "state/commands/UnitCommands.hpp"
#include "state/home/HomeModel.hpp"
#include "world/SceneGrid.hpp"
#include "world/units/IMinerUnit.hpp"

namespace ore {

namespace {
constexpr float kFrame = 1.0f / 60.0f;  // 0.016666668 in single precision
}

bool MiningMechanic::Add(IMinerUnit* miner) {
    if (!miner) return false;
    // Looked up before the store below, which would itself create the key.
    const bool fresh = miners_.find(miner->GetInstanceID()) == miners_.end();
    miners_[miner->GetInstanceID()] = plat::Ref<IMinerUnit>(miner);
    return fresh;
}

bool MiningMechanic::Remove(IMinerUnit* miner) {
    if (miner) miners_.erase(miner->GetInstanceID());
    // A null miner removes nothing, yet the answer still tells whether the map is empty.
    return miners_.empty();
}

int64_t MiningMechanic::TotalAttack() const {
    int64_t sum = 0;
    for (const auto& [id, ref] : miners_) {
        if (IMinerUnit* m = ref.Get()) sum += m->GetMiningEffect();
    }
    return sum;
}

void MiningMechanic::StopAll() {
    // A miner that detaches during its notification erases its map entry, which would invalidate a
    // loop over miners_ itself. The copied references are weak, so each is resolved just before
    // its call.
    std::vector<plat::Ref<IMinerUnit>> attached;
    attached.reserve(miners_.size());
    for (const auto& [id, ref] : miners_) attached.push_back(ref);
    for (const auto& ref : attached) {
        if (IMinerUnit* m = ref.Get()) m->NotifyMiningStop();
    }
    miners_.clear();
}

bool MiningMechanic::Waiting(float deltaTime) {
    if (startDelay_ <= 0.0f) return false;
    // With 0.05 s left, a tick of 0.08 s still waits; the 0.03 s overrun is not passed on to
    // mining.
    startDelay_ -= deltaTime;
    return true;
}

int64_t MiningMechanic::Damage(float seconds, int64_t attack) {
    const float frames = std::max(1.0f, seconds / kFrame);
    // Truncation comes after the product: 0.025 s is 1.5 frames, so attack 3 costs 4, while 0.005
    // s counts as one frame and costs 3.
    return static_cast<int64_t>(frames * static_cast<float>(attack));
}

void MiningMechanic::SendUpdate(const plat::ArchitectureAccess& app, const glm::ivec3& coords,
                                int64_t hp) const {
    MineralUpdateCmd cmd;
    cmd.HP = hp;
    cmd.Coords = coords;
    cmd.SetToSpaceIfDead = kind_.setToSpaceIfDead;
    app.SendCommand(cmd);
}

void MiningMechanic::ApplySkip(const plat::ArchitectureAccess& app, SceneGrid* grid, const glm::ivec3& coords,
                               int64_t& hp) {
    auto& skips = app.GetModel<HomeModel>().SceneMineralSkips;
    const SceneMineralSkipInfo* skip = skips.Find(coords);
    if (!skip) return;
    if (!HasMiners()) {
        // Miners standing next to the unit are about to attach: the banked time waits for them.
        std::vector<plat::Collider*> around;
        // Returning without Remove lets a later tick try again; a null grid goes straight to the
        // removal.
        if (grid && grid->FindBoundingBoxCoords(coords, kind_.footprint.x, kind_.footprint.y, around)) return;
        skips.Remove(coords);
        return;
    }
    const float duration = skip->Duration;
    // A skip of 10 s at attack 5 costs about 3000 hit points. Its time also makes the critical
    // pass due in the next ApplyMining, but as a single pass, however long the skip was.
    deltaTime_ += duration;
    hp = std::max<int64_t>(0, hp - Damage(duration, TotalAttack()));
    skips.Remove(coords);
}

MiningMechanic::Tick MiningMechanic::ApplyMining(const plat::ArchitectureAccess& app, float deltaTime,
                                                 const glm::ivec3& coords, int64_t& hp) {
    Tick tick;
    tick.totalAttack = TotalAttack();
    deltaTime_ += deltaTime;
    hp = std::max<int64_t>(0, hp - Damage(deltaTime, tick.totalAttack));
    if (deltaTime_ >= 1.0f) {
        // The excess over one second is dropped, not carried into the next round.
        deltaTime_ = 0.0f;
        if (HasMiners() || kind_.critWithoutMiners) {
            int64_t crit = 0;
            for (const auto& [id, ref] : miners_) {
                if (IMinerUnit* m = ref.Get()) {
                    // Truncated per miner: two miners with multiplier 1.5 and attack 3 add 4 each,
                    // 8 in total rather than 9.
                    crit += static_cast<int64_t>(m->GetCritMultiplier() *
                                                 static_cast<float>(m->GetMiningEffect()));
                }
            }
            hp = std::max<int64_t>(0, hp - crit);
            SendUpdate(app, coords, hp);
        }
    }
    // Stands outside the pass so that a death between passes, or one caused by a skip, ends in
    // this tick. The caller has to stop ticking afterwards, or the update and the end are reported
    // again.
    if (hp <= 0) {
        SendUpdate(app, coords, hp);
        tick.ended = true;
    }
    return tick;
}

}  // namespace ore
