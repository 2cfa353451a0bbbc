#include "world/SceneSaver.hpp"

#include <unordered_set>

#include "platform/arch/EventBus.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Transform.hpp"
#include "state/Messages.hpp"
#include "state/SceneInfosHandler.hpp"
#include "state/home/HomeModel.hpp"
#include "state/services/OfflineService.hpp"
#include "world/SceneGrid.hpp"
#include "world/units/ISaveableUnit.hpp"

namespace ore {

void SceneSaver::Awake() {
    lifecycleHook_ =
        plat::FrameHooks::AddLifecycleListener([this](plat::LifecycleEvent e) { OnLifecycle(e); });
    tutorialRegistration_ = plat::EventBus::Register<Messages::TutorialStepStoredMsg>(
        [this](const Messages::TutorialStepStoredMsg&) {
            if (isSaving) Save();
        });
}

// Also when the scene is torn down without its destruction hooks (the engine's end).
SceneSaver::~SceneSaver() {
    if (lifecycleHook_) plat::FrameHooks::Remove(lifecycleHook_);
}

IComponentService* SceneSaver::UseService(IComponentService* service) {
    if (auto* grid = dynamic_cast<SceneGrid*>(service)) sceneGridService = grid;
    return this;
}

void SceneSaver::LateUpdate() {
    if (!isSaving) return;
    deltaTime += plat::Time::deltaTime();
    if (deltaTime >= autoSaveInterval) {
        deltaTime = 0.0f;
        Save();
    }
}

void SceneSaver::OnLifecycle(plat::LifecycleEvent e) {
    using E = plat::LifecycleEvent;
    switch (e) {
        case E::FocusLost:
            hasSavedOnPaused = true;
            Save();
            OfflineService::Instance().CheckOfflineTs();
            break;
        case E::FocusGained:
            OfflineService::Instance().AttemptBackGame();
            hasSavedOnPaused = false;
            break;
        case E::Pause:
            // Pending state is written on pause as on focus loss; a pause right after a focus loss has
            // nothing new.
            if (!hasSavedOnPaused) Save();
            OfflineService::Instance().CheckOfflineTs();
            break;
        case E::Quit:
            if (!hasSavedOnPaused) Save();
            OfflineService::Instance().CheckOfflineTs();
            break;
        case E::Resume:
            break;
    }
}

void SceneSaver::Save() {
    plat::Log::Info("Saving scene info...");
    SceneGrid* grid = sceneGridService.Get();
    if (!grid) return;
    auto& grids = GetModel<HomeModel>().SceneGrids;
    std::unordered_set<glm::ivec3, CellHash> taken;  // cells where the scan found a unit
    std::unordered_set<plat::GameObject*> found;     // and the units it found
    for (const auto& [coords, object] : grid->FindAllSceneUnits(saveableMask)) {
        if (!object || object->IsDestroyed()) {
            grids.Set(coords, nullptr);
            continue;
        }
        taken.insert(coords);
        found.insert(object);
        auto* unit = object->GetComponent<ISaveableUnit>();
        if (!unit) {
            plat::Log::Error("自动保存：检索到了异常数据 ({},{},{}) => {}", coords.x, coords.y, coords.z,
                             object->name());
            continue;
        }
        std::shared_ptr<SceneGridInfo> info = unit->Save();
        const int type = info ? static_cast<int>(info->UType) : 0;
        const glm::ivec3 key = type >= 100 && type <= 300 ? info->Coords() : coords;
        grids.Set(key, std::move(info));
    }
    // The units on their way (a miner in the hand or landing, a barrel between its pick and its burst) have
    // no collider the scan could find: each is written at the cell it will stand on, so a save in that moment
    // neither loses it nor leaves its old cell holding it.
    for (const auto node : {SceneGrid::SegmentNode::Characters, SceneGrid::SegmentNode::PickUps}) {
        plat::Transform* parent = grid->FindNodeBySegment(node, -1);
        for (int i = 0; parent && i < parent->childCount(); ++i) {
            plat::GameObject* object = parent->GetChild(i)->gameObject();
            auto* unit = object->IsDestroyed() ? nullptr : object->GetComponent<ISaveableUnit>();
            glm::vec3 restPoint(0.0f);
            if (!unit || found.count(object) || !unit->InTransit(restPoint)) continue;
            const glm::ivec3 cell = grid->FindGridCellCenterCoords(restPoint);
            if (!grid->HasCell(cell) || taken.count(cell)) {
                plat::Log::Warning("Autosave: {} is on its way to a cell that cannot hold it ({},{},{})",
                                   object->name(), cell.x, cell.y, cell.z);
                continue;
            }
            taken.insert(cell);
            grids.Set(cell, unit->Save());
        }
    }
    SceneInfosHandler::Instance().SaveInfo();
}

}  // namespace ore
