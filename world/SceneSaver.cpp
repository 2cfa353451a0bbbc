#include "world/SceneSaver.hpp"

#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"
#include "platform/scene/GameObject.hpp"
#include "state/SceneInfosHandler.hpp"
#include "state/home/HomeModel.hpp"
#include "state/services/OfflineService.hpp"
#include "world/SceneGrid.hpp"
#include "world/units/ISaveableUnit.hpp"

namespace ore {

void SceneSaver::Awake() {
    lifecycleHook_ =
        plat::FrameHooks::AddLifecycleListener([this](plat::LifecycleEvent e) { OnLifecycle(e); });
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
    for (const auto& [coords, object] : grid->FindAllSceneUnits(saveableMask)) {
        if (!object || object->IsDestroyed()) {
            grids.Set(coords, nullptr);
            continue;
        }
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
    SceneInfosHandler::Instance().SaveInfo();
}

}  // namespace ore
