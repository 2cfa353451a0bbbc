/*
 * Decides whether two units may merge and carries the merge out. Merge reads what it needs from
 * both units, sends the command for the new miner, plays the effect and only then lets the first
 * unit end the pair. It does not compare template ids itself, so CheckMergeable has to have
 * returned 1 for the same pair beforehand.
 */
#include "world/Merger.hpp"

#include "config/Benrow.hpp"
#include "framework/startup/ResourceLoader.hpp"
#include "platform/core/Log.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Instantiate.hpp"
#include "platform/scene/Transform.hpp"
#include "state/commands/UnitCommands.hpp"
#include "world/SceneGrid.hpp"
#include "world/UnitTemplates.hpp"
#include "world/units/IMergeableUnit.hpp"
#include "world/units/IMinerUnit.hpp"

namespace ore {

namespace {

// The miner row a merge of two `templateId` miners produces; nullptr when the template or its target is not a
// row of the miner table (the highest miner merges no further).
std::shared_ptr<const ZombieMould> MergeTarget(int32_t templateId) {
    const auto& table = *Benrow::Tables()->TbZombieMould();
    const auto row = table.GetOrDefault(templateId);
    return row ? table.GetOrDefault(row->MergeId) : nullptr;
}

IMergeableUnit* MergeableOf(plat::GameObject* g) {
    return g ? g->GetComponent<IMergeableUnit>() : nullptr;
}

}  // namespace

IComponentService* Merger::UseService(IComponentService* service) {
    if (auto* grid = dynamic_cast<SceneGrid*>(service)) sceneGridService = grid;
    return this;
}

int Merger::CheckMergeable(plat::GameObject* a, plat::GameObject* b) const {
    IMergeableUnit* ma = MergeableOf(a);
    IMergeableUnit* mb = MergeableOf(b);
    if (!ma || !mb) return -1;
    // A unit compared with itself has equal ids, so the identity test is what keeps it from
    // merging with itself.
    if (ma == mb || ma->GetTemplateId() != mb->GetTemplateId()) return 0;
    // Only template type 0 needs a target row; units of other types with equal ids go on to 1.
    if (ma->GetTemplateType() == 0 && !MergeTarget(ma->GetTemplateId())) return 0;
    return 1;
}

void Merger::Merge(plat::GameObject* a, plat::GameObject* b) {
    IMergeableUnit* ma = MergeableOf(a);
    IMergeableUnit* mb = MergeableOf(b);
    if (!ma || !mb) return;
    const glm::vec3 at = b->transform()->position();
    // For other template types no command is sent; just the effect and the ending of the units
    // follow.
    if (ma->GetTemplateType() == 0) {
        const auto target = MergeTarget(ma->GetTemplateId());
        if (!target) {
            plat::Log::Warning("Merger: miner {} has no merge target", ma->GetTemplateId());
            // Leaving here keeps both units as they are, with no command and no effect.
            return;
        }
        glm::vec3 facing(0.0f);
        if (auto* miner = a->GetComponent<IMinerUnit>()) {
            const glm::vec3 d = miner->GetMiningDirection();
            if (d != glm::vec3(0.0f)) facing = d;
        }
        // Running second lets b's direction replace a's. With a at (1, 0, 0) and b at zero, a's
        // stays; with both zero, the command carries the zero vector.
        if (auto* miner = b->GetComponent<IMinerUnit>()) {
            const glm::vec3 d = miner->GetMiningDirection();
            if (d != glm::vec3(0.0f)) facing = d;
        }
        SceneGrid* grid = sceneGridService.Get();
        MergeCmd cmd;
        cmd.Key = target->ZombieModel.Str();
        cmd.UnitType = LevelUnitType::Zombie;
        cmd.TemplateId = target->Id;
        // Without a grid the new miner is asked for at b's own position, not at a cell centre.
        cmd.Position = grid ? grid->FindGridCellCenter(at) : at;
        cmd.LookAtDirection = facing;
        SendCommand(cmd);
    }
    PlayMergerEffectAt(at);
    ma->Merge(mb);
}

void Merger::PlayMergerEffectAt(const glm::vec3& point) {
    auto effect = ResourceLoader::LoadPrefab(UnitTemplates::Package, mergerEffect);
    if (!effect) {
        plat::Log::Warning("Merger: no merge effect at {}", mergerEffect);
        return;
    }
    plat::GameObject* g = plat::Instantiate(*effect);
    g->transform()->SetPosition(point);
}

}  // namespace ore
