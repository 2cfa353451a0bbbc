#pragma once
// SceneSaver: the mine's autosave. A save looks at the scene: it asks the grid for the unit on every
// available cell (FindAllSceneUnits), asks each unit for its record, writes the records into
// HomeModel::SceneGrids (mirrored into SceneGridRepo) and persists that repository. Empty cells and destroyed
// units are written as empty first, units after them, so a building or minable whose record points at a cell
// the scan found empty still ends up there. A record of type 100..300 is stored under its own coordinates,
// any other under the cell where the unit stands. An object on a saveable layer without a saveable unit is
// logged and its cell kept. A unit on its way (a miner held by the player or moving to where it was let go, a
// barrel between its pick and its burst) has no collider for the scan: it is written at the cell it will
// stand on (ISaveableUnit::InTransit), unless the scan found another unit there (logged), so a save in the
// middle of a drag or of a barrel's burst neither loses the unit nor keeps it twice.
//
// When it saves: every `autoSaveInterval` seconds of switched-on time (LateUpdate adds the frame time while
// on; the partial sum survives a switch-off), on focus loss, on pause (unless that focus loss just saved), on
// quit (unless the last focus loss saved), on ForceSave, and while on whenever the tutorial stores a step
// (the step and the grid it leaves go into the same end-of-frame commit, so a restart never resumes the
// tutorial ahead of the saved mine). It also stamps the leave time for the offline earnings on focus loss,
// pause and quit (OfflineService::CheckOfflineTs) and hands the return to the offline service when focus
// comes back (AttemptBackGame). Saves on focus loss, pause and quit happen whether or not periodic saving is
// on. The scene controller switches it on 0.5 s after a level load and after each segment switch, and off
// while a finished mine moves on.
//
// A scene component of the game scene; it keeps the SceneGrid handed over by UseService (weakly: without a
// grid a save writes nothing). Main thread only.
#include "platform/arch/Registration.hpp"
#include "platform/core/FrameHooks.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/scene/Ref.hpp"
#include "state/RuntimeApp.hpp"
#include "world/IComponentService.hpp"
#include "world/WorldLayers.hpp"

namespace ore {

class SceneGrid;

class SceneSaver : public plat::Component, public IComponentService, public RuntimeAppAccess {
public:
    float autoSaveInterval = 10.0f;
    int saveableMask = WorldLayers::Saveable;

    static void DescribeFields(plat::FieldList<SceneSaver>& f) {
        f.Field("autoSaveInterval", &SceneSaver::autoSaveInterval)
            .Field("saveableMask", &SceneSaver::saveableMask);
    }

    ~SceneSaver() override;

    void TurnOn() { isSaving = true; }
    void TurnOff() { isSaving = false; }
    void ForceSave() { Save(); }
    void Save();
    IComponentService* UseService(IComponentService* service) override;

    bool IsSaving() const { return isSaving; }
    float DeltaTime() const { return deltaTime; }
    bool HasSavedOnPaused() const { return hasSavedOnPaused; }

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    void OnLifecycle(plat::LifecycleEvent event);

    plat::Ref<SceneGrid> sceneGridService;
    float deltaTime = 0.0f;
    bool hasSavedOnPaused = false;
    bool isSaving = false;
    int lifecycleHook_ = 0;
    plat::ScopedRegistration tutorialRegistration_;
};

}  // namespace ore
