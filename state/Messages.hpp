#pragma once
// The game's typed events: small value records sent on the one global event bus (plat::EventBus). A send
// delivers a copy at once, on the sending thread, to every handler registered for the record's type when the
// send starts; with no handler the event is dropped. Events carry no reply; a sender that needs one passes a
// callback (UIFlyToMsg::OnComplete). Vectors are world-space single-precision 3-vectors unless said
// otherwise; a cell is (segment, row, column).
//
//   auto reg = plat::EventBus::Register<Messages::ToggleTouchMsg>([](const auto& m) { ... });
//   plat::EventBus::Send(Messages::ToggleTouchMsg{true});
#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "config/ConfigEnums.hpp"
#include "state/RuntimeRecords.hpp"

namespace ore::Messages {

// Level flow.
struct NextMineMsg {
    bool IsSegmentSwitch = false;  // a segment gate was opened (false: the level chest)
};
struct NextSegmentOrLvMsg {
    bool IsSegmentSwitch = false;
};
struct NextMineLoadedMsg {};
struct UnlockStateChangeMsg {};

// Summoning, loot and the cannon.
struct SummonMsg {
    std::string Key;
    LevelUnitType UnitType{};
    int32_t UnitSubType = 0;
    int32_t TemplateId = 0;
    glm::vec3 Position{0.0f};
    glm::vec3 LookAtDirection{0.0f};
    glm::ivec3 Coords{0};
    bool IsMerge = false;
    std::string Num;
};
struct DropLootsMsg {
    LevelUnitType DropUnitType{};
    int32_t DropUnitSubType = 0;
    std::string Num;
    glm::vec3 Position{0.0f};
    glm::ivec3 Coords{0};
};
struct CannonFireMsg {
    std::any Payload;  // the RuntimeBarrelData of the barrel to fire
};
struct CannonShootBarrelMsg {
    std::any Payload;  // the RuntimeBarrelData in flight
    glm::vec3 ShootPos{0.0f};
    glm::vec3 DropPos{0.0f};
    glm::ivec3 DropCoords{0};
    glm::vec3 Direction{0.0f};
};
struct CalculateAvailablePosCntMsg {};
struct ResetCameraAtSummonMsg {};

// Buildings and cards.
struct BuildingSetUpMsg {
    int32_t UnitId = 0;
    LevelUnitType UnitType{};
    std::string Key;
    glm::ivec3 Coords{0};
    int32_t UnitSubId = 0;
};
struct BuildingUpgradeMsg {};
struct LaunchBuildMsg {
    int32_t UnitId = 0;
    int32_t UnitSubId = 0;
};
struct MateCardToBuildMsg {
    int32_t UnitId = 0;
    int32_t UnitSubId = 0;
    int32_t CardId = 0;
};
struct UpgradeCardMsg {};

// Rewards and screens.
struct UIFlyToMsg {
    ResourceItem Type{};
    int32_t SubType = 0;
    glm::vec3 StartPos{0.0f};
    glm::vec3 EndPos{0.0f};
    bool UseScreenPos = false;
    std::function<void()> OnComplete;
};
struct UIFlyToCompleteMsg {
    ResourceItem Type{};
    int32_t SubType = 0;
};
struct ShowUnboxingListMsg {
    std::vector<RuntimeReward> Rewards;
};
// A bought shop chest: Rewards are its draw, already granted by the purchase; the open store reveals them and
// applies nothing.
struct OpenShopChestMsg {
    int32_t SceneRewardId = 0;
    std::vector<RuntimeReward> Rewards;
};
struct ToastMsg {
    int32_t ToastType = 0;
    std::string Content;
};

// Touch and camera.
struct ToggleTouchMsg {
    bool IsOn = false;
};
struct ToggleDraggingCameraMsg {
    bool IsOn = false;
};
struct ToggleDraggingSelectMsg {
    bool IsOn = false;
};
struct ResetCameraToSegmentMsg {};

// The tutorial stored the step a group resumes at (the mine's autosave saves the scene with it, so that a
// restart finds the grid the step left).
struct TutorialStepStoredMsg {
    std::string GroupId;
    int32_t StepIndex = 0;
};

}  // namespace ore::Messages
