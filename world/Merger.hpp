#pragma once
// Merger: the merge rule of the game scene. Two units merge when both are mergeable, are not the same unit
// and carry the same template id; for miners the template's merge target must also be a row of the miner
// table (a top-level miner merges with nothing: the dragged unit goes back). Merge(a, b) — a the unit the
// player dropped, b the unit under it — asks the state (MergeCmd) for one miner of the target template on the
// centre of b's cell, facing the way b was digging, else the way a was, else the default; plays the merge
// effect at b; and ends both units (a disposes b, then itself). The summoner places the new miner within the
// same frame.
//
// The merge effect is the template at `mergerEffect` in "DefaultPackage", placed at the top of the scene; the
// effect ends itself (nothing removes it). A missing effect is logged and the merge goes on. The scene
// controller hands it the grid through UseService. Main thread only.
#include <string>

#include <glm/vec3.hpp>

#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/scene/Ref.hpp"
#include "state/RuntimeApp.hpp"
#include "world/IComponentService.hpp"

namespace plat {
class GameObject;
}

namespace ore {

class SceneGrid;

class Merger : public plat::Component, public IComponentService, public RuntimeAppAccess {
public:
    std::string mergerEffect;

    static void DescribeFields(plat::FieldList<Merger>& f) { f.Field("mergerEffect", &Merger::mergerEffect); }

    IComponentService* UseService(IComponentService* service) override;
    // -1 when a or b is missing or not mergeable; 0 for the same unit, different template ids, or a miner
    // template without a merge target; 1 when they merge.
    int CheckMergeable(plat::GameObject* a, plat::GameObject* b) const;
    void Merge(plat::GameObject* a, plat::GameObject* b);
    void PlayMergerEffectAt(const glm::vec3& point);

private:
    plat::Ref<SceneGrid> sceneGridService;
};

}  // namespace ore
