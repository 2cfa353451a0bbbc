#pragma once
// LootDispatcher: turns a broken mineral's drop (DropLootsMsg) into the summon of the matching item: a chest
// by its chest row's DropModel, a prop by its prop row's PropModel, anything else by its resource type's
// Model; the item lands on the mineral's cell with the drop's amount. A drop type with no resource type is
// the type conversion's error and summons nothing. A scene component of the game scene. Main thread only.
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"
#include "state/Messages.hpp"
#include "world/IComponentService.hpp"

namespace ore {

class SceneGrid;

class LootDispatcher : public plat::Component, public IComponentService {
public:
    void OnDropLootMsg(const Messages::DropLootsMsg& msg);
    IComponentService* UseService(IComponentService* service) override;

protected:
    void Awake() override;

private:
    plat::Ref<SceneGrid> sceneGridService;  // kept for the wiring; drops need no cell query
};

}  // namespace ore
