/*
 * Listens on the event bus for dropped loot and answers each drop with one SummonMsg on the same
 * bus, carrying over its type, subtype, place and amount and taking the model key from the
 * configuration tables.
 */
#include "world/LootDispatcher.hpp"

#include "config/Benrow.hpp"
#include "platform/arch/EventBus.hpp"
#include "state/TypeHandler.hpp"
#include "world/SceneGrid.hpp"

namespace ore {

void LootDispatcher::Awake() {
    // The handler holds a weak reference and resolves it for each message, so a message that finds
    // the component gone does nothing.
    plat::Ref<LootDispatcher> self(this);
    plat::EventBus::Register<Messages::DropLootsMsg>([self](const Messages::DropLootsMsg& msg) {
        if (LootDispatcher* d = self.Get()) d->OnDropLootMsg(msg);
    }).UnregisterWhenDestroyed(*this);
}

IComponentService* LootDispatcher::UseService(IComponentService* service) {
    if (auto* grid = dynamic_cast<SceneGrid*>(service)) sceneGridService = grid;
    return this;
}

void LootDispatcher::OnDropLootMsg(const Messages::DropLootsMsg& msg) {
    const auto tables = Benrow::Tables();
    const auto& resource = tables->TbResourceType()->Get(
        static_cast<int32_t>(TypeHandler::LevelUnitType2ResourceType(msg.DropUnitType)));
    std::string key;
    if (msg.DropUnitType == LevelUnitType::Chest) {
        key = tables->TbChestMould()->Get(msg.DropUnitSubType)->DropModel;
    } else if (msg.DropUnitType == LevelUnitType::Prop) {
        key = tables->TbPropMould()->Get(msg.DropUnitSubType)->PropModel;
    } else {
        // The subtype plays no part in this key, so all subtypes of such a type share one model.
        key = resource->Model;
    }
    Messages::SummonMsg summon;
    summon.Key = key;
    summon.UnitType = msg.DropUnitType;
    summon.UnitSubType = msg.DropUnitSubType;
    summon.TemplateId = 0;
    summon.Position = msg.Position;
    summon.Coords = msg.Coords;
    summon.IsMerge = false;
    summon.Num = msg.Num;
    plat::EventBus::Send(std::move(summon));
}

}  // namespace ore
