#pragma once
// GamePlayManager: the one controller of the game scene.
// - Creation (Awake): registers, each until its object is destroyed, NextSegmentOrLvMsg, NextMineMsg,
//   ResetCameraToSegmentMsg and ResetCameraAtSummonMsg; registers the grid as the commands' "SceneGrid"
//   service (SceneGridService) until it is destroyed; fixes the target frame rate at 60. (The scene's other
//   world components, the autosave, touch, summoner, merger, director and loot dispatcher, are handed the
//   grid here through UseService as they join the scene; until then ResolveService answers nullptr for them.)
// - Scene start (Start, once every component of the scene exists): StartGame = LoadGame then MoveToSegment.
// - LoadGame: the chapter row of HomeModel's (CurrentChapter, CurrentLv), its level asset from
// "DefaultPackage",
//   the model's grid reset to the level's cells, the grid set up and loaded (saved units restored), the
//   camera's z range (the level's bounds, else (-2.5, 3), CameraZBounds); 0.5 s later (a global delayed
//   action, skipped with a log line when the scene is gone by then) NextMineLoadedMsg again.
// - MoveToSegment: the main camera to the current segment's z offset at once, then NextMineLoadedMsg. (The
//   scene has no touch control yet, which would own the camera's pan; the controller places the camera
//   itself.)
// - A finished mine: NextMineMsg opens the latch for one NextSegmentOrLvMsg;
//   further NextSegmentOrLvMsg before the next NextMineMsg are ignored (logged), so several chests answering
//   one level end advance the run once. A segment switch advances at once; a level change goes behind the
//   scene-loading curtain (2 s), and when it has gone the mine-opening banner shows the new level for 1.5 s.
// - NextSegmentOrEndGame: MoveSegmentCmd, touch back on, home and scene widgets back; a new chapter or level
//   clears the grid and loads again; a new segment of the same level carries the units over (SwitchSegment);
//   no change at all is broken data ("Invalid Level Data: Chapter c | Level l | Segment s").
// - The debug key G opens "GMView" at level View, only where the debug panel is allowed (debug builds, or
//   SetDebugPanelAllowed).
// Not kept across scene loads: Instance() finds the game scene's controller while it lives.
// Main thread only.
#include <string_view>

#include <glm/vec2.hpp>

#include "framework/core/ComponentSingleton.hpp"
#include "platform/arch/Registration.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/scene/Ref.hpp"
#include "state/Messages.hpp"
#include "state/RuntimeApp.hpp"

namespace ore {

class IComponentService;
class SceneGrid;

class GamePlayManager : public ComponentSingleton<GamePlayManager>, public RuntimeAppAccess {
public:
    plat::Ref<SceneGrid> _SceneGrid;

    static void DescribeFields(plat::FieldList<GamePlayManager>& f);

    static constexpr float kSaveDelaySeconds = 0.5f;
    static constexpr float kCurtainSeconds = 2.0f;
    static constexpr float kBannerSeconds = 1.5f;
    static constexpr int kFrameRate = 60;

    void ForceLoadGame();
    // The component registered under `name`; std::invalid_argument for any other name.
    IComponentService* ResolveService(std::string_view name);
    void LoadGame();
    void SwitchSegment();
    void MoveToSegment();
    void StartGame();
    void NextSegmentOrEndGame();

    void OnNextSegmentOrLvMsg(const Messages::NextSegmentOrLvMsg& msg);
    void OnNextMineMsg(const Messages::NextMineMsg& msg);
    void OnResetCameraToSegmentMsg(const Messages::ResetCameraToSegmentMsg& msg);
    void OnResetCameraAtSummonMsg(const Messages::ResetCameraAtSummonMsg& msg);

    // Whether the debug key opens the debug panel (default: debug builds only).
    static void SetDebugPanelAllowed(bool allowed);
    // The camera's z range of the loaded level (its bounds, else (-2.5, 3)), for the camera's pan.
    glm::vec2 CameraZBounds() const { return cameraZBounds_; }
    static bool DebugPanelAllowed();

protected:
    // Replaces the singleton's creation step: the controller is not kept across loads.
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void CameraToSegment();

    bool acceptNextSegment_ = false;
    glm::vec2 cameraZBounds_{-2.5f, 3.0f};
    plat::Registration registrations_[4];
};

}  // namespace ore
