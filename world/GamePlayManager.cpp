/*
 * Drives the run through the game scene: loads the level that HomeModel's chapter, level and
 * segment point at, places the camera, and moves on when a finished mine is settled. The position
 * in the run is kept in HomeModel, so the code sends a command to change it and then compares the
 * values before and after to choose between a full reload and carrying the units to the next
 * segment. Autosave is switched off while a mine is being settled and comes back on when the new
 * segment or level is in place. The scene grid has to be set up before the camera moves, because
 * the camera's z comes from it.
 */
#include "world/GamePlayManager.hpp"

#include <fmt/format.h>

#include <stdexcept>

#include "config/Benrow.hpp"
#include "platform/arch/EventBus.hpp"
#include "platform/core/DelayedActions.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"
#include "platform/panels/PanelKit.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/Camera.hpp"
#include "state/ChapterHandler.hpp"
#include "state/commands/LevelFlowCommands.hpp"
#include "state/commands/SceneGridService.hpp"
#include "state/home/HomeModel.hpp"
#include "ui/screen/PanelKitExt.hpp"
#include "world/Director.hpp"
#include "world/GameTouch.hpp"
#include "world/LevelData.hpp"
#include "world/LootDispatcher.hpp"
#include "world/Merger.hpp"
#include "world/SceneGrid.hpp"
#include "world/SceneSaver.hpp"
#include "world/Summoner.hpp"

