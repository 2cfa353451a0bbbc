/*
 * Turns two bus messages into a mood for the miners near the current segment. Both handlers ask
 * SegmentMiners for a new list, which goes from the grid's node to the colliders around it and on
 * to the miner on a collider's object. The grid has to arrive through UseService first; until then
 * the list is empty.
 */
#include "world/Director.hpp"

#include <vector>

#include "platform/arch/EventBus.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Transform.hpp"
#include "world/SceneGrid.hpp"
#include "world/units/IMinerUnit.hpp"

namespace ore {

void Director::Awake() {
    // The handlers hold a Ref, not this, so a message that arrives after the director is gone does
    // nothing.
    const plat::Ref<Director> self(this);
    m_NextMine = plat::EventBus::Register<Messages::NextMineMsg>([self](const Messages::NextMineMsg& m) {
        if (Director* d = self.Get()) d->OnNextMineMsg(m);
    });
    m_NextMine.UnregisterWhenDestroyed(*this);
    m_NextMineLoaded =
        plat::EventBus::Register<Messages::NextMineLoadedMsg>([self](const Messages::NextMineLoadedMsg& m) {
            if (Director* d = self.Get()) d->OnNextMineLoadedMsg(m);
        });
    m_NextMineLoaded.UnregisterWhenDestroyed(*this);
}

IComponentService* Director::UseService(IComponentService* service) {
    // Another kind of service, or null, leaves the grid already held in place.
    if (auto* grid = dynamic_cast<SceneGrid*>(service)) sceneGridService = grid;
    return this;
}

std::vector<IMinerUnit*> Director::SegmentMiners() {
    std::vector<IMinerUnit*> miners;
    SceneGrid* grid = sceneGridService.Get();
    plat::Transform* node = grid ? grid->FindNodeBySegment(SceneGrid::SegmentNode::Characters, -1) : nullptr;
    if (!node) return miners;
    std::vector<plat::Collider*> colliders;
    grid->FindSegmentOverlaps(node->position(), CharacterLayer, colliders);
    for (plat::Collider* c : colliders) {
        // Colliders without a miner on their own object are skipped; repeats are not removed, so a
        // miner found through two colliders is listed twice.
        if (auto* miner = c->gameObject()->GetComponent<IMinerUnit>()) miners.push_back(miner);
    }
    return miners;
}

void Director::OnNextMineLoadedMsg(const Messages::NextMineLoadedMsg&) {
    for (IMinerUnit* miner : SegmentMiners()) miner->Idle();
}

void Director::OnNextMineMsg(const Messages::NextMineMsg& msg) {
    if (msg.IsSegmentSwitch) return;  // a gate opens the next segment: no celebration
    for (IMinerUnit* miner : SegmentMiners()) miner->Win();
}

}  // namespace ore
