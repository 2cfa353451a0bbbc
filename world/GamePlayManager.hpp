#pragma once
// GamePlayManager: the one controller of the game scene.
// - Creation (Awake): registers, each until its object is destroyed, NextSegmentOrLvMsg, NextMineMsg,
//   ResetCameraToSegmentMsg and ResetCameraAtSummonMsg; wires the scene's components (summoner and grid both
//   ways, merger, touch with the grid and the merger, director, loot dispatcher and autosave with the grid);
//   registers the grid as the commands' "SceneGrid" service (SceneGridService) until it is destroyed; fixes
//   the target frame rate at 60. The grid is required; any other component the scene lacks is skipped.
// - Scene start (Start, once every component of the scene exists): StartGame = LoadGame then MoveToSegment.
// - LoadGame: the chapter row of HomeModel's (CurrentChapter, CurrentLv), its level asset from
// "DefaultPackage",
//   the model's grid reset to the level's cells, the grid set up and loaded (saved units restored), touch's
//   camera z range (the level's bounds, else (-2.5, 3)); 0.5 s later (a global delayed action, skipped with a
//   log line when the scene is gone by then) the first save, NextMineLoadedMsg again, the autosave on.
// - MoveToSegment: touch's camera to the current segment's z offset at once, then NextMineLoadedMsg.
// - A finished mine: NextMineMsg turns the autosave off and opens the latch for one NextSegmentOrLvMsg;
//   further NextSegmentOrLvMsg before the next NextMineMsg are ignored (logged), so several chests answering
//   one level end advance the run once. A segment switch advances at once; a level change goes behind the
//   scene-loading curtain (2 s), and when it has gone the mine-opening banner shows the new level for 1.5 s.
// - NextSegmentOrEndGame: autosave off, MoveSegmentCmd, touch back on, home and scene widgets back; a new
//   chapter or level clears the grid and loads again; a new segment of the same level carries the units over
//   (SwitchSegment, which turns the autosave back on); no change at all is broken data
//   ("Invalid Level Data: Chapter c | Level l | Segment s").
// - The debug key G is the hub's (DebugPanelEntry): the hub is open whenever the game scene is shown.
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

class Director;
class GameTouch;
class IComponentService;
class LootDispatcher;
class Merger;
class SceneGrid;
class SceneSaver;
class Summoner;

class GamePlayManager : public ComponentSingleton<GamePlayManager>, public RuntimeAppAccess {
public:
    plat::Ref<SceneGrid> _SceneGrid;
    plat::Ref<SceneSaver> _SceneSaver;
    plat::Ref<GameTouch> _GameTouch;
    plat::Ref<Summoner> _Summoner;
    plat::Ref<Merger> _Merger;
    plat::Ref<Director> _Director;
    plat::Ref<LootDispatcher> _LootDispatcher;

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

    // The camera's z range of the loaded level (its bounds, else (-2.5, 3)), for the camera's pan.
    glm::vec2 CameraZBounds() const { return cameraZBounds_; }

protected:
    // Replaces the singleton's creation step: the controller is not kept across loads.
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void CameraToSegment();
    void WireComponents();

    bool acceptNextSegment_ = false;
    glm::vec2 cameraZBounds_{-2.5f, 3.0f};
    plat::Registration registrations_[4];
};

}  // namespace ore