namespace ore {
namespace {

// The header gives cameraZBounds_ these same numbers as its starting value, so a change here
// belongs there too, or the range before the first load would differ from the fallback.
const glm::vec2 kDefaultZBounds{-2.5f, 3.0f};

// Row 4, column 0 of a segment: where the summon reset checks that the player still sees the drop area.
const glm::ivec3 kSummonCheckCell{0, 4, 0};

}  // namespace

void GamePlayManager::DescribeFields(plat::FieldList<GamePlayManager>& f) {
    f.Field("_SceneGrid", &GamePlayManager::_SceneGrid);
    f.Field("_SceneSaver", &GamePlayManager::_SceneSaver);
    f.Field("_GameTouch", &GamePlayManager::_GameTouch);
    f.Field("_Summoner", &GamePlayManager::_Summoner);
    f.Field("_Merger", &GamePlayManager::_Merger);
    f.Field("_Director", &GamePlayManager::_Director);
    f.Field("_LootDispatcher", &GamePlayManager::_LootDispatcher);
}

void GamePlayManager::Awake() {
    // The array has one slot for each of the four messages, so another handler needs a larger
    // array in the header. The lambdas hold a bare this, which is why the loop below must tie each
    // registration to this object's destruction.
    registrations_[0] = plat::EventBus::Register<Messages::NextSegmentOrLvMsg>(
        [this](const Messages::NextSegmentOrLvMsg& m) { OnNextSegmentOrLvMsg(m); });
    registrations_[1] = plat::EventBus::Register<Messages::NextMineMsg>(
        [this](const Messages::NextMineMsg& m) { OnNextMineMsg(m); });
    registrations_[2] = plat::EventBus::Register<Messages::ResetCameraToSegmentMsg>(
        [this](const Messages::ResetCameraToSegmentMsg& m) { OnResetCameraToSegmentMsg(m); });
    registrations_[3] = plat::EventBus::Register<Messages::ResetCameraAtSummonMsg>(
        [this](const Messages::ResetCameraAtSummonMsg& m) { OnResetCameraAtSummonMsg(m); });
    for (plat::Registration& r : registrations_) r.UnregisterWhenDestroyed(*this);

    // The test comes before WireComponents, which calls grid->UseService without a test of its
    // own.
    SceneGrid* grid = _SceneGrid.Get();
    if (!grid) throw std::logic_error("GamePlayManager: the game scene has no SceneGrid");
    WireComponents();
    SceneGridService::Set(grid->AsService());
    plat::Time::SetTargetFrameRate(kFrameRate);
}

void GamePlayManager::WireComponents() {
    SceneGrid* grid = _SceneGrid.Get();
    if (Summoner* summoner = _Summoner.Get()) {
        summoner->UseService(grid);
        grid->UseService(summoner);
    }
    if (Merger* merger = _Merger.Get()) merger->UseService(grid);
    if (GameTouch* touch = _GameTouch.Get()) {
        touch->UseService(grid);
        if (Merger* merger = _Merger.Get()) touch->UseService(merger);
    }
    if (Director* director = _Director.Get()) director->UseService(grid);
    if (LootDispatcher* loot = _LootDispatcher.Get()) loot->UseService(grid);
    if (SceneSaver* saver = _SceneSaver.Get()) saver->UseService(grid);
}

void GamePlayManager::OnDestroy() {
    // Leaving the game scene: the commands no longer see a grid (and the gains still flying are applied).
    SceneGridService::Set(nullptr);
}

void GamePlayManager::Start() {
    StartGame();
    plat::Log::Info("[GamePlay] the game scene's first frame: chapter {} level {} segment {}",
                    GetModel<HomeModel>().CurrentChapter.Value(), GetModel<HomeModel>().CurrentLv.Value(),
                    GetModel<HomeModel>().CurrentSegment.Value());
}

// A known name whose component is not in the scene gives null, while an unknown name throws, so
// callers have two different failures to handle. LootDispatcher is wired but cannot be asked for
// here.
IComponentService* GamePlayManager::ResolveService(std::string_view n) {
    if (n == "SceneGrid") return _SceneGrid.Get();
    if (n == "SceneSaver") return _SceneSaver.Get();
    if (n == "GameTouch") return _GameTouch.Get();
    if (n == "Summoner") return _Summoner.Get();
    if (n == "Merger") return _Merger.Get();
    if (n == "Director") return _Director.Get();
    throw std::invalid_argument(fmt::format("GamePlayManager: no service named \"{}\"", n));
}

void GamePlayManager::ForceLoadGame() {
    // This is the one difference from StartGame: a grid that has already been loaded is cleared
    // before it is filled again.
    if (SceneGrid* grid = _SceneGrid.Get()) grid->Clear();
    LoadGame();
    MoveToSegment();
}

void GamePlayManager::StartGame() {
    LoadGame();
    MoveToSegment();
}

void GamePlayManager::LoadGame() {
    SceneGrid* grid = _SceneGrid.Get();
    HomeModel& home = GetModel<HomeModel>();
    const int chapter = home.CurrentChapter.Value();
    const int level = home.CurrentLv.Value();
    const int segment = home.CurrentSegment.Value();
    const auto& row = ChapterHandler::Instance().GetByChapterAndLv(chapter, level);
    // The level data is a local, so the pointer handed to the grid's Load is valid only until this
    // method returns.
    const LevelData data = LevelData::Load(row->LevelAsset.Str());
    home.ResetGridInfo(data.Layouts());
    home.ResetPostGridInfo();
    grid->SetUp(level, segment)->Load(&data);
    // The range is stored here as well as passed on, so CameraZBounds() answers even in a scene
    // without touch.
    cameraZBounds_ = data.HasCustomBounds ? data.Bounds : kDefaultZBounds;
    if (GameTouch* touch = _GameTouch.Get()) touch->SetZBounds(cameraZBounds_);
    plat::Ref<GamePlayManager> self(this);
    plat::DelayedActions::Run(kSaveDelaySeconds, [self] {
        GamePlayManager* m = self.Get();
        if (!m) {
            plat::Log::Warning("[GamePlay] the game scene is gone before its second announcement");
            return;
        }
        // The save has to be forced because the autosave is switched on only by the last step of
        // this action.
        SceneSaver* saver = m->_SceneSaver.Get();
        if (saver) saver->ForceSave();
        plat::EventBus::Send<Messages::NextMineLoadedMsg>();
        if (saver) saver->TurnOn();
    });
}

void GamePlayManager::CameraToSegment() {
    SceneGrid* grid = _SceneGrid.Get();
    if (!grid) return;
    const float z = grid->GetCameraZOffsetOfSegment(GetModel<HomeModel>().CurrentSegment.Value());
    // Touch keeps its own target position for the camera. Going through it moves the target and
    // the camera together; moving the camera alone would leave the old target, and the smoothing
    // could pull the view back to it.
    if (GameTouch* touch = _GameTouch.Get()) {
        touch->SetCameraPosZ(z, true);
        return;
    }
    // Without touch no target has to be kept in step, so only z is changed and the camera's x and
    // y stay as they are.
    if (plat::Camera* camera = plat::Camera::main()) {
        glm::vec3 p = camera->transform()->position();
        p.z = z;
        camera->transform()->SetPosition(p);
    }
}

void GamePlayManager::MoveToSegment() {
    CameraToSegment();
    plat::EventBus::Send<Messages::NextMineLoadedMsg>();
}

void GamePlayManager::SwitchSegment() {
    HomeModel& home = GetModel<HomeModel>();
    // The carried units are found by their saved cells: units moved since the last autosave (it is off from
    // the next-mine tap on) are written where they stand first, or they would be looked for where they were.
    if (SceneSaver* saver = _SceneSaver.Get()) saver->ForceSave();
    // The model goes first because it returns what the relocation needs: the cells before, the
    // cells after and the unit types. The grid is still set up for the segment being left while
    // the objects are relocated; SetUp with the new number follows.
    const HomeModel::SegmentMove move = home.ResetSegmentInfo();
    SceneGrid* grid = _SceneGrid.Get();
    grid->RelocateObjectFromTo(move.Before, move.After, move.UnitTypes);
    grid->SetUp(home.CurrentLv.Value(), home.CurrentSegment.Value());
    if (SceneSaver* saver = _SceneSaver.Get()) saver->TurnOn();
}

void GamePlayManager::NextSegmentOrEndGame() {
    HomeModel& home = GetModel<HomeModel>();
    // These are copies taken before MoveSegmentCmd, which may change all three values in the
    // model. They are needed for the comparison below and for the error text.
    const int c = home.CurrentChapter.Value();
    const int l = home.CurrentLv.Value();
    const int s = home.CurrentSegment.Value();
    if (SceneSaver* saver = _SceneSaver.Get()) saver->TurnOff();
    MoveSegmentCmd move;
    move.SegmentCount = static_cast<int32_t>(_SceneGrid.Get()->current().Segments.size());
    SendCommand(move);
    SettleTouchCmd touch;
    touch.IsOn = true;
    SendCommand(touch);
    // From chapter 1, level 2, segment 0, a move to 1/2/1 keeps the level and calls SwitchSegment,
    // a move to 1/3/0 clears and loads, and a position that is still 1/2/0 throws.
    const bool sameLevel = home.CurrentChapter.Value() == c && home.CurrentLv.Value() == l;
    const bool segmentChanged = sameLevel && home.CurrentSegment.Value() != s;
    SettleDisplayCmd display;
    display.DisplayHome = true;
    display.DisplaySceneUI = true;
    display.DisplayHomeWithPiggy = !segmentChanged;
    SendCommand(display);
    if (!sameLevel) {
        _SceneGrid.Get()->Clear();
        LoadGame();
    } else if (segmentChanged) {
        SwitchSegment();
    } else {
        throw LevelDataError(
            fmt::format("Invalid Level Data: Chapter {0} | Level {1} | Segment {2}", c, l, s));
    }
    MoveToSegment();
}

void GamePlayManager::OnNextSegmentOrLvMsg(const Messages::NextSegmentOrLvMsg& msg) {
    if (!acceptNextSegment_) {
        plat::Log::Warning("[GamePlay] a second settlement of one finished mine is ignored");
        return;
    }
    // The latch closes before any work starts. On a level change the real step waits behind the
    // curtain, and closing the latch only there would let a second message through in the
    // meantime.
    acceptNextSegment_ = false;
    if (msg.IsSegmentSwitch) {
        NextSegmentOrEndGame();
        return;
    }
    // The curtain's callback can run after the scene has been left, so it holds a Ref and does
    // nothing when the controller is gone.
    plat::Ref<GamePlayManager> self(this);
    PanelKitExt::ShowWithSceneLoadingTransition(
        [self] {
            if (GamePlayManager* m = self.Get()) m->NextSegmentOrEndGame();
        },
        [] {
            plat::PanelKit::OpenPanel("MineOpeningView", plat::PanelLevel::View, nullptr,
                                      plat::PanelOpenMode::Single);
            plat::DelayedActions::Run(kBannerSeconds, [] { plat::PanelKit::ClosePanel("MineOpeningView"); });
        },
        kCurtainSeconds);
}

void GamePlayManager::OnNextMineMsg(const Messages::NextMineMsg&) {
    if (SceneSaver* saver = _SceneSaver.Get()) saver->TurnOff();
    // Nothing else opens the latch, and it starts closed, so a settlement that arrives before the
    // first NextMineMsg is ignored too.
    acceptNextSegment_ = true;
}

void GamePlayManager::OnResetCameraToSegmentMsg(const Messages::ResetCameraToSegmentMsg&) {
    CameraToSegment();
}

void GamePlayManager::OnResetCameraAtSummonMsg(const Messages::ResetCameraAtSummonMsg&) {
    SceneGrid* grid = _SceneGrid.Get();
    if (!grid) return;
    glm::ivec3 cell = kSummonCheckCell;
    // The cell's x is the segment number: in segment 2 the checked cell is {2, 4, 0}. The camera
    // is left where the player moved it as long as that cell can be seen.
    cell.x = GetModel<HomeModel>().CurrentSegment.Value();
    // A segment without that cell counts as not visible.
    const bool visible = grid->HasCell(cell) && grid->IsWorldPositionVisible(grid->FindSegmentGridPos(cell));
    if (!visible) CameraToSegment();
}

}  // namespace ore
